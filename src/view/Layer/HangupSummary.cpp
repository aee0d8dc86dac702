/*
 * Turns an idle report into a barrage of text lines and then a result panel, both added to the
 * caller's scene. show() queues one line per fight for the coins and one per item unit, and counts
 * the items by bag type for the panel as it goes. The step to the panel is a single closure,
 * handed both to the statistics button and to the barrage's no-text callback. The nodes are
 * reached through references that are checked before use, because the scene may drop them before
 * the closure runs. The barrage is started last, once its texts, scroll settings and callback are
 * in place.
 */
#include "view/Layer/HangupSummary.h"

#include <cmath>
#include <map>
#include <memory>

#include "controller/global_func.h"
#include "controller/parse_server.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "view/Layer/BarrageLayer.h"
#include "view/Layer/FightResultLayer.h"

namespace hangup_summary {

namespace {

constexpr float kButtonWidth = 300, kButtonHeight = 88;
constexpr engine::Vec2 kButtonAt{320, 50};
constexpr const char* kButtonOn = "public/public/UI_public_button_2_on.png";
constexpr const char* kButtonOff = "public/public/UI_public_button_2.png";
constexpr const char* kCaptionFont = "fonts/new.ttf";
constexpr float kCaptionSize = 25;
constexpr float kGoldSize = 28;
constexpr float kRareSize = 36;  // an item of quality above 1
constexpr float kItemSize = 28;
constexpr double kFirstLaunchWait = 9999;  // seconds: no launch until the scroll is configured

engine::Color3B colourOf(int quality) {
    // A quality without a row in the colour table falls back to white, so an unlisted quality
    // still gets a readable line.
    auto it = data::EQUIP_COLOR_TBL.find(quality);
    if (it == data::EQUIP_COLOR_TBL.end()) return engine::Color3B::white();
    return {uint8_t(it->second.r), uint8_t(it->second.g), uint8_t(it->second.b)};
}

std::unique_ptr<engine::Button> statisticsButton(Kind kind) {
    auto button = engine::Button::create(kButtonOn, kButtonOn, kButtonOff, engine::ImageSource::Frame);
    button->setName(kButtonName);
    button->setScale9Enabled(true);
    button->setCapInsets({40, 0, 2, 2});
    button->setContentSize({kButtonWidth, kButtonHeight});
    button->setPosition(kButtonAt);
    button->setCascadeOpacityEnabled(true);
    // The button starts fully transparent so that FadeIn has something to raise; cascading opacity
    // makes the caption fade together with it.
    button->setOpacity(0);
    auto caption =
        engine::Label::createWithTTF(kind == Kind::Offline ? kOfflineCaption : kQuickCaption, kCaptionFont,
                                     kCaptionSize);
    caption->setName(kCaptionName);
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setPosition(kButtonWidth / 2, kButtonHeight * 0.6f);
    button->addChild(std::move(caption));
    if (kind == Kind::Offline) {
        // Opacity alone would leave an invisible button in place, so the offline one is also
        // hidden until Show runs after the delay.
        button->setVisible(false);
        button->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::Show::create(),
                                                   engine::FadeIn::create(0.5)));
    } else {
        button->runAction(engine::FadeIn::create(1));
    }
    return button;
}

}  // namespace

void show(engine::Node* scene, const idle_report& report, Kind kind, std::function<void()> closed) {
    if (!scene) return;
    BarrageLayer* barrage = scene->addChild(BarrageLayer::create(true), kBarrageZ, kBarrageName);
    barrage->setDelayTime(kFirstLaunchWait);
    engine::Button* button = scene->addChild(statisticsButton(kind), kReportZ);

    if (report.fightcount > 0) {
        // The guard above keeps the division from meeting zero fights. Rounding down can lose a
        // few coins in the lines: 1000 gold over 3 fights gives three lines of 333, while the
        // panel still gets the full 1000.
        const double perFight = std::floor(double(report.gold) / report.fightcount);
        barrage->addText(global_trans_number(perFight) + "金币", engine::Color3B::white(), false, kGoldSize,
                         report.fightcount);
    }
    std::map<int, int64_t> itemcount;
    for (const drop_entry& drop : report.items) {
        const data::ItemRow* item = data::item_data().find(drop.dropid);
        // A drop with an unknown id or no positive count is left out of both the barrage and the
        // panel's counts, so the two agree.
        if (!item || drop.dropNum <= 0) continue;
        barrage->addText(item->name + "*1", colourOf(item->equip_quality), false,
                         item->equip_quality > 1 ? kRareSize : kItemSize, drop.dropNum);
        // The panel counts by bag type, not by item: 3 of one item and 2 of another with the same
        // type add up to 5.
        itemcount[item->bag_item_type] += drop.dropNum;
    }

    engine::NodeRef<engine::Node> sceneRef(scene), buttonRef(button), barrageRef(barrage);
    FightResultLayer::Report panel{kind == Kind::Offline ? report.offlinetime : int64_t(kQuickSeconds),
                                   report.fightcount,
                                   report.diecount,
                                   report.exp,
                                   report.gold,
                                   std::move(itemcount),
                                   nullptr};
    // Acts only while the statistics button is still there: the first of the tap and the run-dry wins.
    auto closing = [sceneRef, buttonRef, barrageRef, panel, closed]() mutable {
        engine::Node* b = buttonRef.get();
        engine::Node* s = sceneRef.get();
        if (!b || !s) return;
        // Removing the button is also what marks the summary as closed: both copies of this
        // closure refer to the same button, so the later one stops at the check above.
        b->removeFromParent();
        panel.callback = [barrageRef, closed] {
            // The barrage may already be gone when the panel is confirmed; `closed` runs in either
            // case.
            if (engine::Node* layer = barrageRef.get()) layer->removeFromParentAtFrameEnd();
            if (closed) closed();
        };
        s->addChild(FightResultLayer::create(panel), kReportZ, kResultName);
    };
    button->addTouchEventListener([closing](engine::Widget*, engine::TouchEventType type) mutable {
        if (type == engine::TouchEventType::Ended) closing();
    });
    barrage->setScrollConfig(kLineInterval, kLineScrollSeconds);
    barrage->registerNoTextCallback(closing);
    barrage->run();
}

}  // namespace hangup_summary
