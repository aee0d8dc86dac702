/*
 * Builds the favour screen's building view and fills its rooms with the girls the player owns. The
 * constructor gathers those girls, takes the room template out of the layout and asks for the
 * favour events; the answer calls switchFlat, which clears the old rooms and lets inithome and
 * buildRoom make new ones. The maps keyed by slot describe one building at a time, and switchFlat
 * empties them together. A tap on a room's button hands its girl to initfavor, and the chosen girl
 * is kept in goodwell_manager, not in the layer.
 */
#include "view/Layer/GoodwellLayer.h"

#include "controller/alert_manager.h"
#include "controller/goodwell_manager.h"
#include "controller/texture_manager.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/platform/Random.h"
#include "model/playermodel.h"

namespace {

// The lit picture differs only by a suffix: (2, false) gives "Goodwell/building2.png" and (2,
// true) gives "Goodwell/building2_on.png".
std::string buildingPicture(int n, bool on) {
    return "Goodwell/building" + std::to_string(n) + (on ? "_on" : "") + ".png";
}

}  // namespace

std::unique_ptr<GoodwellLayer> GoodwellLayer::create() {
    return std::make_unique<GoodwellLayer>();
}

GoodwellLayer::GoodwellLayer() : Screen("GoodwellLayer", "StageRes/Goodwell.UiJson") {
    const playermodel& model = playermodel::getInstance();
    for (int girl = 1; girl <= data::TOTAL_SOUL_COUNT; ++girl) {
        // An entry can be present and still be false, so both the key and its value are checked.
        // Counting upwards sorts the list by id, and room positions and swipes both index into it.
        auto owned = model.haveSuit.find(girl);
        if (owned != model.haveSuit.end() && owned->second) fightgirlid_.push_back(girl);
    }

    home_ = require<engine::ScrollView>("scrollview_home");
    require<engine::Widget>("scrollview_home/panel_list1/image_role")->setVisible(false);
    home_->setVisible(true);
    home_->setDirection(engine::ScrollView::Direction::Vertical);
    home_->setInnerContainerSize({kInnerWidth, kInnerHeight});

    panelRole_ = require<engine::Widget>("panel_role");
    panelRole_->setVisible(false);
    if (auto* descri = dynamic_cast<engine::Widget*>(panelRole_->getChildByName("descri")))
        descri->setTouchEnabled(false);
    require<engine::Widget>("panel_no_role")->setVisible(false);
    confirm_ = require<engine::Widget>("panel_confirm");
    confirm_->setVisible(false);
    engine::Widget* templateRoom = require<engine::Widget>("scrollview_home/panel_list1");
    // The clone is owned by the layer and stays outside the scene tree, so emptying home_ on a
    // building change does not take away the pattern for the next rooms.
    panellist_ = templateRoom->clone();
    templateRoom->removeFromParent();

    panelRight_ = require<engine::Widget>("panel_role/panel_right");
    buttonGift_ = require<engine::Button>("panel_right/button_gift");
    buttonEvent_ = require<engine::Button>("panel_right/button_event");
    buttonFiles_ = require<engine::Button>("panel_right/button_files");
    // The new names replace the ones used for the lookups just above, so later code reaches these
    // buttons through the stored pointers.
    buttonGift_->setName("gift");
    buttonFiles_->setName("files");
    buttonEvent_->setName("event");
    onClick(buttonGift_, [this](engine::Widget*) { chooseTab(Tab::Gift); });
    onClick(buttonFiles_, [this](engine::Widget*) { chooseTab(Tab::Files); });
    onClick(buttonEvent_, [this](engine::Widget*) { chooseTab(Tab::Event); });

    progressLevel_ = require<engine::Text>("panel_role/label_progress_2");
    progressBar_ = require<engine::LoadingBar>("label_progress_2/progressbar");
    progressPoints_ = require<engine::Text>("label_progress_2/label_num");
    progressTitle_ = require<engine::ImageView>("label_progress_2/goodwell_lv");
    progressHint_ = require<engine::Text>("label_progress_2/label_goodwell2");

    flats_ = require<engine::Widget>("button_building");
    flats_->setVisible(true);
    for (int n = 1; n <= kBuildings; ++n) {
        onClick(require<engine::Button>("button_building/building" + std::to_string(n)),
                [this, n](engine::Widget*) { switchFlat(n); });
    }
    scrollRL();
    // The answer may come when the layer no longer exists, so the callback holds a NodeRef and
    // tests it instead of capturing this.
    engine::NodeRef<GoodwellLayer> self = this;
    goodwell_manager::getInstance().get_favor_event([self] {
        if (GoodwellLayer* layer = self.get()) layer->switchFlat(1);
    });
}

void GoodwellLayer::onScreenEnter() {
    goodwell_manager::getInstance().setFavorScreenShown(true);
}

void GoodwellLayer::onScreenExit() {
    goodwell_manager::getInstance().setFavorScreenShown(false);
    talkQueue_.clear();
    talking_ = false;
    talkTimer_.cancel();
    // Without the template inithome returns early, so an events answer that arrives after the exit
    // builds no rooms.
    panellist_.reset();
    removeTalkBubble();
    for (auto& [slot, timer] : scheduler_) timer.cancel();
    scheduler_.clear();
    chibis_.clear();
}

int GoodwellLayer::currentGirl() const {
    return goodwell_manager::getInstance().roomGirl;
}

const GoodwellChibi* GoodwellLayer::chibi(int slot) const {
    auto it = chibis_.find(slot);
    return it == chibis_.end() ? nullptr : it->second.get();
}

