/*
 * Runs the girl screen: a scrolling list of girls, a portrait of the chosen one and a detail view
 * opened by tapping the portrait. init() takes the caller's parameters, builds the list and wires
 * the widgets; after that curSoul_ names the girl shown, and roleInfos_ holds the models built for
 * owned girls. showlayer_ tells which view is up and so what a tap means. When opened for a
 * formation slot, choose() writes the pick into battleList_, which may be shared with the caller,
 * and switchBack() then requests the previous screen.
 */
#include "view/Layer/EquipLayer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/component_manager.h"
#include "controller/global_func.h"
#include "data/ComponentEffectTable.h"
#include "data/Element.h"
#include "data/SkillTables.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "fight/FightCharacter.h"
#include "fight/FightManager.h"
#include "view/Armature/RkSkeleton.h"
#include "view/Layer/EquipLayerModel.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/SkillInfosLayer.h"

namespace {

constexpr const char* kChooseOn = "EquipLayer/choose_role/choose_role_on.png";
constexpr const char* kUnlocked = "EquipLayer/choose_role/choose_role_unlocked.png";
constexpr const char* kLocked = "EquipLayer/choose_role/choose_role_locked.png";
constexpr const char* kWordFight = "EquipLayer/choose_role/word_fight.png";
constexpr const char* kWordShowgirl = "EquipLayer/choose_role/word_showgirl.png";
constexpr const char* kWordRest = "EquipLayer/choose_role/word_rest.png";
constexpr const char* kWordLock = "EquipLayer/choose_role/word_lock.png";
constexpr float kMinListHeight = 970;

// No value means there is no screen to go back to: the list view then hides the return button, and
// choose() and switchBack() do nothing.
std::optional<std::string> returnScreenOf(int showtype) {
    switch (showtype) {
        case SHOW_TYPE_FIGHT:
            return "FightLayer";
        case SHOW_TYPE_ARENA:
            return "ArenaLayer";
        case SHOW_TYPE_LAB:
            return "LabLayer";
        case SHOW_TYPE_MAIN:
            return "MainLayer";
        default:
            return std::nullopt;
    }
}

bool owns(int soul) {
    // A girl missing from the map and one stored as false both count as not owned.
    const auto& have = playermodel::getInstance().haveSuit;
    auto it = have.find(soul);
    return it != have.end() && it->second;
}

bool inList(const formation_list& list, int soul) {
    return std::any_of(list.begin(), list.end(),
                       [soul](const auto& e) { return e.second.fight_girl == soul; });
}

// The model of a girl's default look (shown for a girl not owned).
int defaultModelId(int soul) {
    // The row names its default look as an element, which is turned into an index to pick the
    // model. 0 stands for an unknown girl.
    const data::MajorFactorRow* row = data::major_factor_data().find(soul);
    if (!row) return 0;
    return row->modelFor(data::elementIndex(row->default_model));
}

void setFrame(engine::Button* button, const std::string& frame) {
    // Null is accepted so that callers can pass roleButton() straight on, even for a girl who has
    // no button in the list.
    if (button) button->loadTextures(frame, frame, frame, engine::ImageSource::Frame);
}

}  // namespace

EquipLayer::EquipLayer() : Screen(kScreenName, kLayout) {}

EquipLayer::~EquipLayer() = default;

std::unique_ptr<EquipLayer> EquipLayer::create(const std::any& initparam) {
    auto layer = std::make_unique<EquipLayer>();
    const EquipLayerParam* param = nullptr;
    // Any other content, or a request without an equip part, leaves param null, and init() then
    // opens the plain view on the player's own formation. param_ shares ownership, so the raw
    // pointer stays valid while init() reads it.
    if (const auto* p = std::any_cast<SwitchInitParam>(&initparam)) {
        layer->param_ = p->equip;
        param = p->equip.get();
    }
    layer->init(param);
    return layer;
}

EquipLayerMemory& EquipLayer::remembered() {
    return EquipLayerMemory::getInstance();
}

