/*
 * Shows one girl's card and the list of items that feed her. fill draws the card from the data
 * tables and playermodel and sets starAction_ and feedAction_, which decide what the two buttons
 * do. The star button sends a build or a rise, and answered redraws the card from the result. The
 * feed button slides the card's parts out and opens ChooseItem on the card's layout root; that
 * list sends the feeding, then reaches the card through its parents to refresh the level.
 */
#include "view/Layer/DisplayRoleLayer.h"

#include <cmath>

#include "controller/Helpgirl_manager.h"
#include "controller/audio_manager.h"
#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/HelpGirlTables.h"
#include "data/ItemTable.h"
#include "data/SkillTables.h"
#include "data/UnitTables.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "engine/action/ActionInterval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "model/playermodel.h"
#include "view/Armature/RkSkeleton.h"
#include "view/Layer/AssistChooseLayer.h"
#include "view/Layer/Widgets.h"
#include "view/Layer/PopLayer.h"
#include "view/Sprite/ItemSprite.h"

using widgets::find;
using widgets::setText;
using widgets::show;

namespace {

constexpr data::Rgb kRed{255, 0, 0};
constexpr data::Rgb kGreen{0, 255, 0};
constexpr double kSlideSeconds = 0.2;

void notice(const std::string& text, data::Rgb color = kRed) {
    global_ShowBlockWords(text, BlockWordsOptions().withColor(color).withDuration(3));
}

struct Badge {
    const char* frame;
    const char* label;
};
// Any element outside 2 to 5, an unknown one included, gets the badge of the default branch.
Badge cardBadge(int element) {
    switch (element) {
        case 2:
            return {"public/part_bg/add_huo.png", "火"};
        case 3:
            return {"public/part_bg/add_shui.png", "水"};
        case 4:
            return {"public/part_bg/add_jin.png", "光"};
        case 5:
            return {"public/part_bg/add_tu.png", "暗"};
        default:
            return {"public/part_bg/add_mu.png", "风"};
    }
}

// Start (off the screen) and final places of the parts that slide.
struct Slide {
    const char* name;
    engine::Vec2 from, to;
};
// The final place of "idle" must stay equal to the position fill gives the figure, or the figure
// would shift after the first slide.
constexpr Slide kSlides[] = {
    {"help_role", {-679, 772}, {121, 772}},  {"Role_suipian", {-200, 723}, {488, 723}},
    {"Role_name", {-200, 722}, {323, 722}},  {"button_type", {-200, 768}, {290, 768}},
    {"Role_StarUp", {966, 605}, {326, 605}}, {"Role_PowerUp", {965, 455}, {325, 455}},
    {"idle", {-510, 720}, {130, 720}},
};

// The experience the given level asks for. A level without a row counts as 0, which fillLevel
// shows as a full bar.
int levelExp(int level) {
    const data::HelpGirlLevelRow* row = data::HelpGirl_level_data().find(level);
    return row ? row->exp : 0;
}

}  // namespace

// ============================================================ the card

std::unique_ptr<DisplayRoleLayer> DisplayRoleLayer::create(engine::Widget* cell) {
    // The cell's name carries the row id as digits; no cell, or a name that does not start with a
    // number, gives row 0.
    int row = 0;
    if (cell) row = std::atoi(cell->getName().c_str());
    return std::make_unique<DisplayRoleLayer>(row);
}

std::unique_ptr<DisplayRoleLayer> DisplayRoleLayer::create(const std::any& initparam) {
    // The pointer form of any_cast yields null for another type instead of throwing, so a
    // parameter that is not an int falls back to row 0.
    const int* row = std::any_cast<int>(&initparam);
    return std::make_unique<DisplayRoleLayer>(row ? *row : 0);
}

DisplayRoleLayer::DisplayRoleLayer(int rowId)
    : Screen("DisplayRoleLayer", kLayoutFile),
      starButton_(require<engine::Button>("Role_StarUp/Button")),
      feedButton_(require<engine::Button>("Role_PowerUp/Button")) {
    if (engine::Widget* root = layoutRoot()) {
        root->addClickEventListener([this](engine::Widget*) {
            // While a build or rise is waiting for its answer, a tap on the backdrop does not
            // close the card.
            if (!busy_) removeFromParentAtFrameEnd();
        });
    }
    onClick(starButton_, [this](engine::Widget*) { upStar(); });
    onClick(feedButton_, [this](engine::Widget*) {
        // feedAction_ is read at the time of the tap, so the handler follows every later fillLevel
        // without being set again.
        if (feedAction_ == FeedAction::Full)
            notice("此助战械娘已满级");
        else if (feedAction_ == FeedAction::NotOwned)
            notice("未拥有此助战械娘");
        else
            openChooser();
    });
    onClick(require<engine::Widget>("Role_suipian"), [this](engine::Widget*) {
        const data::HelpGirlRow* row = data::HelpGirl_data().find(row_);
        if (!row) return;
        auto params = std::make_shared<PopParams>();
        params->item = row->chip;
        addChild(PopLayer::Go_Gain_Layer(params), 998);
    });
    fill(rowId, false);
}