engine::Widget* GoodwellLayer::room(int slot) const {
    auto it = rooms_.find(slot);
    return it == rooms_.end() ? nullptr : it->second.get();
}

// ============================================================ buildings and rooms

void GoodwellLayer::switchFlat(int building) {
    for (int n = 1; n <= kBuildings; ++n) {
        auto* button = require<engine::Button>("button_building/building" + std::to_string(n));
        const bool shown = n == building;
        button->loadTextures(buildingPicture(n, shown), buildingPicture(n, true), buildingPicture(n, false),
                             engine::ImageSource::Frame);
    }
    curroles_.clear();
    // The order matters: a timer's callback holds a bare pointer to a walker, and a walker was
    // given a skeleton that hangs in a room. So timers stop first, then the walkers go, and the
    // room nodes last.
    for (auto& [slot, timer] : scheduler_) timer.cancel();
    scheduler_.clear();
    chibis_.clear();
    roleskel_.clear();
    rooms_.clear();
    home_->removeAllChildren();
    inithome(building);
}

void GoodwellLayer::inithome(int building) {
    building_ = building;
    require<engine::Widget>("image_goodwell_bg")->setVisible(false);
    if (!panellist_) return;
    for (int slot = 1; slot <= kRoomsPerBuilding; ++slot) {
        // Positions count from 1 through the whole owned list: slot 3 of building 2 gives 3 + 4 =
        // 7, the girl at index 6. Past the end of the list the slot gets no entry in curroles_,
        // but its empty room is still made.
        const size_t p = static_cast<size_t>(slot + (building - 1) * kRoomsPerBuilding);
        if (p <= fightgirlid_.size()) curroles_[slot] = fightgirlid_[p - 1];
        std::unique_ptr<engine::Widget> copy = panellist_->clone();
        copy->setVisible(true);
        // Rooms go downwards from 708 in steps of 227: slot 1 at 708, slot 2 at 481, slot 4 at 27.
        copy->setPosition(copy->getPosition().x, kRoomTop - kRoomStep * static_cast<float>(slot - 1));
        for (const char* hidden : {"label_progress", "progressbar", "label_num", "image_bg"}) {
            if (engine::Node* w = copy->getChildByName(hidden)) w->setVisible(false);
        }
        engine::Widget* room = home_->addChild(std::move(copy), kRoomZ);
        rooms_[slot] = room;
    }
    for (const auto& [slot, girl] : curroles_) buildRoom(slot, girl, rooms_[slot].get());
    refreshHomealert();
}

void GoodwellLayer::buildRoom(int slot, int girl, engine::Widget* room) {
    const std::optional<int> modelid = playermodel::getInstance().wornModelId(girl);
    const data::ModelRow* model = modelid ? data::model_data().find(*modelid) : nullptr;
    if (!model) return;
    const std::string base = std::string(data::ROLE_SKEL_PATH) + model->skel_model;
    std::optional<std::string> clothes;
    if (model->clothes_model)
        clothes = std::string(data::CLOTHES_SKEL_PATH) + *model->clothes_model + ".atlas";
    auto skeleton = RkSkeleton::create(base + ".json", base + ".atlas", clothes);
    skeleton->refreshSkeleton();
    skeleton->setScale(GoodwellChibi::kScale, GoodwellChibi::kScale);
    skeleton->setSpeedScale(kChibiSpeedScale);

    engine::Node* spot = room->getChildByName("image_role");
    const float width = room->getContentSize().width;
    // The drawn number decides the walker's first state and its x within the room's width. The y
    // comes from the template's picture, which only marks the place and is hidden.
    const auto [state, x] =
        GoodwellChibi::start(static_cast<int>(engine::Random::cosmetic().nextInt(1, 6)), width);
    skeleton->setPosition(x, spot ? spot->getPosition().y : 0);
    if (spot) spot->setVisible(false);
    RkSkeleton* added = room->addChild(std::move(skeleton), 1, "chibi");
    roleskel_[slot] = added;
    chibis_[slot] = std::make_unique<GoodwellChibi>(added, width, state, x, engine::Random::cosmetic());
    GoodwellChibi* walker = chibis_[slot].get();
    scheduler_[slot] = schedule([walker](double) { walker->step(); }, 0);

    if (auto* button = dynamic_cast<engine::Button*>(room->getChildByName("button_home"))) {
        button->setTag(girl);
        onClick(button, [this, girl](engine::Widget*) { initfavor(girl); });
    }
}

void GoodwellLayer::refreshHomealert() {
    goodwell_manager& favour = goodwell_manager::getInstance();
    for (const auto& [slot, girl] : curroles_) {
        if (engine::Widget* r = room(slot)) favour.updateEventLabelNode(girl, r, data::FAVOR_HOUSE);
    }
    for (int b = 1; b <= kBuildings; ++b) {
        bool unread = false;
        // The numbering is that of inithome: with 6 owned girls, building 2 checks positions 5 and
        // 6, while building 3 would start at 9, checks none and has its dot turned off.
        for (size_t p = static_cast<size_t>(kRoomsPerBuilding * (b - 1) + 1);
             p <= static_cast<size_t>(kRoomsPerBuilding * b) && p <= fightgirlid_.size(); ++p) {
            unread = unread || favour.check_soul_event(fightgirlid_[p - 1]);
        }
        alert_manager::add_redDot(require<engine::Button>("button_building/building" + std::to_string(b)),
                                  unread, data::FAVOR_FLAT);
    }
}
