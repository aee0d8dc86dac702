#include "view/Layer/guide/CommonGuide.h"

#include "controller/guide/GuideTable.h"
#include "data/GuideTables.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "view/Layer/guide/UnlockSystemLayer.h"

bool CommonGuide::addGuide(int listId) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!data::guideSteps(listId)) {
        engine::logf("guide: there is no guide list %d; its step ends", listId);
        global_guideRun(TRIGGER_finishGuide, listId);
        return false;
    }
    if (!scene) {
        engine::logf("guide: no scene to play guide list %d on", listId);
        return false;
    }
    scene->addChild(create(listId), kZOrder);
    return true;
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
    crossRect = engine::Rect{{center->x - width / 2, center->y - height / 2}, {width, height}};
    crossCallback = std::move(callback);
    center_ = center;
}

void CommonGuide::showGuide() {
    setFingerVisible(this, false);
    setCrossRect(std::nullopt, nullptr, 0, 0);
    unschedule(delay_);
    if (engine::Node* talk = currentTalk_.get()) {
        currentTalk_.reset();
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
    const data::GuideStepRow& step = *steps_[static_cast<size_t>(guidIndex_ - 1)];
    if (step.kind == data::GuideStepRow::Kind::Announce) {
        UnlockSystemLayer::SetCallbackOnExit([self = engine::NodeRef<CommonGuide>(this)] {
            if (CommonGuide* guide = self.get()) guide->advance();
        });
        UnlockSystemLayer* layer = addChild(UnlockSystemLayer::create(), kAnnouncementZ);
        layer->PlayAnimation(step.systemName);
        return;
    }
    delay_ = scheduleOnce(
        [this, &step](double) {
            if (step.kind == data::GuideStepRow::Kind::Talk) {
                addTalk(step);
                return;
            }
            const bool placed = step.x && step.y && *step.x <= data::SCREEN_WIDTH;
            if (!placed) {
                engine::logf("guide: the highlight of list %d step %d has no place on this screen; it ends",
                             listId_, guidIndex_);
                guideCallback();
                return;
            }
            const engine::Vec2 centre{static_cast<float>(*step.x), static_cast<float>(*step.y)};
            setCrossRect(
                centre, [this] { guideCallback(); }, static_cast<float>(step.width),
                static_cast<float>(step.height));
            setFinger(this, centre);
            setFingerVisible(this, true);
        },
        step.delay);
}

void CommonGuide::addTalk(const data::GuideStepRow& step) {
    if (!talks_) {
        engine::logf("guide: no talk player for conversation %d; the step ends", step.talk);
        guideCallback();
        return;
    }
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
        removeFromParentAtFrameEnd();
        return;
    }
    const data::GuideStepRow& finished = *steps_[static_cast<size_t>(guidIndex_ - 1)];
    if (guidIndex_ < static_cast<int>(steps_.size())) {
        ++guidIndex_;
        showGuide();
    } else {
        removeFromParentAtFrameEnd();
    }
    runCallback(finished);
}

void CommonGuide::runCallback(const data::GuideStepRow& step) {
    using Callback = data::GuideStepRow::Callback;
    switch (step.callback) {
        case Callback::Report:
            global_guideRun(TRIGGER_finishGuide, step.list);
            break;
        case Callback::BeginFight:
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
