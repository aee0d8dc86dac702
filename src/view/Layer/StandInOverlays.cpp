/*
 * Builds three overlays directly in code, without a layout file. The barrage collects lines first;
 * run() then starts a repeating timer whose ticks hand one queued line each to startNext(), until
 * the queue is empty and the closing callback is due. The result panel and the chest are finished
 * when their create() returns, and each takes itself off its parent. Barrage picks and the chest's
 * place draw on the cosmetic random source.
 */
#include "view/Layer/StandInOverlays.h"

#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kFont = "fonts/new.ttf";

// A listener on `node` that claims and swallows every touch.
void takeEveryTouch(engine::Node* node) {
    engine::TouchListener listener;
    listener.swallowTouches = true;
    // Returning true claims the touch; swallowing applies to claimed touches, so both settings are
    // needed to keep it from listeners below.
    listener.onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(listener), node);
}

}  // namespace

// ============================================================ BarrageLayer

std::unique_ptr<BarrageLayer> BarrageLayer::create(bool dim) {
    auto layer = std::make_unique<BarrageLayer>();
    if (dim) {
        auto backdrop = engine::LayerColor::create({15, 15, 15, 150});
        backdrop->setName(kBackdropName);
        // Order -1 puts the backdrop beneath the lines, which startNext() adds at the default
        // order.
        takeEveryTouch(layer->addChild(std::move(backdrop), -1));
    }
    return layer;
}

void BarrageLayer::addText(const std::string& text, engine::Color3B color, bool bold, float size, int count) {
    // A count of 0 or less still queues the line once; a count of 3 queues three separate copies,
    // which are drawn independently.
    for (int i = 0; i < std::max(count, 1); ++i) {
        Line line{text, color, bold, size};
        // The copy has to come before the move below, which empties line.
        added_.push_back(line);
        queue_.push_back(std::move(line));
    }
}

void BarrageLayer::setScrollConfig(double interval, double scrollTime) {
    // run() reads the interval once, so set it before then; the scroll time is read again for each
    // line that starts.
    interval_ = interval;
    scrollTime_ = scrollTime;
}

void BarrageLayer::registerNoTextCallback(std::function<void()> callback) {
    noText_ = std::move(callback);
}

void BarrageLayer::run() {
    if (running_) return;
    running_ = true;
    // Queue the lines before run(): with an empty queue just the closing callback is scheduled,
    // and no timer starts lines added later.
    if (queue_.empty()) {
        scheduleOnce(
            [this](double) {
                if (noText_) noText_();
            },
            scrollTime_);
        return;
    }
    tick_ = schedule([this](double) { startNext(); }, interval_);
}

void BarrageLayer::startNext() {
    if (queue_.empty()) return;
    // nextInt includes its upper bound, hence size - 1; the empty check above keeps that bound
    // from becoming -1.
    const size_t pick =
        static_cast<size_t>(engine::Random::cosmetic().nextInt(0, static_cast<int64_t>(queue_.size()) - 1));
    Line line = queue_[pick];
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(pick));

    auto label = engine::Label::createWithTTF(line.text, kFont, line.size);
    label->setName(kLineName);
    label->setColor(line.color);
    const float width = label->getContentSize().width;
    const float screen = static_cast<float>(data::SCREEN_WIDTH);
    label->setPosition(screen + width / 2, nextY_);
    // Each line covers the screen width plus its own width in the same time, so longer lines move
    // faster.
    label->runAction(engine::Sequence::create(engine::MoveTo::create(scrollTime_, {-width / 2, nextY_}),
                                              engine::RemoveSelf::create()));
    addChild(std::move(label));
    ++started_;
    nextY_ -= kLineSpacing;
    // Rows run 1036, 986 and so on down to 86; the next would be 36, below the spacing of 50, so
    // the twentieth line is followed by one at the top.
    if (nextY_ < kLineSpacing) nextY_ = kTopY;

    if (queue_.empty()) {
        // Stopping the timer here keeps later ticks from scheduling the closing callback again.
        unschedule(tick_);
        scheduleOnce(
            [this](double) {
                if (noText_) noText_();
            },
            scrollTime_);
    }
}

// ============================================================ FightResultLayer

std::unique_ptr<FightResultLayer> FightResultLayer::create(Report report) {
    auto layer = std::make_unique<FightResultLayer>();
    layer->report_ = std::move(report);
    auto button = engine::Button::create();
    button->setName(kConfirmName);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({200, 80});
    button->setPosition(320, 300);
    button->setTitleText("确定");
    FightResultLayer* self = layer.get();
    button->addClickEventListener([self](engine::Widget* sender) {
        // Removal waits for the end of the frame, so a second tap could otherwise run the callback
        // twice.
        sender->setTouchEnabled(false);  // acts once
        if (self->report_.callback) self->report_.callback();
        self->removeFromParentAtFrameEnd();
    });
    layer->confirm_ = layer->addChild(std::move(button));
    takeEveryTouch(layer.get());
    return layer;
}

// ============================================================ ChestLayer

std::unique_ptr<ChestLayer> ChestLayer::create() {
    auto layer = std::make_unique<ChestLayer>();
    auto chest = engine::Button::create();
    chest->setName(kChestName);
    chest->ignoreContentAdaptWithSize(false);
    chest->setContentSize({100, 100});
    chest->setPosition(static_cast<float>(engine::Random::cosmetic().nextInt(270, 370)), 368);
    ChestLayer* self = layer.get();
    chest->addClickEventListener([self](engine::Widget* sender) {
        sender->setTouchEnabled(false);
        self->removeFromParentAtFrameEnd();
    });
    layer->addChild(std::move(chest));
    // The countdown runs on the layer itself, so it takes the chest along; a tap before 14 s
    // removes the layer first.
    layer->runAction(
        engine::Sequence::create(engine::DelayTime::create(kLifeSeconds), engine::RemoveSelf::create()));
    return layer;
}
