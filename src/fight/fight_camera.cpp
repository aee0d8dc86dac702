/*
 * Turns the followed fighter's position into a sideways shift per frame, speedX_, and scrolls the
 * background by it. working_ arms the camera and running_ says it has started: checkCameraStatus
 * starts it once the front player passes the centre, and stop disarms it until init or reset.
 * While it runs, step calls update, which spends the shifts queued by focus before it follows
 * anyone.
 */
#include "fight/fight_camera.h"

#include <cmath>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"

namespace {

constexpr std::array<double, 3> kParallax = {1, 0.75, 0.5};

}  // namespace

void fight_camera::init(engine::Node* map, const Tiles& bg) {
    map_ = map;
    for (size_t k = 0; k < bg.size(); ++k)
        for (size_t i = 0; i < bg[k].size(); ++i) bg_[k][i] = bg[k][i];
    working_ = true;
    focusTbl_.reset();
    focusindex_.reset();
}

void fight_camera::reset() {
    speedX_ = 0;
    working_ = true;
    focusTbl_.reset();
    focusindex_.reset();
    scale(1);
}

void fight_camera::checkCameraStatus() {
    if (!working_ || running_) return;
    const auto front = fight_.getForestPlayer();
    FightCharacter* f = front ? fight_.resolve(*front) : nullptr;
    if (f && f->getForwardBound() > center_) work();
}

void fight_camera::work() {
    if (running_) return;
    running_ = true;
    startedFrame_ = fight_.frame();
}

void fight_camera::stop() {
    if (!running_) return;
    running_ = false;
    working_ = false;
    speedX_ = 0;
}

void fight_camera::focus(FighterId fighter) {
    FightCharacter* f = fight_.resolve(fighter);
    if (!f) return;
    // Splits the distance into 12 equal whole shifts: a bound at 500 is 180 past the centre, so
    // each is 15. The floor also rounds down backwards: at 300 each is -2.
    const double step = std::floor((f->getForwardBound() - center_) / kFocusFrames);
    focusTbl_ = std::deque<double>(kFocusFrames, step);
    focusindex_ = fighter;
    scale(kFocusZoom);
}

void fight_camera::unfocus(FighterId) {
    focusindex_.reset();
    scale(1);
}

void fight_camera::scale(double s) {
    zoom_ = s;
    if (engine::Node* map = map_.get())
        map->runAction(engine::EaseInOut::create(engine::ScaleTo::create(0.2, float(s)), 2));
}

void fight_camera::step(double dt) {
    if (running_ && fight_.frame() != startedFrame_) update(dt);
}

void fight_camera::update(double dt) {
    if (focusTbl_) {
        if (focusTbl_->empty()) {
            focusTbl_.reset();  // the glide's end: follow from this frame on
        } else {
            speedX_ = focusTbl_->front();
            focusTbl_->pop_front();
            move();
            return;
        }
    }
    std::optional<FighterId> followed = focusindex_ ? focusindex_ : fight_.getForestPlayer();
    FightCharacter* f = followed ? fight_.resolve(*followed) : nullptr;
    if (!f) {
        speedX_ = 0;  // nobody to follow: the map stands still instead of drifting on
        return;
    }
    const double fb = f->getForwardBound();
    const double v = f->getSpeed() * dt;
    // Outside 320..440 the shift eases towards the fighter's own walk and is also pulled by the
    // distance from the centre. From rest, with v = 4, dt = 0.02 and the bound at 470, it becomes
    // 4 * 0.2 + 150 * 0.02 * 0.2 = 1.4.
    if (fb > boundRight_ || fb < boundLeft_) {
        speedX_ += (v - speedX_) * kEase + (fb - center_) * dt * kEase;
        move();
    } else if (fb > buffer_) {
        speedX_ += (v - speedX_) * kEase;
        move();
    } else {
        speedX_ = 0;
    }
}

void fight_camera::move() {
    for (auto& set : bg_) {
        for (size_t i = 0; i < set.size(); ++i) {
            engine::Node* tile = set[i].get();
            if (!tile) continue;
            const float width = tile->getContentSize().width * std::abs(tile->getScaleX());
            float x = tile->getPositionX();
            // A tile a full width behind jumps two widths, past its twin in the other set, so the
            // layer shows no gap: at width 1000, x = -1000 becomes 1000.
            if (speedX_ > 0 && x <= -width) {
                x += 2 * width;
            } else if (speedX_ < 0 && x >= width) {
                x -= 2 * width;
            }
            tile->setPosition(x - float(speedX_ * kParallax[i]), tile->getPositionY());
        }
    }
}