// Null is how the rest of the screen recognises a girl who is not owned, as initRoleList() builds
// entries for owned girls only.
const EquipLayer::RoleInfo* EquipLayer::roleInfo(int soul) const {
    auto it = roleInfos_.find(soul);
    return it == roleInfos_.end() ? nullptr : &it->second;
}

EquipLayer::RoleInfo* EquipLayer::shownInfo() {
    auto it = roleInfos_.find(curSoul_);
    return it == roleInfos_.end() ? nullptr : &it->second;
}

engine::Button* EquipLayer::roleButton(int soul) const {
    auto it = roles_.find(soul);
    return it == roles_.end() ? nullptr : it->second;
}

engine::Widget* EquipLayer::widgetAt(const std::string& path) {
    return require<engine::Widget>(path);
}

engine::Text* EquipLayer::textAt(const std::string& path) {
    return require<engine::Text>(path);
}

// ============================================================ opening

void EquipLayer::init(const EquipLayerParam* param) {
    if (param) {
        showtype_ = param->showtype;
        workpos_ = param->pos;
        // Shares the caller's list instead of copying it, so what choose() changes is seen by the
        // caller too. The branch without parameters works on a copy of the player's formation.
        battleList_ = param->battleinfos ? param->battleinfos : std::make_shared<formation_list>();
        exitCallback_ = param->callback;
    } else {
        battleList_ = std::make_shared<formation_list>(playermodel::getInstance().curSoul);
    }
    returnlayer_ = returnScreenOf(showtype_);

    list_ = require<engine::ScrollView>("scrollview_rolelist");
    portrait_ = require<engine::ImageView>("panel_model/model");
    // Taken before anything moves the portrait; the way back from the detail view returns it to
    // this point.
    portraitHome_ = portrait_->getPosition();
    detail_ = widgetAt("panel_select");
    detail_->setTouchEnabled(false);
    info_ = widgetAt("panel_basicinfo");
    elements_ = widgetAt("panel_yuansu");
    chooseOn_ = require<engine::Button>("button_choose_on");
    chooseOut_ = require<engine::Button>("button_choose_out");
    alreadyOn_ = require<engine::Button>("button_already_on");
    return_ = require<engine::Button>("button_return");
    wearButton_ = require<engine::Button>("button_change");
    dressButton_ = require<engine::Button>("panel_select/button_change_cloth");

    if (showtype_ == SHOW_TYPE_MAIN) {
        require<engine::Text>("button_choose_on/label")->setString("设为看板娘");
        require<engine::Text>("button_choose_out/label")->setString("移除");
    }

    // Fills roles_, listed_ and roleInfos_, and may reset the remembered girl, so it has to come
    // before the choice of the first girl below.
    initRoleList();
    wireButtons();
    wirePortrait();
    wireLooks();
    wireParts();
    onClick(info_, [this](engine::Widget*) {
        if (showlayer_ == kDetailView) showRoleExplanation();
    });
    info_->setTouchEnabled(false);
    // Starts with the wind skeleton; playFlash() swaps it for the element shown. It must exist
    // before the first preview, because playFlash() does nothing without it.
    auto flash = RkSkeleton::create(std::string(kFlashFolder) + "role_wind.json",
                                    std::string(kFlashFolder) + "role_wind.atlas");
    flash->refreshSkeleton();
    flash_ = portrait_->getParent()->addChild(std::move(flash), kFlashZ, kFlashName);
    flash_->setPosition(portrait_->getPosition());

    // Picks the girl to open with: the one asked for, else the remembered one, else the first in
    // the list. A girl without a button in this list also gives way to the first one.
    int first = param && param->soulid != 0 ? param->soulid : 0;
    if (first == 0) {
        const EquipLayerMemory& memory = remembered();
        first = memory.soulid;
        // The first four places need no scrolling. For later ones the place out of 12 becomes a
        // percentage: place 6 gives 50, place 7 gives 58. It is kept until onScreenEnter() applies
        // it.
        if (memory.listpos > 4) scrollPercent_ = std::floor(memory.listpos / 12.0 * 100);
    }
    if (!roles_.count(first)) first = listed_.empty() ? 0 : listed_.front();
    if (first != 0) initPreviewRoleInfo(first);
    switchRoleList(kListView);
}

