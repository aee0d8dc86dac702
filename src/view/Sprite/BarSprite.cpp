/*
 * Draws a fighter's hit points as two stacked bars and a number, built either from parts made here
 * or from widgets of a layout. createHpBar fills one of the two sets of references, and setFront,
 * setTrail and trailNode work with whichever set is present. setCurHp and setTotalHp redraw
 * everything at once, while runBar changes the stored value and the label at once and leaves the
 * two layers to delayed actions.
 */
#include "view/Sprite/BarSprite.h"

#include <algorithm>

#include "controller/global_func.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ActionProgress.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

namespace {

// Where both layers are filled the front hides the trail, so only the stretch between the two
// percentages shows the trail's colour.
constexpr int kFrontZ = 2;
constexpr int kTrailZ = 1;
constexpr int kLabelZ = 3;

std::unique_ptr<engine::ProgressTimer> makeBar(const std::string& frame, int side) {
    auto bar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(frame));
    bar->setType(engine::ProgressType::Bar);
    // Midpoint x 0 with a change rate along x alone pins the left end, and the filled part shrinks
    // towards it. The negative scale puts that pinned end on the right for side 1.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    if (side == 1) bar->setScaleX(-1);
    return bar;
}

}  // namespace

std::unique_ptr<BarSprite> BarSprite::createHpBar(double current, double total, engine::Widget* root,
                                                  const std::string& frontFrame, const std::string& backFrame,
                                                  int side) {
    auto bar = std::make_unique<BarSprite>();
    bar->curHp_ = current;
    bar->totalHp_ = total;
    // With a layout, the two frame names and `side` are not used.
    if (root) {
        bar->shadow_ = engine::seekWidgetByName(root, "shadow");
        bar->hpBar_ = engine::seekWidgetByName(root, "hp_bar");
        bar->hpPercent_ = engine::seekWidgetByName(root, "hp_percent");
    } else {
        bar->bar1_ = bar->addChild(makeBar(frontFrame, side), kFrontZ);
        bar->bar2_ = bar->addChild(makeBar(backFrame, side), kTrailZ);
        auto label = engine::Label::createWithTTF("", kFont, kFontSize);
        // The label is pinned by its outer edge, at x 46 for side 1 and at x -46 otherwise, so a
        // longer number grows inwards.
        if (side == 1) {
            label->setAnchorPoint({1, 0.5f});
            label->setPosition(kLabelX, 0);
        } else {
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(-kLabelX, 0);
        }
        bar->hpPercent_ = bar->addChild(std::move(label), kLabelZ);
    }
    bar->redraw();
    return bar;
}

double BarSprite::percent() const {
    // The negated test also catches a NaN total. With a total of 200, 50 hit points give 25.
    if (!(totalHp_ > 0)) return 0;
    return curHp_ * 100 / totalHp_;
}

std::string BarSprite::labelText() const {
    return global_trans_number(curHp_);
}

void BarSprite::setCurHp(double value) {
    curHp_ = value;
    redraw();
}

void BarSprite::setTotalHp(double value) {
    totalHp_ = value;
    redraw();
}

void BarSprite::runBar(double delta) {
    if (delta == 0) return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With 30 of 200 left, a delta of -50 stores 0.
    curHp_ = std::clamp(curHp_ + delta, 0.0, std::max(totalHp_, 0.0));
    const float now = static_cast<float>(percent());
    showLabel();

    // The jumps run up to 0.5 s later, so they check a NodeRef instead of keeping a bare pointer.
    // Each carries the percentage of its own call.
    engine::NodeRef<BarSprite> self(this);
    auto jump = [self, now](bool front) {
        return engine::CallFunc::create([self, now, front] {
            if (BarSprite* bar = self.get()) front ? bar->setFront(now) : bar->setTrail(now);
        });
    };
    if (engine::Node* front = bar1_ ? static_cast<engine::Node*>(bar1_.get()) : shadow_.get()) {
        front->runAction(engine::Sequence::create(engine::DelayTime::create(kFrontDelay), jump(true)));
    }
    if (engine::Node* trail = trailNode()) {
        if (delta < 0) {
            // Stopping must come first, or it would also drop the fade and the jump started below.
            // An earlier hit's waiting jump is not missed, because the new one carries the later
            // percentage.
            trail->stopAllActions();
            trail->setOpacity(kTrailFlash);
            trail->runAction(engine::FadeOut::create(kTrailFade));
        }
        trail->runAction(engine::Sequence::create(engine::DelayTime::create(kTrailDelay), jump(false)));
    }
}

void BarSprite::resetBar() {
    curHp_ = totalHp_;
    showLabel();
    for (engine::ProgressTimer* bar : {bar1_.get(), bar2_.get()}) {
        if (!bar) continue;
        // A jump still waiting from runBar would otherwise break into the refill with an old
        // percentage.
        bar->stopAllActions();
        bar->runAction(engine::ProgressTo::create(kResetSeconds, 100));
    }
    if (!bar1_) {
        setFront(100);
        setTrail(100);
    }
}

float BarSprite::frontPercent() const {
    if (bar1_) return bar1_->getPercentage();
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(shadow_.get())) return bar->getPercent();
    return 0;
}

float BarSprite::trailPercent() const {
    if (bar2_) return bar2_->getPercentage();
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(hpBar_.get())) return bar->getPercent();
    return 0;
}

void BarSprite::redraw() {
    const float now = static_cast<float>(percent());
    setFront(now);
    setTrail(now);
    showLabel();
}

// A layout widget that is not a LoadingBar is left as it is, and frontPercent then reads 0.
void BarSprite::setFront(float percent) {
    if (bar1_) bar1_->setPercentage(percent);
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(shadow_.get())) bar->setPercent(percent);
}

void BarSprite::setTrail(float percent) {
    if (bar2_) bar2_->setPercentage(percent);
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(hpBar_.get())) bar->setPercent(percent);
}

void BarSprite::showLabel() {
    if (auto* label = dynamic_cast<engine::Label*>(hpPercent_.get())) label->setString(labelText());
    if (auto* text = dynamic_cast<engine::Text*>(hpPercent_.get())) text->setString(labelText());
}

engine::Node* BarSprite::trailNode() const {
    if (bar2_) return bar2_.get();
    return hpBar_.get();
}
