/*
 * Leads the player through lists of guide steps, one list at a time. addGuide plays a list or
 * queues it, and play builds the guide, whose init already sets up the first step, and adds it to
 * the scene. showGuide sets up each step; the touch, talk or announcement that finishes it leads
 * to advance, which shows the next step or calls end. end marks the guide done, runs its ended
 * callback and starts the next waiting list. The queue, shown_, the talk player and the hooks are
 * static, so the guides share them.
 */
#include "view/Layer/guide/CommonGuide.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "controller/guide/GuideTable.h"
#include "data/GuideTables.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "view/Layer/Widgets.h"
#include "view/Layer/guide/UnlockSystemLayer.h"
#include "view/Scene/MainScene.h"

bool CommonGuide::addGuide(int listId, std::function<void()> ended) {
    if (!data::guideSteps(listId)) {
        engine::logf("guide: there is no guide list %d; its step ends", listId);
        global_guideRun(TRIGGER_finishGuide, listId);
        return false;
    }
    // A list plays at once only if the queue is empty too; otherwise it would overtake the lists
    // already waiting.
    if (!anyPlaying() && waiting_.empty()) return play(listId, std::move(ended)) != nullptr;
    engine::logf("guide: list %d waits for the list on screen", listId);
    waiting_.push_back({listId, std::move(ended)});
    playWaiting();  // the list on screen may have gone without ending (its scene went)
    return true;
}

CommonGuide* CommonGuide::play(int listId, std::function<void()> ended) {
    // The main scene, also while a transition into it runs (the running scene is then the
    // transition, which goes away with what it holds).
    engine::Node* scene = global_basic_scene.get();
    if (!scene) scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::logf("guide: no scene to play guide list %d on", listId);
        return nullptr;
    }
    engine::logf("guide: list %d", listId);
    std::unique_ptr<CommonGuide> guide = create(listId);
    guide->ended_ = std::move(ended);
    CommonGuide* shown = scene->addChild(std::move(guide), kZOrder);
    // Clears out guides that are gone or done, so shown_ does not grow with each list played.
    std::erase_if(shown_, [](const engine::NodeRef<CommonGuide>& g) { return !g.get() || g.get()->done_; });
    if (!shown->done_) shown_.emplace_back(shown);
    return shown;
}

bool CommonGuide::anyPlaying() {
    return std::any_of(shown_.begin(), shown_.end(), [](const engine::NodeRef<CommonGuide>& g) {
        // A done guide stays in the scene until the end of the frame but no longer counts, so the
        // next list can start in that same frame. A guide without a parent does not count either.
        const CommonGuide* guide = g.get();
        return guide && !guide->done_ && guide->getParent();
    });
}

void CommonGuide::playWaiting() {
    while (!waiting_.empty() && !anyPlaying()) {
        Waiting next = std::move(waiting_.front());
        // The entry leaves the queue before it is played, because play can lead back here and
        // would otherwise find the same entry again.
        waiting_.pop_front();
        play(next.listId, std::move(next.ended));
    }
}

std::vector<int> CommonGuide::waitingLists() {
    std::vector<int> ids;
    for (const Waiting& w : waiting_) ids.push_back(w.listId);
    return ids;
}

std::unique_ptr<CommonGuide> CommonGuide::create(int listId) {
    auto guide = std::unique_ptr<CommonGuide>(new CommonGuide());
    guide->init(listId);
    return guide;
}

bool CommonGuide::init(int listId) {
    setName("CommonGuide");
    setContentSize({static_cast<float>(data::SCREEN_WIDTH), static_cast<float>(data::SCREEN_HEIGHT)});
    listId_ = listId;
    guidIndex_ = 1;
    steps_ = data::guideSteps(listId).value_or(std::vector<const data::GuideStepRow*>{});
    showGuide();
    setSwallowTouchesListenner(this);
    return true;
}

void CommonGuide::setCrossRect(std::optional<engine::Vec2> center, std::function<void()> callback,
                               float width, float height) {
    if (!center) {
        crossRect.reset();
        crossCallback = nullptr;
        center_.reset();
        return;
    }
    // The rectangle is built around its centre: centre (100, 200) with 40 by 60 starts at (80,
    // 170). A call without a centre clears the rectangle, the callback and center_ together.
    crossRect = engine::Rect{{center->x - width / 2, center->y - height / 2}, {width, height}};
    crossCallback = std::move(callback);
    center_ = center;
}