std::optional<int> EquipLayer::fightingPos(int soul) const {
    // Returns the first slot that holds her, or no value when she is not in the list being edited.
    for (const auto& [pos, entry] : *battleList_) {
        if (entry.fight_girl == soul) return pos;
    }
    return std::nullopt;
}

void EquipLayer::initRoleList() {
    const playermodel& model = playermodel::getInstance();
    listed_.clear();
    for (int soul = 1; soul <= data::TOTAL_SOUL_COUNT; ++soul) {
        // The normal view lists the girls not owned as well; the views that fill a slot offer
        // owned girls only.
        if (showtype_ == SHOW_TYPE_NORMAL || owns(soul)) listed_.push_back(soul);
    }
    // Sorts by three keys: in the formation, owned, then id. With girls 1 to 4, of whom 2 and 4
    // are owned and 4 is in the formation, the order is 4, 2, 1, 3. The normal and fight views ask
    // the player's formation, the arena and main views the list being edited; in the lab view no
    // girl is moved up for her formation.
    const auto rank = [&](int soul) {
        bool first = false;
        if (showtype_ == SHOW_TYPE_NORMAL || showtype_ == SHOW_TYPE_FIGHT)
            first = inList(model.curSoul, soul);
        if (showtype_ == SHOW_TYPE_ARENA || showtype_ == SHOW_TYPE_MAIN) first = inList(*battleList_, soul);
        return std::make_tuple(first ? 0 : 1, owns(soul) ? 0 : 1, soul);
    };
    std::stable_sort(listed_.begin(), listed_.end(), [&](int a, int b) { return rank(a) < rank(b); });

    engine::Node* templ = list_->getChildByName("button_role1");
    if (auto* widget = dynamic_cast<engine::Widget*>(templ)) {
        // The layout's sample button becomes the pattern for the rows and leaves the list, or it
        // would stay there as an extra row.
        template_ = widget->clone();
        list_->removeChild(templ);
    }
    const float count = static_cast<float>(listed_.size());
    // Rows are placed down from the top edge, the first 95 below it. The minimum height keeps a
    // short list hanging at the top instead of sinking with the container.
    const float height = std::max(count * kButtonStep + 20, kMinListHeight);
    list_->setInnerContainerSize({list_->getContentSize().width, height});
    const float x = template_ ? template_->getPositionX() : list_->getContentSize().width / 2;
    int i = 0;
    for (int soul : listed_) {
        ++i;
        std::unique_ptr<engine::Widget> copy = template_ ? template_->clone() : engine::Button::create();
        // The type is checked before release() gives up ownership below, so a clone that is not a
        // button is still freed here. That girl then has no entry in roles_.
        if (!dynamic_cast<engine::Button*>(copy.get())) continue;
        std::unique_ptr<engine::Button> owned(static_cast<engine::Button*>(copy.release()));
        owned->setName("button_role" + std::to_string(soul));
        owned->setTag(soul);
        owned->setPosition(x, height - 95 - static_cast<float>(i - 1) * kButtonStep);
        roles_[soul] = list_->addChild(std::move(owned));
        onClick(roles_[soul], [this, soul, i](engine::Widget*) {
            // Stored before the check for the same girl, so tapping the one already shown is
            // remembered too. i counts places from 1, as init() expects when it works out the
            // scroll position.
            if (showtype_ == SHOW_TYPE_NORMAL) remembered() = {soul, i};
            if (soul == curSoul_) return;
            // Has to run while curSoul_ still names the old girl, since initPreviewRoleInfo()
            // replaces it.
            if (curSoul_ != 0) setListTexture(curSoul_, false);
            initPreviewRoleInfo(soul);
        });
        // Comes before loadHead(), which takes the head of the look she wears from this entry and
        // would otherwise use the default look.
        if (owns(soul)) initRoleInfo(soul);
        setListTexture(soul, false);
        if (auto* word = dynamic_cast<engine::ImageView*>(roles_[soul]->getChildByName("word")))
            word->loadTexture(roleTag(soul), engine::ImageSource::Frame);
        loadHead(soul);
    }
    // Any view but the normal one forgets the remembered girl and starts from the top of its own
    // list; the normal view does so only when nothing is remembered yet.
    if (!listed_.empty() && !(showtype_ == SHOW_TYPE_NORMAL && remembered().soulid != 0))
        remembered() = {listed_.front(), 1};
}

