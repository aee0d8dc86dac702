/*
 * Holds the parts of the job board that need no board object: the order of jobs, the filling of a
 * row, the reward icon, the opening of the member picker and the contents of the awards pop-up.
 * What a tap should do comes in as callbacks, so nothing here sends a request. A working row
 * counts down by itself once filled. The picker and the team pop-up take turns on the running
 * scene, and the pop-up is found there by its name.
 */
#include "view/Layer/JobRows.h"

#include <algorithm>

#include "data/HelpGirlTables.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "view/Layer/Widgets.h"
#include "view/Sprite/ItemSprite.h"

using widgets::find;
using widgets::setText;

namespace {

constexpr const char* kWorkingFrame = "public/public/mode_fight_on.png";
constexpr const char* kDoneFrame = "public/public/mode_fight.png";
constexpr const char* kCollectFrame = "public/public/UI_public_button_2_on.png";
// Must equal JobBoardLayer::kTeamPopupName, or the picker would not find the pop-up to hide and
// show again.
constexpr const char* kJobTeamPopup = "addgirl";

// 3725 seconds give "01:02:05". Hours are not wrapped at 24, so 90000 seconds give "25:00:00".
std::string clockText(int seconds) {
    return engine::formatf("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace

// Sorts a copy and leaves the caller's list as it was. A status that is neither free nor working
// ranks as finished, just as fillJobRow() treats it. The stable sort keeps jobs of equal rank and
// id in the order they came.
std::vector<job_record> jobBoardOrder(const std::vector<job_record>& list) {
    const auto rank = [](int status) { return status == JOB_FREE ? 2 : status == JOB_WORKING ? 1 : 0; };
    std::vector<job_record> jobs = list;
    std::stable_sort(jobs.begin(), jobs.end(), [&](const job_record& a, const job_record& b) {
        if (rank(a.status) != rank(b.status)) return rank(a.status) < rank(b.status);
        return a.id < b.id;
    });
    return jobs;
}

// The task's time is in hours: 2 becomes 7200 seconds and then 120 minutes. A fraction of a minute
// is cut off.
int jobMinutes(const data::AdventureTaskRow& task) {
    return static_cast<int>(3600 * task.time / 60);
}

// Shows only the first rated drop of the task. If the holder, the drop row, its rated list or the
// icon is missing, the holder is left without icon and tap handler. `centred` suits holders of
// differing size; otherwise the icon sits at a fixed 48, 48.
void putJobRewardIcon(engine::Widget* holder, const data::AdventureTaskRow& task, bool centred,
                      const std::function<void(int itemid)>& itemPopup) {
    const data::DropRow* drop = holder ? data::drop_data().find(task.drop) : nullptr;
    if (!drop || drop->rated.empty()) return;
    const data::RatedDrop reward = drop->rated.front();
    auto icon = ItemSprite::create(reward.id, reward.num);
    if (!icon) return;
    if (centred)
        icon->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    else
        icon->setPosition(48, 48);
    holder->addChild(std::move(icon), 1, "reward_icon");
    holder->setTouchEnabled(true);
    const int item = reward.id;
    holder->addClickEventListener([item, itemPopup](engine::Widget*) {
        if (itemPopup) itemPopup(item);
    });
}

// Expects a fresh clone of the row template: the free state sets only the time text and relies on
// the template for frame and button label. Name and level are written first; if one of the four
// widgets below is missing, the row gets neither a state nor an action.
void fillJobRow(engine::Widget* row, const job_record& job, const data::AdventureTaskRow& task,
                const JobRowActions& actions) {
    setText(row, "title/label", task.name);
    setText(row, "level/num", std::to_string(task.level));
    auto* timeBg = find<engine::ImageView>(row, "timeleft_bg");
    auto* timeLabel = find<engine::Text>(row, "timeleft_bg/label");
    auto* button = find<engine::Button>(row, "button_gainawards");
    auto* buttonLabel = find<engine::Text>(row, "button_gainawards/label");
    if (!timeBg || !timeLabel || !button || !buttonLabel) return;
    // Keeps its own copy of the action, because `actions` is gone by the time of a tap; an empty
    // action makes the tap do nothing.
    const auto on = [button](const std::function<void()>& action) {
        button->addClickEventListener([action](engine::Widget*) {
            if (action) action();
        });
    };
    if (job.status == JOB_FREE) {
        timeLabel->setString(std::to_string(jobMinutes(task)) + " min");
        on(actions.setUp);
    } else if (job.status == JOB_WORKING) {
        timeBg->loadTexture(kWorkingFrame, engine::ImageSource::Frame);
        timeLabel->setString(clockText(job.time));
        // The count is held through a shared pointer because a lambda that is not mutable cannot
        // change a captured int.
        auto left = std::make_shared<int>(job.time);
        engine::NodeRef<engine::ImageView> bg(timeBg);
        engine::NodeRef<engine::Text> label(timeLabel);
        // Bound to the row's time box: it ends with the row.
        timeBg->schedule(
            [left, bg, label](double) {
                // Stops at zero, so the finished look is set once. With 2 seconds left the first
                // tick writes "00:00:01" and the second swaps frame and text. Only the time box
                // changes here; the button keeps its quick-finish action until the row is rebuilt.
                if (*left <= 0) return;
                *left -= 1;
                if (*left > 0) {
                    if (label) label->setString(clockText(*left));
                    return;
                }
                if (bg) bg->loadTexture(kDoneFrame, engine::ImageSource::Frame);
                if (label) label->setString("打工归来");
            },
            1.0);
        buttonLabel->setString("加速打工");
        on(actions.quickFinish);
    } else {
        timeBg->loadTexture(kDoneFrame, engine::ImageSource::Frame);
        timeLabel->setString("任务完成");
        buttonLabel->setString("打工归来");
        button->loadTextureNormal(kCollectFrame, engine::ImageSource::Frame);
        // Pulses the button to draw the eye: 1.5 s down to opacity 90, 0.9 s back to 255, without
        // end.
        button->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(1.5, 90), engine::FadeTo::create(0.9, 255))));
        on(actions.collect);
    }
}