void CommonGuide::showGuide() {
    // Whatever the previous step left is cleared first, including a delay still running, so that
    // it cannot set up an old step over the new one.
    setFingerVisible(this, false);
    setCrossRect(std::nullopt, nullptr, 0, 0);
    unschedule(delay_);
    if (engine::Node* talk = currentTalk_.get()) {
        currentTalk_.reset();
        // currentTalk_ is shared by all guides, so a talk is removed only if it hangs on this one.
        // The removal is put off because this code can run inside the talk's own done callback,
        // which would otherwise lose its node while running.
        if (talk->getParent() == this) {
            engine::NodeRef<engine::Node> gone(talk);
            scheduleOnce(
                [gone](double) {
                    if (engine::Node* t = gone.get()) t->removeFromParent();
                },
                kTalkRemoveDelay);
        }
    }
    if (steps_.empty()) {
        advance();
        return;
    }
    // guidIndex_ counts from 1, the vector from 0.
    const data::GuideStepRow& step = *steps_[static_cast<size_t>(guidIndex_ - 1)];
    if (step.kind == data::GuideStepRow::Kind::Announce) {
        // The exit callback is set before the layer is made and started, so the end of the
        // animation cannot be missed. It calls advance directly, as an announcement has no finger
        // or touch spot to clear.
        UnlockSystemLayer::SetCallbackOnExit([self = engine::NodeRef<CommonGuide>(this)] {
            if (CommonGuide* guide = self.get()) guide->advance();
        });
        UnlockSystemLayer* layer = addChild(UnlockSystemLayer::create(), kAnnouncementZ);
        layer->PlayAnimation(step.systemName);
        return;
    }
    // step refers to the table row that steps_ points at, not to a local copy, so the lambda can
    // still use it after this method returns. The spot is measured only after the delay, where the
    // control is by then.
    delay_ = scheduleOnce(
        [this, &step](double) {
            if (step.kind == data::GuideStepRow::Kind::Talk) {
                addTalk(step);
                return;
            }
            std::optional<engine::Rect> spot = highlightRect(step);
            if (!spot) {
                engine::logf("guide: the highlight of list %d step %d finds no control \"%s/%s\"; it ends",
                             listId_, guidIndex_, step.screen.c_str(), step.control.c_str());
                // A highlight without a spot ends like a touched one, so the list goes on and the
                // player is not left with a screen that takes no touch.
                guideCallback();
                return;
            }
            const engine::Vec2 centre{spot->getMidX(), spot->getMidY()};
            setCrossRect(
                centre, [this] { guideCallback(); }, spot->size.width, spot->size.height);
            setFinger(this, centre);
            setFingerVisible(this, true);
        },
        step.delay);
}

engine::Node* CommonGuide::findControl(const data::GuideStepRow& step) {
    if (step.control.empty()) return nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* screen = widgets::findNode(scene, step.screen);
    engine::Node* control = widgets::findNode(screen, step.control);
    // A control counts as visible only if it and each of its ancestors are, since a hidden parent
    // hides it as well.
    for (engine::Node* n = control; n; n = n->getParent())
        if (!n->isVisible()) return nullptr;
    return control;
}

std::optional<engine::Rect> CommonGuide::highlightRect(const data::GuideStepRow& step) {
    if (engine::Node* control = findControl(step)) {
        const engine::Size size = control->getContentSize();
        // Two opposite corners are converted and then sorted, so a mirrored control still gives a
        // positive size: corners (200, 50) and (120, 90) give the origin (120, 50) and 80 by 40.
        const engine::Vec2 a = control->convertToWorldSpace({0, 0});
        const engine::Vec2 b = control->convertToWorldSpace({size.width, size.height});
        return engine::Rect{{std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
    }
    // A highlight without a control keeps its rectangle where that lies on the screen.
    if (!step.control.empty() || !step.x || !step.y || *step.x > data::SCREEN_WIDTH) return std::nullopt;
    // The row's x and y are the centre: (320, 480) with 100 by 60 starts at (270, 450). A step
    // that names a control never gets here, even when that control is not found.
    const float w = static_cast<float>(step.width), h = static_cast<float>(step.height);
    return engine::Rect{{*step.x - w / 2, *step.y - h / 2}, {w, h}};
}

void CommonGuide::addTalk(const data::GuideStepRow& step) {
    if (!talks_) {
        engine::logf("guide: no talk player for conversation %d; the step ends", step.talk);
        guideCallback();
        return;
    }
    // Taps are turned off only for a talk the lead model does not speak and whose step has an x.
    const bool tapsOff = !talks_->isModelTalk(step.talk) && step.x.has_value();
    engine::NodeRef<CommonGuide> self(this);
    engine::Node* talk = talks_->play(this, step.talk, tapsOff, [self] {
        if (CommonGuide* guide = self.get()) guide->guideCallback();
    });
    currentTalk_ = engine::NodeRef<engine::Node>(talk);
}

void CommonGuide::guideCallback() {
    setFingerVisible(this, false);
    setCrossRect(std::nullopt, nullptr, 0, 0);
    advance();
}

void CommonGuide::advance() {
    if (steps_.empty()) {
        end();
        return;
    }
    // Taken before the index moves, since runCallback below needs the step just finished and not
    // the next one.
    const data::GuideStepRow& finished = *steps_[static_cast<size_t>(guidIndex_ - 1)];
    if (guidIndex_ < static_cast<int>(steps_.size())) {
        ++guidIndex_;
        showGuide();
    } else {
        end();
    }
    // Runs after end as well; the guide is still alive then, because end removes it only at the
    // end of the frame.
    runCallback(finished);
}

void CommonGuide::end() {
    // done_ must be set before ended runs, so that a list opened from that callback does not find
    // this guide still playing. The exchange empties ended_ first, so it cannot run twice.
    done_ = true;
    removeFromParentAtFrameEnd();
    if (auto ended = std::exchange(ended_, nullptr)) ended();
    playWaiting();
}

void CommonGuide::runCallback(const data::GuideStepRow& step) {
    using Callback = data::GuideStepRow::Callback;
    switch (step.callback) {
        case Callback::Report:
            global_guideRun(TRIGGER_finishGuide, step.list);
            break;
        case Callback::BeginFight:
            // The hooks are optional, and a step whose hook is not set simply does nothing here.
            if (hooks_.beginFight) hooks_.beginFight();
            break;
        case Callback::FinishFight:
            if (hooks_.finishFight) hooks_.finishFight();
            break;
        case Callback::SeeUi:
            if (hooks_.seeUi) hooks_.seeUi();
            break;
        case Callback::None:
            break;
    }
}