std::string EquipLayer::roleTexture(int soul) const {
    if (soul == curSoul_) return kChooseOn;
    return owns(soul) ? kUnlocked : kLocked;
}

std::string EquipLayer::roleTag(int soul) const {
    // Ownership is tested first, so a locked girl gets the lock word whatever the formation says.
    if (!owns(soul)) return kWordLock;
    if (!fightingPos(soul)) return kWordRest;
    return showtype_ == SHOW_TYPE_MAIN ? kWordShowgirl : kWordFight;
}

void EquipLayer::setListTexture(int soul, bool selected) {
    // The selection is passed in rather than read from curSoul_, because the old button is reset
    // while curSoul_ still points at it.
    setFrame(roleButton(soul), selected ? kChooseOn : (owns(soul) ? kUnlocked : kLocked));
}

void EquipLayer::initRoleInfo(int soul) {
    const playermodel& model = playermodel::getInstance();
    // The element comes from what the player has her wear, else from her table default, else
    // "wind", so the model is not built with an empty element.
    std::string element;
    if (auto it = model.soulWear.find(soul); it != model.soulWear.end()) element = it->second;
    if (element.empty()) {
        const data::MajorFactorRow* row = data::major_factor_data().find(soul);
        element = row ? row->default_model : "wind";
    }
    RoleInfo& info = roleInfos_[soul];
    info.fighting = fightingPos(soul);
    info.effects = component_manager::getInstance().getSoulComponentlist(soul).sets;
    rebuildModel(soul, element, soulConfigOf(soul, element));
}

void EquipLayer::rebuildModel(int soul, const std::string& element, int dress) {
    RoleInfo& info = roleInfos_[soul];
    // The model is reset before it is refilled for the new look. curClothes and curDress then
    // record what it was built for; updatePreviewRole() compares curClothes with the worn element
    // to see whether it is out of date.
    info.model.init();
    fillRoleModel(info.model, soul, element, dress);
    info.curClothes = element;
    info.curDress = dress;
}

int EquipLayer::shownModelId() const {
    // An owned girl is shown in the look she wears; without a built model the default look stands
    // in.
    if (const RoleInfo* info = roleInfo(curSoul_); info && info->model.modelid) return *info->model.modelid;
    return defaultModelId(curSoul_);
}

void EquipLayer::loadHead(int soul) {
    engine::Button* button = roleButton(soul);
    auto* head = button ? dynamic_cast<engine::ImageView*>(button->getChildByName("role")) : nullptr;
    if (!head) return;
    // Makes the same choice as shownModelId(), but for a given girl, since the list needs the
    // heads of all its rows and not just of the one shown. A missing row or head falls back to
    // picture "201".
    int id = defaultModelId(soul);
    if (const RoleInfo* info = roleInfo(soul); info && info->model.modelid) id = *info->model.modelid;
    const data::ModelRow* row = data::model_data().find(id);
    const std::string picture = row && row->head_image ? *row->head_image : "201";
    TextureManager->loadImageViewTexture(kScreenName, head, "role/wuji/" + picture + ".png");
}

// ============================================================ preview

