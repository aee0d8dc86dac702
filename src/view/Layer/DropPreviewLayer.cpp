/*
 * Fills the fight preview once, in the constructor, from the stage row of the mode and level, and
 * does not refresh it afterwards. Team, power, affixes and title need that row; the stamp, labels,
 * drop list and button are set up even without it. The drop list has to exist before the first
 * icon, since addIcon() hangs each icon on drops_ and takes its place and name from the running
 * count icons_. Backdrop and confirm button both leave through exit(), which lets only the first
 * call through.
 */
#include "view/Layer/DropPreviewLayer.h"

#include <string>
#include <utility>
#include <vector>

#include "controller/drop_manager.h"
#include "controller/global_func.h"
#include "engine/base/Log.h"
#include "data/StageTables.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "fight/monster_manager.h"
#include "model/playermodel.h"
#include "view/Layer/Widgets.h"
#include "view/Sprite/ItemSprite.h"

namespace {

constexpr const char* kPowerFont = "fonts/W5.ttf";
constexpr float kPowerSize = 20;
constexpr const char* kAffixFont = "fonts/new.ttf";
constexpr float kAffixHeadSize = 20;
constexpr float kAffixSize = 28;
constexpr float kAffixRightMargin = 20;
constexpr float kAffixGap = 10;
constexpr const char* kCaptionFont = "fonts/W5.ttf";
constexpr float kCaptionSize = 40;
// Five icons fit without scrolling: with a first centre at 60 and a step of 110 the fifth centre
// lies at 500, inside the 550.
constexpr float kDropsWidth = 550;
constexpr float kDropsHeight = 130;
const engine::Color4B kCaptionOutline{90, 40, 10, 255};

// The portrait of a team entry ("" when its monster or model row is missing).
std::string portraitOf(const MonsterSpawnEntry& entry) {
    if (!entry.majorlist) return {};
    const data::ModelRow* model = data::model_data().find(entry.majorlist->modelid);
    return model ? "StageRes/role1/" + model->cute_role + ".png" : std::string();
}

}  // namespace

std::unique_ptr<DropPreviewLayer> DropPreviewLayer::create(int fightType, int mode, int level, bool showButton,
                                                           bool passed, std::function<void()> onConfirm) {
    return std::make_unique<DropPreviewLayer>(fightType, mode, level, showButton, passed, std::move(onConfirm));
}

DropPreviewLayer::DropPreviewLayer(int fightType, int mode, int level, bool showButton, bool passed,
                                   std::function<void()> onConfirm)
    : Screen("DropPreviewLayer", kLayoutFile),
      fightType_(fightType),
      mode_(mode),
      level_(level),
      showButton_(showButton),
      passed_(passed),
      onConfirm_(std::move(onConfirm)) {
    // exit() fades this node alone, so the opacity has to cascade here and again at the layout
    // root to reach the widgets under it.
    setCascadeOpacityEnabled(true);
    if (engine::Widget* root = layoutRoot()) root->setCascadeOpacityEnabled(true);
    auto* backdrop = require<engine::Widget>("Panel_confirm_fight");
    backdrop->setTouchEnabled(true);
    backdrop->addClickEventListener([this](engine::Widget*) {
        if (!guarded_) exit(nullptr);
    });
    // Only the backdrop's listener looks at guarded_; the confirm button works from the start.
    scheduleOnce([this](double) { guarded_ = false; }, kOpenGuard);

    // A stage, team or drop row the tables lack is reported by the lookup and leaves its part empty.
    const data::LevelRow* stage = data::level_data().find(data::stageKey(mode_, level_));
    if (stage) {
        showMonsters(stage->boss_team);
        if (stage->combat_power_limit) showPower(*stage->combat_power_limit);
        showAffixes(stage->affixes);
        require<engine::Text>("Panel_confirm_fight/title")->setString(stage->name.value_or(std::string()));
    }
    showStamp();
    showDropLabels();
    // Without a stage row the drop row is 0, which showDrops() takes as "no drops": it hides the
    // gold and leaves the list empty.
    showDrops(stage ? stage->equip_drop : 0);
    setButton();
}

void DropPreviewLayer::exit(std::function<void()> action) {
    // The first call wins. A second tap during the fade is dropped together with its action, so
    // the caller's action cannot run twice.
    if (leaving_) return;
    leaving_ = true;
    // The action runs before the layer is removed and may itself destroy the layer, for example by
    // changing screens. The reference then yields null and the removal is skipped.
    engine::NodeRef<DropPreviewLayer> self(this);
    runAction(engine::Sequence::create(engine::FadeOut::create(kFade),
                                       engine::CallFunc::create([self, action = std::move(action)] {
                                           if (action) action();
                                           // Removal waits for the end of the frame because this
                                           // code still runs inside an action of the layer itself.
                                           if (DropPreviewLayer* layer = self.get()) layer->removeFromParentAtFrameEnd();
                                       })));
}