// Redraws the whole card for a row; an unknown row id leaves the parts as they were. `built` marks
// a girl just built as owned even when playermodel has no entry for her, and she then shows level
// 1 with no experience.
void DisplayRoleLayer::fill(int rowId, bool built) {
    row_ = rowId;
    const data::HelpGirlRow* row = data::HelpGirl_data().find(rowId);
    if (!row) return;
    const playermodel& model = playermodel::getInstance();
    auto girl = model.helpgirl.find(row->type);
    const bool owned = girl != model.helpgirl.end() || built;
    const int level = girl != model.helpgirl.end() ? girl->second.grade : 1;
    const int exp = girl != model.helpgirl.end() ? girl->second.exp : 0;

    setText(layoutRoot(), "Role_name/label", row->name);
    const data::TotalSkillRow* skill = data::total_skill_data().find(row->skill);
    setText(layoutRoot(), "Role_StarUp/Tittle2", skill ? skill->name : std::string());
    setWrappedText(require<engine::Text>("Role_StarUp/Attributes2"),
                   skill ? skill->description.value_or("") : std::string());
    fillLevel(owned, level, exp);

    // Classes other than 1 and 2 keep the pictures the button already has.
    auto* type = require<engine::Button>("button_type");
    if (row->class_ == 1)
        type->loadTextures("Help_figure/new/electric appliance.png",
                           "Help_figure/new/electric appliance_on.png", "", engine::ImageSource::Frame);
    else if (row->class_ == 2)
        type->loadTextures("Help_figure/new/soul.png", "Help_figure/new/soul_on.png", "",
                           engine::ImageSource::Frame);

    for (int s = 1; s <= 6; ++s)
        show(require<engine::Widget>("help_role/level_" + std::to_string(s)), s <= row->equip_quality);
    const Badge badge = cardBadge(row->element);
    require<engine::ImageView>("help_role/element_bg")->loadTexture(badge.frame, engine::ImageSource::Frame);
    setText(layoutRoot(), "help_role/element_bg/element", badge.label);
    show(require<engine::Widget>("help_role/image_role"), false);

    if (engine::Widget* root = layoutRoot()) {
        // A redraw after a build or rise would otherwise put a second figure on top of the first.
        // The name is also how AnimationPlay finds the figure.
        root->removeChildByName("idle");
        if (const data::ModelRow* m = data::model_data().find(row->model)) {
            std::optional<std::string> clothes;
            if (m->clothes_model) clothes = "skel/test/" + *m->clothes_model + ".atlas";
            auto figure = RkSkeleton::create("skel/test/" + m->skel_model + ".json",
                                             "skel/test/" + m->skel_model + ".atlas", clothes);
            figure->refreshSkeleton();
            figure->setScale(0.6f);
            figure->setPosition(130, 720);
            figure->setName("idle");
            figure->play("idle", true);
            root->addChild(std::move(figure), 99);
        }
    }

    const int chips = item_manager::getInstance().getItemNumber(row->chip);
    // An owned girl below her last star is priced by the next star's row. A girl not yet owned, or
    // one without a next row, is priced by the row on display.
    const data::HelpGirlRow* next = owned && !row->isLastStar() ? data::nextStar(*row) : nullptr;
    const int needed = next ? next->compound_quantity : row->compound_quantity;
    auto* label = require<engine::Text>("Role_suipian/Label");
    auto* bar = require<engine::LoadingBar>("Role_suipian/Progressbar");
    const char* dim = "public/public/UI_public_button_2.png";
    const char* lit = "public/public/UI_public_button_2_on.png";
    // The last star counts only for an owned girl; one not owned can still be built from such a
    // row.
    if (row->isLastStar() && owned) {
        starAction_ = StarAction::None;
        starButton_->loadTextureNormal(dim, engine::ImageSource::Frame);
        label->setString("已满级");
        bar->setPercent(100);
    } else if (chips < needed) {
        // Too few pieces dim the picture but leave the action set, so a tap still sends the
        // request and answered reports the shortage.
        starAction_ = owned ? StarAction::Rise : StarAction::Build;
        starButton_->loadTextureNormal(dim, engine::ImageSource::Frame);
        label->setString(std::to_string(chips) + "/" + std::to_string(needed));
        // With 30 of 80 pieces the bar stands at 37.5; a need of 0 would divide by zero and shows
        // an empty bar instead.
        bar->setPercent(needed > 0 ? chips * 100.0f / needed : 0);
    } else {
        starAction_ = owned ? StarAction::Rise : StarAction::Build;
        starButton_->loadTextureNormal(lit, engine::ImageSource::Frame);
        label->setString(owned ? "可进阶" : "可获得");
        bar->setPercent(100);
    }
}