void EquipLayer::initPreviewRoleInfo(int soul) {
    // Must come first: it sets curSoul_, which updateChooseButton() reads at the end.
    updatePreviewRole(soul);
    setListTexture(soul, true);
    const bool owned = roleInfo(soul) != nullptr;
    for (const char* name : {"button_blood", "button_fight", "button_speed"})
        widgetAt(std::string("panel_basicinfo/") + name)->setVisible(owned);
    if (const RoleInfo* info = roleInfo(soul)) {
        // The preview shows the growth factors of health and damage, while updateBasicInfo()
        // writes the actual values into the same widgets for the detail view. Calling this again
        // is what brings the factors back.
        textAt("button_blood/num")->setString(global_trans_number(info->model.hpFactor));
        textAt("button_fight/num")->setString(global_trans_number(info->model.damageFactor));
        textAt("button_speed/num")->setString(global_trans_number(info->model.attackspeed));
        showName(info->model.modelid.value_or(0));
    } else {
        const data::MajorFactorRow* row = data::major_factor_data().find(soul);
        // A girl not owned has no built model, so her name is taken from the wind model.
        showName(row ? row->modelid_wind : 0);
    }
    const data::MajorFactorRow* soulRow = data::major_factor_data().find(soul);
    textAt("attribute/name")->setString(soulRow ? soulRow->careerLabel() : "");
    updateChooseButton();
}

void EquipLayer::showName(int modelid) {
    const data::ModelRow* row = data::model_data().find(modelid);
    engine::Text* name = textAt("panel_basicinfo/Label_66");
    engine::Text* english = textAt("panel_basicinfo/englishname");
    name->setString(row ? row->name : "");
    english->setString(row ? row->English_name : "");
    // The width is read after the new name is set, since it changes with the text. With x = 100,
    // anchor 0.5 and a width of 60 the left edge is 70, so the English name, anchored at its left,
    // starts at 130.
    const float left = name->getPositionX() - name->getAnchorPoint().x * name->getContentSize().width;
    english->setAnchorPoint({0, english->getAnchorPoint().y});
    english->setPositionX(left + name->getContentSize().width);
}

void EquipLayer::updatePreviewRole(int soul) {
    const int previous = curSoul_;
    // Set before the calls below, because shownInfo() and updateRoleImage() work on curSoul_.
    curSoul_ = soul;
    RoleInfo* info = shownInfo();
    const playermodel& model = playermodel::getInstance();
    auto worn = model.soulWear.find(soul);
    // The worn element may have changed since the model was built; then the model is rebuilt
    // before the portrait is drawn from it. Otherwise the portrait is redrawn only for another
    // girl or to undo the tapped picture, so repeating the call for the same girl neither reloads
    // it nor replays the flash.
    if (info && worn != model.soulWear.end() && info->curClothes != worn->second) {
        rebuildModel(soul, worn->second, soulConfigOf(soul, worn->second));
        updateRoleImage();
    } else if (previous != soul || undressed_) {
        updateRoleImage();
    }
}

void EquipLayer::updateRoleImage() {
    const data::ModelRow* row = data::model_data().find(shownModelId());
    // Without a model row the former portrait stays, and undressed_ keeps matching it.
    if (!row) return;
    TextureManager->loadImageViewTexture(kScreenName, portrait_, "role/" + row->role_image + ".png");
    loadHead(curSoul_);
    auto* face = dynamic_cast<engine::ImageView*>(portrait_->getChildByName("curface"));
    // The face is made once, at the portrait's upper right corner, and found by name from then on;
    // later calls only change its picture.
    if (!face) {
        auto made = engine::ImageView::create();
        made->setPosition(portrait_->getContentSize().width, portrait_->getContentSize().height);
        face = portrait_->addChild(std::move(made), 1, "curface");
    }
    face->loadTexture("expression/" + row->expression + ".png", engine::ImageSource::Frame);
    const RoleInfo* info = roleInfo(curSoul_);
    std::string element = info ? info->curClothes : "";
    if (element.empty()) {
        const data::MajorFactorRow* soulRow = data::major_factor_data().find(curSoul_);
        element = soulRow ? soulRow->default_model : "wind";
    }
    playFlash(element);
    // The ordinary picture is back, so the next tap in the detail view switches to the other one
    // again.
    undressed_ = false;
}

void EquipLayer::playFlash(const std::string& element) {
    if (!flash_) return;
    static const std::map<std::string, std::string> kSkeletons = {{"wind", "role_wind"},
                                                                  {"fire", "role_fire"},
                                                                  {"water", "role_water"},
                                                                  {"light", "role_excellent"},
                                                                  {"dark", "role_dark"}};
    auto it = kSkeletons.find(element);
    // An element without a skeleton here plays no flash and leaves the loaded one as it is.
    if (it == kSkeletons.end()) return;
    const std::string base = kFlashFolder + it->second;
    flash_->resetRkSkeleton(base + ".json", base + ".atlas");
    flash_->refreshSkeleton();
    // The portrait stands elsewhere in the detail view than in the list view, so the flash is
    // moved to it each time.
    flash_->setPosition(portrait_->getPosition());
    flash_->play("shanshuo", false);
}