void DropPreviewLayer::showMonsters(int team) {
    MonsterList list;
    // A team with a missing row costs only the pictures: the error is logged, the list stays empty
    // and the constructor goes on with the other parts.
    try {
        list = monster_manager::initBossList(team);
    } catch (const data::MissingRowError& missing) {
        engine::logf("DropPreviewLayer: %s", missing.what());
    }
    std::vector<MonsterSpawnEntry> shown = list.entries;
    // The boss goes last and so takes the slot after the ordinary entries: with three entries it
    // stands in "player4".
    if (list.boss) shown.push_back(*list.boss);
    auto* panel = require<engine::Widget>("zhenrong");
    for (size_t k = 1; k <= shown.size(); ++k) {
        auto* slot = widgets::find<engine::ImageView>(panel, "player" + std::to_string(k));
        if (!slot) break;  // the layout has no more slots
        slot->setVisible(true);
        const std::string picture = portraitOf(shown[k - 1]);
        // The slot is already visible here, so an entry without a picture keeps the one from the
        // layout.
        if (picture.empty()) continue;
        slot->loadTexture(picture);
        registerTexture({picture});
    }
}

void DropPreviewLayer::showPower(int power) {
    auto* panel = require<engine::Widget>("Panel_confirm_fight");
    auto label = engine::Text::create("推荐科技值: " + global_trans_number(power), kPowerFont, kPowerSize);
    label->setAnchorPoint({0, 1});
    auto* box = require<engine::Widget>("zhenrong");
    const engine::Vec2 at = box->getPosition();
    const engine::Size size = box->getContentSize();
    // Turns the box's anchored position into its top left corner. With the box at (100, 200),
    // anchor (0.5, 0.5) and size 200 x 100, the corner is (0, 250) and the label's top goes to 250
    // + 20 + 6 = 276, just above the box.
    label->setPosition(at.x - box->getAnchorPoint().x * size.width,
                       at.y + (1 - box->getAnchorPoint().y) * size.height + kPowerSize + 6);
    panel->addChild(std::move(label), 1, "power");
}

void DropPreviewLayer::showAffixes(const std::vector<std::string>& affixes) {
    auto* box = require<engine::Widget>("bg");
    const engine::Size size = box->getContentSize();
    auto head = engine::Text::create("敌方词缀:", kAffixFont, kAffixHeadSize);
    head->setAnchorPoint({0, 1});
    head->setPosition(size.width / 2, size.height - kAffixGap);
    // The heading is added even when there are no affixes, only hidden, so "affix_head" can be
    // found either way.
    head->setVisible(!affixes.empty());
    box->addChild(std::move(head), 1, "affix_head");
    // Top of the first affix line, below the heading: 10 + 20 + 10 = 40 under the box's top edge.
    // Each further line sits 38 lower, so in a box 300 high the tops are 260, 222 and 184.
    float y = size.height - kAffixGap - kAffixHeadSize - kAffixGap;
    for (size_t i = 0; i < affixes.size(); ++i) {
        auto line = engine::Text::create(affixes[i], kAffixFont, kAffixSize);
        line->setAnchorPoint({1, 1});
        line->setTextHorizontalAlignment(engine::TextHAlignment::Right);
        line->setPosition(size.width - kAffixRightMargin, y);
        box->addChild(std::move(line), 1, "affix_" + std::to_string(i + 1));
        y -= kAffixSize + kAffixGap;
    }
}

void DropPreviewLayer::showStamp() {
    bool shown = passed_;
    // passed_ decides for adventure fights only. Other fights compare with the level the player's
    // record holds for this mode: with 7 recorded, the preview of level 7 has no stamp and that of
    // level 6 has one.
    if (fightType_ != data::FIGHTTYPE_ADVENTURE) {
        const playermodel& p = playermodel::getInstance();
        auto key = data::MODE_KEY.find(mode_);
        // A mode without a key is mapped to end() as well, so the next line needs one test for
        // both kinds of miss.
        auto entry = key == data::MODE_KEY.end() ? p.levelmode.end() : p.levelmode.find(key->second);
        shown = !(entry != p.levelmode.end() && entry->second.level == level_);
    }
    require<engine::Widget>("image_fight_finish")->setVisible(shown);
}