// Draws the level text and the experience bar, and picks what the feed button does. Ownership is
// tested first, so a girl not owned shows "0/" and the need of level 1 whatever level was passed.
void DisplayRoleLayer::fillLevel(bool owned, int level, int exp) {
    setText(layoutRoot(), "Role_PowerUp/Attributes1", std::to_string(level) + "级");
    const data::HelpGirlLevelRow* row = data::HelpGirl_level_data().find(level);
    setText(layoutRoot(), "Role_PowerUp/Attributes2", row ? row->description : std::string());
    auto* num = require<engine::Text>("Role_PowerUp/progressbar_bg/num");
    auto* bar = require<engine::LoadingBar>("Role_PowerUp/progressbar_bg/progressbar_lv");
    if (!owned) {
        feedAction_ = FeedAction::NotOwned;
        num->setString("0/" + std::to_string(levelExp(1)));
        bar->setPercent(0);
    } else if (level >= HELPGIRL_MAX_GRADE) {
        feedAction_ = FeedAction::Full;
        // The need shown at the top level is that of the level below it, the last one that is fed
        // towards a next level.
        num->setString(std::to_string(exp) + "/" + std::to_string(levelExp(HELPGIRL_MAX_GRADE - 1)));
        bar->setPercent(100);
    } else {
        feedAction_ = FeedAction::Chooser;
        const int need = levelExp(level);
        num->setString(std::to_string(exp) + "/" + std::to_string(need));
        // Experience at or above the need, or a need of 0, fills the bar; 150 of 600 gives 25.
        bar->setPercent(need > 0 && exp < need ? exp * 100.0f / need : 100);
    }
}

// Redraws only the level part from playermodel after a feeding, so the stars, the figure and the
// pieces stay untouched. A family the player does not own changes nothing.
void DisplayRoleLayer::FeedRes(int family) {
    const playermodel& model = playermodel::getInstance();
    auto girl = model.helpgirl.find(family);
    if (girl == model.helpgirl.end()) return;
    fillLevel(true, girl->second.grade, girl->second.exp);
}

void DisplayRoleLayer::upStar() {
    const data::HelpGirlRow* row = data::HelpGirl_data().find(row_);
    if (!row || starAction_ == StarAction::None) return;
    const bool build = starAction_ == StarAction::Build;
    busy_ = true;
    // The answer may come after the card is gone; the weak reference makes it do nothing then,
    // where a plain `this` would dangle.
    engine::NodeRef<DisplayRoleLayer> self(this);
    // A build stays on the row shown, while a rise moves to the next id, so the stars of one girl
    // have to lie on consecutive row ids in the table.
    const int nextRow = build ? row_ : row_ + 1;
    auto done = [self, build, nextRow](int result) {
        if (DisplayRoleLayer* card = self.get()) card->answered(result, build, nextRow);
    };
    sendFrom(starButton_, [&] {
        if (build)
            Helpgirl_manager::getInstance().compound_helpgirl(row->type, done);
        else
            Helpgirl_manager::getInstance().update_helpgirl(row->type, done);
    });
}

// Takes the answer of a build or rise: 1 is success, 2 means too few pieces, and 3 means the top
// star, which is told apart only for a rise. Any other code gives the general failure notice.
// busy_ is cleared before the result is looked at, so a failed request does not keep the card from
// closing.
void DisplayRoleLayer::answered(int result, bool build, int nextRow) {
    busy_ = false;
    if (result != 1) {
        if (result == 2)
            notice("碎片不足");
        else if (result == 3 && !build)
            notice("已经满级");
        else
            notice(build ? "合成失败" : "升星失败");
        return;
    }
    // fill comes first, because it sets the visibility of the stars itself and would undo the star
    // effect that follows.
    fill(nextRow, build);
    const data::HelpGirlRow* row = data::HelpGirl_data().find(nextRow);
    const int stars = row ? row->equip_quality : 0;
    for (int s = 1; s <= 6; ++s) show(require<engine::Widget>("help_role/level_" + std::to_string(s)), false);
    audio_manager::getInstance().playeffectMusic(data::HELPGIRL_UPSTAR);
    for (int s = 1; s <= stars; ++s) {
        engine::Widget* star = require<engine::Widget>("help_role/level_" + std::to_string(s));
        star->setVisible(true);
        // Only the newest star shrinks from five times its size to normal over 0.4 s; with three
        // stars, the first two appear at once and the third one lands.
        if (s == stars) {
            star->setScale(5);
            star->runAction(engine::ScaleTo::create(0.4, 1));
        }
    }
    if (!row) return;
    // The card does not know which screen holds it, so it climbs its ancestors to the first
    // assist_menu with the right head tag and has it update the tab of this girl's element.
    // Without such an ancestor nothing more happens.
    for (engine::Node* n = getParent(); n; n = n->getParent()) {
        auto* menu = dynamic_cast<assist_menu*>(n);
        if (menu && menu->headTag() == assist_menu::kHeadTag) {
            menu->Update(tabElement(row->element));
            break;
        }
    }
}