// ============================================================ views

void EquipLayer::switchRoleList(int view) {
    showlayer_ = view;
    // Ends a change of view still under way. Without this, a quick switch back could let the old
    // sequence reach its Hide after the new one has shown the same panel.
    list_->stopAllActions();
    detail_->stopAllActions();
    if (view == kListView) {
        info_->setTouchEnabled(false);
        detail_->runAction(engine::Sequence::create(engine::FadeOut::create(0.2), engine::Hide::create()));
        // The detail view ends by hiding the list, so it has to be made visible before it slides
        // in.
        list_->setVisible(true);
        if (opened_) {
            list_->setPositionX(kListOut);
            list_->runAction(engine::MoveTo::create(0.5, {kListIn, list_->getPositionY()}));
        }  // else the switcher's slide brings it in
        opened_ = true;
        // The tag tells the return button's listener what to do: 1 leaves the screen, 2 goes back
        // to the list.
        return_->setTag(1);
        return_->setVisible(returnlayer_.has_value());
        // Brings back the factors, the career label and the choose buttons that the detail view
        // replaced. It relies on showlayer_ being set already, as updateChooseButton() shows
        // nothing outside the list view.
        if (curSoul_ != 0) initPreviewRoleInfo(curSoul_);
        elements_->setVisible(false);
        wearButton_->setVisible(false);
        textAt("button_blood/title2")->setString("资");
        textAt("button_fight/title2")->setString("资");
    } else {
        info_->setTouchEnabled(true);
        list_->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.5, {kListOut, list_->getPositionY()}), engine::Hide::create()));
        // Waits the 0.5 s that the list needs to slide out, so the panel appears only once the
        // list has gone.
        detail_->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::Show::create(),
                                                    engine::FadeIn::create(0.2)));
        return_->setTag(2);
        return_->setVisible(true);
        chooseOn_->setVisible(false);
        chooseOut_->setVisible(false);
        alreadyOn_->setVisible(false);
        elements_->setVisible(true);
        // Takes the place of the career label while a tap on the info panel opens the explanation;
        // initPreviewRoleInfo() writes the career again.
        textAt("attribute/name")->setString("i");
    }
}

void EquipLayer::initShowRoleInfo() {
    switchRoleList(kDetailView);
}

void EquipLayer::updateRoleInfo() {
    updateRoleImage();
    updateBasicInfo();
    updateComponentInfo();
    updateAttrInfo();
    updateSkillList();
    updateClothesPanel();
}

void EquipLayer::wirePortrait() {
    portrait_->setTouchEnabled(true);
    onClick(portrait_, [this](engine::Widget*) {
        RoleInfo* info = shownInfo();
        if (showlayer_ == kListView) {
            // Only an owned girl has details to open, so the tap does nothing for the others.
            if (!info) return;
            portrait_->stopAllActions();
            portrait_->runAction(engine::Spawn::create(engine::MoveBy::create(0.5, {80, 80}),
                                                       engine::ScaleTo::create(0.5, 0.9f)));
            // The view is switched before its contents are filled, because the switch also writes
            // labels of the info panel.
            initShowRoleInfo();
            updateRoleInfo();
            return;
        }
        const data::ModelRow* row = data::model_data().find(shownModelId());
        if (!row) return;
        auto* face = dynamic_cast<engine::ImageView*>(portrait_->getChildByName("curface"));
        // In the detail view each tap swaps between the two pictures of the same model, with the
        // face that belongs to each. The flag turns only after the row was found, so it stays in
        // step with what is drawn.
        if (undressed_) {
            TextureManager->loadImageViewTexture(kScreenName, portrait_, "role/" + row->role_image + ".png");
            if (face) face->loadTexture("expression/" + row->expression + ".png", engine::ImageSource::Frame);
        } else {
            TextureManager->loadImageViewTexture(kScreenName, portrait_, "role/" + row->broken_role + ".png");
            if (face)
                face->loadTexture("expression/" + std::to_string(row->figure()) + "_haixiu.png",
                                  engine::ImageSource::Frame);
        }
        undressed_ = !undressed_;
    });
}