void DropPreviewLayer::showDropLabels() {
    auto* awards = require<engine::Text>("Panel_awards/label_awards");
    auto* dropoff = require<engine::Text>("Panel_awards/label_dropoff");
    if (fightType_ != data::FIGHTTYPE_ADVENTURE) {
        awards->setString("Boss奖励：");
        dropoff->setString("Boss掉落：");
        return;
    }
    awards->setString("副本奖励：");
    // In this case only the title is written; label_dropoff keeps the text it has in the layout.
    if (mode_ == data::MODE_ADVENTURE_JIN && !passed_) {
        require<engine::Text>("Panel_awards/tittle")->setString("首通掉落翻倍");
    } else {
        dropoff->setString(data::dungeonTab(mode_) == data::ADVENTURE_TYPE_TRAINING ? "可能掉落：" : "副本掉落：");
    }
}

void DropPreviewLayer::showDrops(int dropRow) {
    // 0 means no drop row and is not looked up, so it is not reported as a missing one.
    const data::DropRow* row = dropRow ? data::drop_data().find(dropRow) : nullptr;
    widgets::show(require<engine::Widget>("Panel_awards/diamond"), false);
    widgets::show(require<engine::Widget>("Panel_awards/diaNum"), false);
    const bool gold = row && row->gold > 0;
    // Caption, picture and number of the gold appear and vanish together, so no caption is left
    // over an empty place.
    for (const char* name : {"label_awards", "gold_image", "gold_number"})
        widgets::show(require<engine::Widget>(std::string("Panel_awards/") + name), gold);
    if (gold) require<engine::Text>("Panel_awards/gold_number")->setString(std::to_string(row->gold));

    auto* panel = require<engine::Widget>("Panel_awards");
    auto list = engine::ScrollView::create();
    list->setDirection(engine::ScrollView::Direction::Horizontal);
    list->setContentSize({kDropsWidth, kDropsHeight});
    list->setInnerContainerSize({kDropsWidth, kDropsHeight});
    list->setPosition((panel->getContentSize().width - kDropsWidth) / 2, 0);
    // Set before the early return below, so dropList() gives an empty list rather than null when
    // there is no row.
    drops_ = static_cast<engine::ScrollView*>(panel->addChild(std::move(list), 1, "drops"));

    if (!row) return;
    const data::DropRow& drop = *row;
    // Entries with no count or no chance are left out. Equal items from different entries are not
    // merged; each entry gets its own icon.
    for (const data::RatedDrop& d : drop.rated)
        if (d.num > 0 && d.rate > 0) addIcon(d.id, d.num);
    for (const data::WeightedDrop& d : drop.weighted)
        if (d.num > 0 && d.weight > 0) addIcon(d.id, d.num);
    // A nested entry names another drop row. Its own count and rate only decide whether it is
    // shown; the icons and their counts come from the entries that row resolves to.
    const drop_manager& drops = drop_manager::getInstance();
    for (const auto* family : {&drop.nested, &drop.weightedNested})
        for (const data::NestedDrop& d : *family)
            if (d.num > 0 && d.rate > 0)
                for (const DropEntry& e : drops.getEquipAllDrops(d.drop)) addIcon(e.dropid, e.dropNum);
    // One step more than the icon count leaves room after the last icon: six icons give a width of
    // 770, with the sixth centre at 60 + 5 * 110 = 610.
    if (icons_ > kIconsWithoutScroll)
        drops_->setInnerContainerSize({kIconStep * static_cast<float>(icons_ + 1), kDropsHeight});
}

void DropPreviewLayer::addIcon(int itemid, int count) {
    auto icon = ItemSprite::create(itemid, count, true);
    icon->setScale(kIconScale);
    // icons_ still counts only the earlier icons here, so the first is "drop_0" at x = 60 and the
    // second "drop_1" at x = 170. It must be raised after both uses.
    icon->setPosition(kIconFirstX + kIconStep * static_cast<float>(icons_), kDropsHeight / 2);
    drops_->addChild(std::move(icon), 0, "drop_" + std::to_string(icons_));
    ++icons_;
}

void DropPreviewLayer::setButton() {
    auto* button = require<engine::Button>("button_sure");
    button->setVisible(showButton_);
    button->setTouchEnabled(showButton_);
    // A hidden button gets neither caption nor listener, which leaves the backdrop as the only way
    // out.
    if (!showButton_) return;
    // Only a passed adventure level is swept; the other cases are captioned as a fight. The
    // caption does not change what the tap does, which is up to the caller's onConfirm_.
    const bool sweep = fightType_ == data::FIGHTTYPE_ADVENTURE && passed_;
    const bool adventure = data::dungeonTab(mode_) == data::ADVENTURE_TYPE_NORMAL;
    const char* caption = !sweep ? "挑战BOSS" : adventure ? "扫 荡" : "扫荡";
    auto text = engine::Text::create(caption, kCaptionFont, kCaptionSize);
    text->enableOutline(kCaptionOutline, 2);
    text->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(std::move(text), 1, "caption");
    button->addClickEventListener([this](engine::Widget*) { exit(onConfirm_); });
}