// Slides the card's parts off the screen when `out` is true and back to their places otherwise.
// Sliding out starts from where a part stands, so a slide still under way turns round without a
// jump; sliding in first puts each part at its outer place.
void DisplayRoleLayer::AnimationPlay(bool out) {
    for (const Slide& s : kSlides) {
        // The figure is added by fill and is not part of the layout, so it is looked up among the
        // root's children by name.
        engine::Node* part = std::string(s.name) == "idle" && layoutRoot()
                                 ? layoutRoot()->getChildByName("idle")
                                 : require<engine::Widget>(s.name);
        if (!part) continue;
        // Two moves on one part would fight over its position, so the earlier one ends here.
        part->stopAllActions();
        if (!out) part->setPosition(s.from.x, s.from.y);
        part->runAction(engine::MoveTo::create(kSlideSeconds, out ? s.from : s.to));
    }
}

void DisplayRoleLayer::openChooser() {
    const data::HelpGirlRow* row = data::HelpGirl_data().find(row_);
    if (!row || !layoutRoot()) return;
    AnimationPlay(true);
    // The chooser has to be a child of the layout root: close and the feed answer look for the
    // card exactly two parents up. Its z-order of 666 also keeps it above the figure at 99.
    layoutRoot()->addChild(ChooseItem::create(row->type), 666);
}

// ============================================================ the item chooser

std::unique_ptr<ChooseItem> ChooseItem::create(int family) {
    return std::make_unique<ChooseItem>(family);
}

std::unique_ptr<ChooseItem> ChooseItem::create(const std::any& initparam) {
    const int* family = std::any_cast<int>(&initparam);
    return std::make_unique<ChooseItem>(family ? *family : 0);
}

ChooseItem::ChooseItem(int family) : Screen("ChooseItem", kLayoutFile), family_(family) {
    auto* list = require<engine::ListView>("pageview");
    if (engine::Node* row = list->getInnerContainer()->getChildByName("info_total")) {
        // The sample row is cloned before it leaves the list, and the clone serves as the pattern
        // for each product row. When the layout has no such row, createProduct returns null and
        // the list stays empty.
        if (auto* w = dynamic_cast<engine::Widget*>(row)) template_ = w->clone();
        row->removeFromParent();
    }
    for (const char* name : {"timer_bg", "shop_type_1", "shop_type_2", "shop_type_3", "bg"})
        show(require<engine::Widget>(name), false);
    if (engine::Widget* root = layoutRoot())
        root->addClickEventListener([this](engine::Widget*) { close(); });
    onClick(require<engine::Button>("button_return"), [this](engine::Widget*) { close(); });
    item_filter filter;
    filter.categories = std::vector<int>{data::kITEM_HELPGIRL_EXE};
    refreshShopPanel(item_manager::getInstance().filterItem(filter).value_or(std::vector<int>{}));
}

void ChooseItem::close() {
    // The parent is checked before its own parent is asked for, and the cast gives null when the
    // chooser was opened somewhere other than on a card; it then closes without animating
    // anything.
    if (auto* card = dynamic_cast<DisplayRoleLayer*>(getParent() ? getParent()->getParent() : nullptr))
        card->AnimationPlay();
    removeFromParentAtFrameEnd();
}

// Rebuilds the list from scratch, so the counts are right again after a feeding. Ids without an
// item row are left out.
void ChooseItem::refreshShopPanel(const std::vector<int>& itemIds) {
    auto* list = require<engine::ListView>("pageview");
    list->removeAllItems();
    for (int id : itemIds)
        if (auto row = createProduct(id)) list->pushBackCustomItem(std::move(row));
}