void EquipLayer::updateBasicInfo() {
    RoleInfo* info = shownInfo();
    if (!info) return;
    textAt("button_blood/title2")->setString("量");
    textAt("button_fight/title2")->setString("击");
    textAt("button_blood/num")->setString(global_trans_number(info->model.hp));
    textAt("button_fight/num")->setString(global_trans_number(info->model.damage));
    textAt("button_speed/num")->setString(global_trans_number(info->model.attackspeed));
    showName(info->model.modelid.value_or(0));
}

// ============================================================ choosing

void EquipLayer::updateChooseButton() {
    // All three start hidden, so at most one is visible at the end.
    chooseOn_->setVisible(false);
    chooseOut_->setVisible(false);
    alreadyOn_->setVisible(false);
    if (showlayer_ != kListView || showtype_ == SHOW_TYPE_NORMAL || !owns(curSoul_)) return;
    const std::optional<int> at = fightingPos(curSoul_);
    // The first test matters: two empty optionals compare equal, and a girl in no slot would
    // otherwise be offered for removal when no slot was given. With slot 2 being filled, a girl in
    // 2 can be taken out, one in 3 is marked as already placed, and one in neither can be put in.
    if (at && at == workpos_) {
        chooseOut_->setVisible(true);
    } else if (at) {
        alreadyOn_->setVisible(true);
    } else {
        chooseOn_->setVisible(true);
    }
}

void EquipLayer::wireButtons() {
    onClick(chooseOn_, [this](engine::Widget*) { choose(true); });
    onClick(chooseOut_, [this](engine::Widget*) { choose(false); });
    onClick(return_, [this](engine::Widget*) {
        if (return_->getTag() == 2) {
            portrait_->stopAllActions();
            // Moves to the stored point rather than by an offset, so a portrait stopped halfway on
            // its way out still ends exactly at home.
            portrait_->runAction(engine::Spawn::create(engine::MoveTo::create(0.5, portraitHome_),
                                                       engine::ScaleTo::create(0.5, 1.0f)));
            switchRoleList(kListView);
            return;
        }
        if (!returnlayer_) return;
        return_->setEnabled(false);
        switchBack();
        return_->setEnabled(true);
    });
}

void EquipLayer::choose(bool put) {
    // Needs a view that edits a formation, a screen to return to and a slot to fill; if one is
    // missing, the list is left alone.
    if (showtype_ == SHOW_TYPE_NORMAL || !returnlayer_ || !workpos_) return;
    // Putting a girl in replaces whoever held the slot; taking her out removes the slot's entry.
    // The tapped button is then switched off and stays off, so a second tap cannot start another
    // switch.
    if (put) {
        (*battleList_)[*workpos_] = formation_entry{*workpos_, curSoul_, std::nullopt, std::nullopt};
    } else {
        battleList_->erase(*workpos_);
    }
    (put ? chooseOn_ : chooseOut_)->setEnabled(false);
    switchBack();
}

void EquipLayer::switchBack() {
    if (!returnlayer_) return;
    std::optional<SwitchInitParam> initparam;
    // Only the arena gets the edited list back with the switch request; the other screens are
    // requested without parameters.
    if (showtype_ == SHOW_TYPE_ARENA) {
        auto back = std::make_shared<EquipLayerParam>();
        back->showtype = SHOW_TYPE_ARENA;
        back->arenaInfos = battleList_;
        initparam = SwitchInitParam{};
        initparam->equip = back;
    }
    if (showtype_ == SHOW_TYPE_MAIN && exitCallback_) {
        // Taken out of the member before the call, so it runs once: onScreenExit() finds it empty.
        // For the main screen it runs ahead of the switch request, for the other views not until
        // the screen is left.
        auto callback = std::move(exitCallback_);
        exitCallback_ = nullptr;
        callback();
    }
    dispatchSwitchShowLayer({*returnlayer_, std::nullopt, std::move(initparam)});
}

