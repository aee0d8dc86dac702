/*
 * Runs a stream of labels across the screen from a queue of texts. Queued texts wait in texts_;
 * the per-frame update takes one at random, pairs it with a free label from textpool_ and hands
 * both to launch, whose action returns the label to the pool when it has left the screen. The pool
 * is filled only by setScrollConfig, so until that has been called texts stay queued even though
 * run has started the timer.
 */
#include "view/Layer/BarrageLayer.h"

#include <cmath>

#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Time.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/ui/Layout.h"

std::unique_ptr<BarrageLayer> BarrageLayer::create(bool withCover) {
    auto layer = std::make_unique<BarrageLayer>();
    if (withCover) {
        auto cover = engine::Layout::create();
        cover->setName(kBackdropName);
        cover->setContentSize({float(data::SCREEN_WIDTH), float(data::SCREEN_HEIGHT)});
        cover->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
        cover->setBackGroundColor({15, 15, 15});
        cover->setBackGroundColorOpacity(150);
        cover->setTouchEnabled(true);
        cover->setSwallowTouches(true);
        layer->addChild(std::move(cover), -1);
    }
    return layer;
}

// The copy into added_ comes first, because the second push moves the line away.
void BarrageLayer::queue(Line line) {
    added_.push_back(line);
    texts_.push_back(std::move(line));
}

void BarrageLayer::addText(const std::string& text, engine::Color3B color, bool bold, float size, int count) {
    for (int i = 0; i < std::max(count, 1); ++i) {
        const float x = static_cast<float>(
            engine::Random::cosmetic().nextInt(data::SCREEN_WIDTH, data::SCREEN_WIDTH + 100));
        queue(Line{text, color, bold, size, x});
    }
}

void BarrageLayer::setText(const std::vector<Entry>& entries) {
    for (const Entry& e : entries)
        for (int i = 0; i < std::max(e.count, 1); ++i) queue(e.line);
}

void BarrageLayer::setScrollConfig(double delay, double scroll) {
    delayTime_ = delay;
    scrollTime_ = scroll;
    if (!(delay > 0)) return;
    // As many labels as can be on their way at once: a scroll of 4 s with a launch every 0.08 s
    // needs 50. The small subtraction keeps a quotient that rounding left just above a whole
    // number from adding one more label.
    const int count = static_cast<int>(std::ceil(scroll / delay - 1e-9));
    for (int i = 0; i < count; ++i) {
        auto label = engine::Label::createWithTTF("", kFont, kBaseSize);
        label->setName(kLineName);
        label->setAnchorPoint({0, 0.5f});
        label->setVisible(false);
        engine::Label* shown = addChild(std::move(label));
        labels_.emplace_back(shown);
        textpool_.emplace_back(shown);
    }
}

void BarrageLayer::registerNoTextCallback(std::function<void()> callback) {
    // Registering again replaces the old callback and arms the new one. Its delay starts at 0 and
    // only a launch made after this call raises it to the scroll time.
    noText_ = NoText{std::move(callback), false, 0};
}

void BarrageLayer::run() {
    if (running_) return;
    running_ = true;
    tick_ = schedule([this](double dt) { update(dt); }, 0);
}

void BarrageLayer::update(double dt) {
    delayTimeCount_ += dt;
    const int64_t passes = engine::stepsReached(delayTimeCount_, delayTime_);
    if (passes == 0) return;
    for (int64_t i = 0; i < passes; ++i) {
        if (!texts_.empty()) {
            if (textpool_.empty()) continue;  // every label is on its way: the text waits
            size_t pick = 0;
            if (texts_.size() > 1)
                pick = size_t(engine::Random::cosmetic().nextInt(0, int64_t(texts_.size()) - 1));
            Line line = std::move(texts_[pick]);
            texts_.erase(texts_.begin() + std::ptrdiff_t(pick));
            engine::Label* label = textpool_.back().get();
            textpool_.pop_back();
            if (label) launch(std::move(line), label);
            // Each launch renews the delay, so the callback waits until the last text has crossed.
            if (noText_) noText_->delay = scrollTime_;
        } else if (noText_ && !noText_->called) {
            noText_->called = true;
            // Works on a copy, so a callback that registers a new one does not destroy the
            // function that is running.
            auto callback = noText_->callback;
            if (noText_->delay > 0) {
                scheduleOnce(
                    [callback](double) {
                        if (callback) callback();
                    },
                    noText_->delay);
            } else if (callback) {
                callback();
            }
        }
    }
    delayTimeCount_ = 0;  // the remainder is dropped: a slow frame never catches up
}

void BarrageLayer::launch(Line line, engine::Label* label) {
    float y = data::SCREEN_HEIGHT - (kTopMargin + (lines_ - 1) * kLineSpacing);
    if (y < kLowestLine) {
        lines_ = 1;
        y = data::SCREEN_HEIGHT - kTopMargin;
    }
    ++lines_;
    ++launched_;
    label->setString(line.text);
    label->setPosition(line.posx, y);
    label->setColor(line.color);
    label->setScale(line.size / kBaseSize);
    label->setVisible(true);
    // The anchor is the label's left edge, so the path must also cover the text's width. From x =
    // 740 a text 100 wide at scale 1 moves 1040 and ends at -300, wholly off screen.
    const float distance = data::SCREEN_WIDTH + 200 + 2 * label->getContentSize().width;
    engine::NodeRef<engine::Label> ref(label);
    label->runAction(engine::Sequence::create(engine::MoveBy::create(scrollTime_, {-distance, 0}),
                                              engine::Hide::create(), engine::CallFunc::create([this, ref] {
                                                  if (ref) textpool_.push_back(ref);
                                              })));
}