// Makes one row of the list, or null when there is no template or the item is unknown. The row
// shows the number owned where the template has its "count_now", for example "12个", and the
// template's other price parts are hidden.
std::unique_ptr<engine::Widget> ChooseItem::createProduct(int itemId) {
    if (!template_) return nullptr;
    const data::ItemRow* item = data::item_data().find(itemId);
    if (!item) return nullptr;
    auto row = template_->clone();
    row->setName(std::to_string(itemId));
    const int count = item_manager::getInstance().getItemNumber(itemId);
    if (auto* holder = find<engine::Widget>(row.get(), "item_icon")) {
        auto icon = ItemSprite::create(itemId, count);
        if (icon) {
            icon->setName("Icon");
            icon->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            holder->addChild(std::move(icon));
        }
    }
    setText(row.get(), "item_name", item->name);
    setText(row.get(), "describe", item->intro.value_or(""));
    show(find<engine::Widget>(row.get(), "limit_des"), false);
    show(find<engine::Widget>(row.get(), "cost/icon_now_gold"), false);
    show(find<engine::Widget>(row.get(), "cost/icon_now_dia"), false);
    show(find<engine::Widget>(row.get(), "cost/cost_bef"), false);
    setText(row.get(), "cost/count_now", std::to_string(count) + "个");
    show(find<engine::Widget>(row.get(), "recommend"), false);
    show(find<engine::Widget>(row.get(), "discount"), false);
    // The id is captured by value, so the handler does not depend on the vector the row was made
    // from.
    onClick(row.get(), [this, itemId](engine::Widget*) { openItem(itemId); });
    return row;
}

void ChooseItem::openItem(int itemId) {
    const playermodel& model = playermodel::getInstance();
    auto girl = model.helpgirl.find(family_);
    const data::ItemRow* item = data::item_data().find(itemId);
    // An item without positive experience is refused here, which also keeps the division for
    // limitnum from dividing by zero.
    if (girl == model.helpgirl.end() || !item || !item->helpgirl_exp || *item->helpgirl_exp <= 0) return;
    // Experience still to gain up to the top level.
    int64_t room = girl->second.exp;
    for (int level = girl->second.grade + 1; level <= HELPGIRL_MAX_GRADE - 1; ++level)
        room += levelExp(level);
    auto params = std::make_shared<PopParams>();
    params->num = 1;
    params->itemid = itemId;
    params->level = girl->second.grade;
    params->limitnum = static_cast<int>((room + *item->helpgirl_exp - 1) / *item->helpgirl_exp);
    params->itemExp = *item->helpgirl_exp;
    engine::NodeRef<ChooseItem> self(this);
    const int family = family_;
    // The record holds this callback: a weak hold on it keeps the two from keeping each other.
    std::weak_ptr<PopParams> record = params;
    // Runs for every touch phase of the window's control, but only the end of a touch sends the
    // feeding.
    params->SliderCallback = [self, record, itemId, family](engine::Widget* sender,
                                                            engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended || !self) return;
        // The control goes dead at the first tap, so the same choice is not sent twice while the
        // answer is under way.
        if (sender) sender->setTouchEnabled(false);
        const std::shared_ptr<PopParams> chosen = record.lock();
        // The count is read from the record at the time of the tap and not when the window opened;
        // without a record or a number it is 1.
        const int count = chosen ? chosen->num.value_or(1) : 1;
        Helpgirl_manager::getInstance().feedHelpgirl(family, {{itemId, count}}, [self, family](int result) {
            // The chooser can be closed between sending and answer, so it is looked up once more
            // here.
            ChooseItem* chooser = self.get();
            if (!chooser) return;
            if (result == 1) {
                audio_manager::getInstance().playeffectMusic(data::HELPGIRL_FEED);
                notice("投放纳米机器成功", kGreen);
                item_filter filter;
                filter.categories = std::vector<int>{data::kITEM_HELPGIRL_EXE};
                chooser->refreshShopPanel(
                    item_manager::getInstance().filterItem(filter).value_or(std::vector<int>{}));
                if (auto* card = dynamic_cast<DisplayRoleLayer*>(
                        chooser->getParent() ? chooser->getParent()->getParent() : nullptr))
                    card->FeedRes(family);
            } else {
                notice(result == 2 ? "物品不足" : "投放纳米机器失败");
            }
            // The window closes after a failure too, as its control no longer takes touches;
            // another attempt starts from the list. The lookup relies on the name given to the
            // window below.
            if (auto* window = chooser->getChildByName<PopLayer>("window")) window->closeNow();
        });
    };
    auto pop = PopLayer::Item(params);
    pop->setName("window");
    addChild(std::move(pop), 100);
}