// ============================================================ explanation and skills

void EquipLayer::showRoleExplanation() {
    RoleInfo* info = shownInfo();
    if (!info) return;
    const model_manager& m = info->model;
    auto params = std::make_shared<PopParams>();
    // Health and damage carry their factor beside the value; the other eight entries are single
    // values.
    params->intx1 = 30;
    params->intx2 = 260;
    params->des_value = {{m.hp, m.hpFactor},  {m.damage, m.damageFactor},
                         {m.attackspeed},     {m.defence},
                         {m.dodge},           {m.critical},
                         {m.strike},          {m.spellpower},
                         {m.ex_attack_point}, {m.ex_defence_point}};
    for (int set : info->effects) {
        // A set without a table row adds no line.
        if (const data::ComponentEffectRow* row = data::component_effect_data().find(set))
            params->componentEffect.push_back("零件套装: " + row->name + "    " + row->intro);
    }
    addChild(PopLayer::Show_roleinfo(params), kPopZ, kRoleInfoName);
}

int EquipLayer::skillCooldown() const {
    const RoleInfo* info = roleInfo(curSoul_);
    if (!info) return 0;
    const model_manager* model = &info->model;
    // Model ids that differ only in their last two digits count as the same figure: 20101 and
    // 20103 both give 201. A model without an id gives -1.
    const int figure = model->modelid ? *model->modelid / 100 : -1;
    FightManager& fight = FightManager::getInstance();
    // If the same figure is fighting now, the cooldown comes from the fighter's model; otherwise
    // from the model built for this screen.
    for (const auto& [slot, id] : fight.players()) {
        const FightCharacter* fighter = fight.find(id);
        if (fighter && fighter->model().modelid && *fighter->model().modelid / 100 == figure) {
            model = &fighter->model();
            break;
        }
    }
    // cd_minus is the share taken off, and the result is rounded down: 25 with 0.1 gives 22.5,
    // shown as 22.
    return static_cast<int>(std::floor(model->xpcd * (1 - model->cd_minus)));
}

void EquipLayer::updateSkillList() {
    // Skills are read from the default look, so a change of element does not change them.
    const data::ModelRow* row = data::model_data().find(defaultModelId(curSoul_));
    if (!row) return;
    // The order must match names[] below: passive first, then XP.
    const std::vector<int> skills = {row->passive, row->XP};
    const char* names[] = {"panel_select/skill_passiveskill", "panel_select/skill_masterskill"};
    for (int k = 0; k < 2; ++k) {
        auto* button = require<engine::Button>(names[k]);
        const data::TotalSkillRow* skill = data::total_skill_data().find(skills[static_cast<size_t>(k)]);
        if (skill)
            setFrame(button, std::string(SkillInfosLayer::kIconFolder) + skill->icon.value_or("") + ".png");
        // Both buttons open the same pair of skills. The cooldown is worked out at the tap, so it
        // follows a fight that has begun since the buttons were wired.
        onClick(button, [this, skills](engine::Widget*) {
            addChild(SkillInfosLayer::create(skills, skillCooldown()), kSkillZ, kSkillName);
        });
    }
}

// ============================================================ enter and exit

void EquipLayer::onScreenEnter() {
    // Applies the position found in init() once and then drops it, so entering again does not move
    // the list.
    if (scrollPercent_) {
        list_->jumpToPercentVertical(*scrollPercent_);
        scrollPercent_.reset();
    }
}

void EquipLayer::onScreenExit() {
    template_.reset();
    // Pointers from roleInfo() and shownInfo() end here; afterwards every girl looks as if she
    // were not owned.
    roleInfos_.clear();
    // Covers the ways out on which switchBack() has not run the callback already. It is cleared
    // before the call here too, so it cannot run a second time.
    if (exitCallback_) {
        auto callback = std::move(exitCallback_);
        exitCallback_ = nullptr;
        callback();
    }
}