// Hides the team pop-up while the picker is open and shows it again on closing, so the members
// chosen so far stay on it. The returned pointer is not owned, as the scene holds the picker; null
// means that no scene was running and nothing was opened.
AssistChooseLayer* openJobTeamPicker(int slot, std::shared_ptr<JobTeam> team, const job_slot_info& info,
                                     int level) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    std::unique_ptr<AssistChooseLayer> picker =
        UpdateList("addgirl", slot, std::move(team), level, info.attrtbl, info.classtbl);
    // Taken before the picker is moved into the scene, since the unique_ptr is empty afterwards.
    AssistChooseLayer* raw = picker.get();
    engine::NodeRef<AssistChooseLayer> ref(raw);
    // Serves both the background and the return button. Scene and pop-up are looked up at the tap
    // rather than kept, as either may have changed meanwhile. The NodeRef makes a call after the
    // picker has gone harmless to it.
    const auto close = [ref](engine::Widget*) {
        if (engine::Scene* s = engine::Director::getInstance()->getRunningScene())
            widgets::show(s->getChildByName(kJobTeamPopup), true);
        if (AssistChooseLayer* p = ref.get()) {
            p->grid().clearHighlight();
            p->removeFromParentAtFrameEnd();
        }
    };
    if (engine::Widget* root = raw->root()) root->addClickEventListener(close);
    raw->returnButton()->addClickEventListener(close);
    scene->addChild(std::move(picker), 999);
    widgets::show(scene->getChildByName(kJobTeamPopup), false);
    return raw;
}

// Turns an awards answer into pop-up contents. The entries of `helpgirls` are keys into the level
// table; one without a row counts as 0 experience, so `gains` keeps one entry per helper in the
// same order. An unknown task gives a time of 0 in the text.
std::shared_ptr<PopParams> jobAwardParams(const job_awards& awards, int taskId) {
    const data::AdventureTaskRow* task = data::adventure_task_data().find(taskId);
    std::vector<int> gains;
    for (int level : awards.helpgirls) {
        const data::HelpGirlLevelRow* row = data::HelpGirl_level_data().find(level);
        gains.push_back(row ? row->gainexp : 0);
    }
    auto params = std::make_shared<PopParams>();
    for (const assist_drop& d : awards.items)
        params->items.push_back(PopDrop{d.dropid, d.dropNum, std::nullopt});
    params->description = data::jobFinishedNotice(gains, task ? task->time : 0);
    return params;
}
