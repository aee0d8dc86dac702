/*
 * Shows the player's tasks in three tabs and runs the claim of a finished one. Opening the screen
 * cuts the row and cell templates out of the layout and requests each tab's tasks. An answer is
 * stored by updateTaskData, which also sets the tab's red dot; updateListView then empties the
 * list and starts a timer that has feedNextRow build the rows one by one. A successful claim in
 * confirmAwards reloads the current tab through the same two steps. The claim lock and the dots
 * are file-level variables, so the static queries need no instance.
 */
#include "view/Layer/TaskLayer.h"

#include <algorithm>
#include <map>
#include <utility>

#include "controller/alert_manager.h"
#include "controller/drop_manager.h"
#include "controller/global_func.h"
#include "controller/task_manager.h"
#include "data/ImageTable.h"
#include "data/PlayerServiceTables.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "view/Sprite/ItemSprite.h"

namespace {

// Program-wide, reset at each opening.
bool claimFlag = false;
std::array<bool, 3> redDotFlags{};

struct TabLook {
    int kind;
    const char* button;
    const char* plain;
    const char* selected;
};
constexpr TabLook kTabs[] = {
    {data::TASK_TYPE_NORMAL, "button_common", "TaskLayer/tongyong.png", "TaskLayer/tongyong_on.png"},
    {data::TASK_TYPE_DAILY, "button_daily", "TaskLayer/richang.png", "TaskLayer/richang_on.png"},
    {data::TASK_TYPE_ACHIEVE, "button_achieve", "TaskLayer/achieve.png", "TaskLayer/achieve_on.png"},
};

// Clamping keeps the index within the three slots, but kind 7 would land on slot 2 like kind 3, so
// callers check the kind with isKind or tab first.
size_t slotOf(int kind) {
    return static_cast<size_t>(std::clamp(kind, 1, 3) - 1);
}

bool isKind(int kind) {
    return kind >= data::TASK_TYPE_NORMAL && kind <= data::TASK_TYPE_ACHIEVE;
}

engine::Text* textIn(engine::Widget* row, const char* name) {
    return dynamic_cast<engine::Text*>(row->seekWidgetByName(name));
}

void show(engine::Widget* row, const char* name, bool on) {
    if (engine::Widget* w = row->seekWidgetByName(name)) w->setVisible(on);
}

}  // namespace

std::unique_ptr<TaskLayer> TaskLayer::create(int kind) {
    return std::make_unique<TaskLayer>(kind);
}

bool TaskLayer::claimRunning() {
    return claimFlag;
}

bool TaskLayer::redDot(int kind) {
    return isKind(kind) && redDotFlags[slotOf(kind)];
}

// A kind without a tab opens the common one. The shared flags are reset before the requests go
// out, because the answers write the dots.
TaskLayer::TaskLayer(int kind)
    : Screen("TaskLayer", kLayout), openingKind_(isKind(kind) ? kind : data::TASK_TYPE_NORMAL) {
    claimFlag = false;
    redDotFlags = {};
    list_ = require<engine::ScrollView>("listview_task");
    // The sample row is copied and then taken out, so it never shows as a row of its own. Without
    // it, blank layouts are fed instead.
    if (engine::Widget* row = list_->seekWidgetByName("label_exp")) {
        rowTemplate_ = row->clone();
        row->removeFromParent();
    } else {
        engine::logf("TaskLayer: %s has no row template \"label_exp\"", kLayout);
        rowTemplate_ = engine::Layout::create();
    }
    // The cell is cut out of the row template, so each row cloned later starts without the sample
    // reward.
    if (engine::Widget* cell = rowTemplate_->seekWidgetByName("award_exp")) {
        cellTemplate_ = cell->clone();
        cell->removeFromParent();
    } else {
        cellTemplate_ = engine::Layout::create();
    }
    for (const TabLook& look : kTabs) {
        const int k = look.kind;
        onClick(require<engine::Button>(look.button), [this, k](engine::Widget*) {
            // A tab opens only once its answer has come. It stays shut during a claim, because the
            // claim's answer reloads whichever tab is current at that moment.
            if (claimFlag || k == curType_ || !hasArrived(k)) return;
            updateListView(k);
        });
    }
    for (const TabLook& look : kTabs) requestTab(look.kind, look.kind == openingKind_);
}

TaskLayer::Tab* TaskLayer::tab(int kind) {
    return isKind(kind) ? &tabs_[slotOf(kind)] : nullptr;
}

bool TaskLayer::hasArrived(int kind) const {
    return isKind(kind) && tabs_[slotOf(kind)].arrived;
}

engine::Button* TaskLayer::tabButton(int kind) {
    for (const TabLook& look : kTabs)
        if (look.kind == kind) return require<engine::Button>(look.button);
    return nullptr;
}

void TaskLayer::requestTab(int kind, bool show) {
    task_manager::getInstance().getTasks(
        kind, this,
        [this, kind, show](const std::vector<proto::task_entry>& tasks,
                           const std::vector<int64_t>& finished) {
            // Kinds 1 and 2 keep no claimed list; only the achievements show theirs.
            updateTaskData(tasks, kind, kind == data::TASK_TYPE_ACHIEVE ? finished : std::vector<int64_t>{});
            if (Tab* t = tab(kind)) t->arrived = true;
            if (show) updateListView(kind);
        });
}

// Replaces the stored list and the dot of one kind but draws nothing; updateListView must follow
// if the tab is to show the change.
void TaskLayer::updateTaskData(std::vector<proto::task_entry> tasks, int kind,
                               std::vector<int64_t> finished) {
    Tab* t = tab(kind);
    if (!t) return;
    std::vector<std::pair<int, int>> keys;
    std::map<int, proto::task_entry> byId;
    for (const proto::task_entry& task : tasks) {
        // The sort key is held within 0 to 100, so 250 and 100 rank alike. That agrees with
        // isComplete, which tests the raw percent against 100.
        keys.emplace_back(static_cast<int>(task.taskid),
                          static_cast<int>(std::clamp<int64_t>(task.percent, 0, 100)));
        byId[static_cast<int>(task.taskid)] = task;
    }
    t->tasks.clear();
    for (int id : data::taskListOrder(keys)) t->tasks.push_back(byId[id]);
    std::sort(finished.begin(), finished.end());
    t->finished = std::move(finished);

    // The first entry is enough to decide the dot, because complete tasks are sorted to the front.
    // An empty list gives none.
    const bool dot = !t->tasks.empty() && isComplete(t->tasks.front());
    redDotFlags[slotOf(kind)] = dot;
    alert_manager::add_redDot(tabButton(kind), dot, data::TASKBUTTON);
}

void TaskLayer::updateListView(int kind) {
    Tab* t = tab(kind);
    if (!t) return;
    curType_ = kind;
    feeding_.cancel();
    list_->removeAllChildren();
    // The feed works on copies, so storing a new answer while rows are still being built cannot
    // shift its indexes or its row count.
    feedTasks_ = t->tasks;
    feedClaimed_ = kind == data::TASK_TYPE_ACHIEVE ? t->finished : std::vector<int64_t>{};
    fed_ = 0;
    const size_t rows = feedTasks_.size() + feedClaimed_.size();
    // The content is never lower than the view: 3 rows need 420 and get 889, 10 rows get 1400. It
    // is fixed before feeding, since row positions are counted down from it.
    feedHeight_ = std::max(kListHeight, kRowPitch * static_cast<float>(rows));
    list_->setInnerContainerSize({kListWidth, feedHeight_});
    list_->jumpToTop();
    if (rows > 0) feeding_ = schedule([this](double) { feedNextRow(); }, 0);
    showTabPictures();
}

// Builds one row per timer call. fed_ runs through the open tasks and on into the claimed ids:
// with 4 open tasks, a fed_ of 5 picks claimed id 1, counted from 0.
void TaskLayer::feedNextRow() {
    const size_t total = feedTasks_.size() + feedClaimed_.size();
    if (fed_ >= total) {
        feeding_.cancel();
        return;
    }
    std::unique_ptr<engine::Widget> row = rowTemplate_->clone();
    row->setVisible(true);
    // Rows go downwards from the top edge: at a height of 889 the first three get y 820, 680 and
    // 540.
    row->setPosition(312, feedHeight_ - 69 - kRowPitch * static_cast<float>(fed_));
    if (fed_ < feedTasks_.size()) {
        row->setName("task_" + std::to_string(feedTasks_[fed_].taskid));
        fillTaskRow(row.get(), feedTasks_[fed_]);
    } else {
        const int64_t id = feedClaimed_[fed_ - feedTasks_.size()];
        row->setName("task_" + std::to_string(id));
        fillClaimedRow(row.get(), id);
    }
    row->setOpacity(0);
    row->runAction(engine::FadeIn::create(0.1));
    list_->addChild(std::move(row));
    if (++fed_ >= total) feeding_.cancel();
}

// Fills what open and claimed rows share. It hides "done", so fillClaimedRow must show that mark
// after this call, not before.
void TaskLayer::fillCommon(engine::Widget* row, int64_t taskid) {
    const data::TaskRow* task = data::task_data().find(static_cast<int>(taskid));
    if (!task) return;
    if (const data::ImageRow* image = data::image_data().tryFind(task->icon)) {
        if (auto* icon = dynamic_cast<engine::ImageView*>(row->seekWidgetByName("task_icon"))) {
            icon->loadTexture(image->filePath);
            registerTexture({image->filePath});
        }
    }
    if (engine::Text* name = textIn(row, "name")) name->setString(task->name);
    if (engine::Text* des = textIn(row, "des")) des->setString(task->task_des);
    show(row, "done", false);
    fillRewards(row, task->drop);
}

void TaskLayer::fillTaskRow(engine::Widget* row, const proto::task_entry& task) {
    fillCommon(row, task.taskid);
    const bool complete = isComplete(task);
    show(row, "complete_percent", !complete);
    if (engine::Text* progress = textIn(row, "complete_percent"))
        progress->setString(std::to_string(task.finished) + "/" + std::to_string(task.need));
    auto* button = dynamic_cast<engine::Button*>(row->seekWidgetByName("button_getAwards"));
    if (!button) return;
    button->setVisible(complete);
    const int64_t id = task.taskid;
    // The id is captured by value because the entry belongs to feedTasks_, which the next build of
    // the list replaces.
    if (complete) onClick(button, [this, id, button](engine::Widget*) { confirmAwards(id, button); });
}

void TaskLayer::fillClaimedRow(engine::Widget* row, int64_t taskid) {
    fillCommon(row, taskid);
    show(row, "complete_percent", false);
    show(row, "button_getAwards", false);
    show(row, "done", true);
}

// Equipment comes first, then gold, then diamonds; a gold or diamond amount of zero adds no cell.
void TaskLayer::fillRewards(engine::Widget* row, int drop) {
    auto* strip = dynamic_cast<engine::ListView*>(row->seekWidgetByName("listview_rewards"));
    if (!strip) return;
    strip->setTouchEnabled(false);
    strip->setClippingEnabled(false);
    strip->removeAllItems();
    const DropMsg roll = drop_manager::getInstance().getDropMsg(drop);
    const auto cell = [&](std::unique_ptr<engine::Node> picture, const std::string& count) {
        std::unique_ptr<engine::Widget> c = cellTemplate_->clone();
        c->setVisible(true);
        if (engine::Widget* icon = c->seekWidgetByName("icon")) {
            // The picture takes over the placeholder's position and shown width: a placeholder 100
            // wide at scale 0.5 and a picture 200 wide give 50 / 200 = 0.25. A zero width leaves
            // the scale alone.
            const float width = icon->getContentSize().width * icon->getScaleX();
            const float own = picture->getContentSize().width;
            if (own > 0 && width > 0) picture->setScale(width / own);
            picture->setPosition(icon->getPosition());
            icon->setVisible(false);
        }
        c->addChild(std::move(picture));
        if (engine::Text* label = textIn(c.get(), "count")) label->setString("x " + count);
        strip->pushBackCustomItem(std::move(c));
    };
    for (const DropEntry& e : roll.equips) cell(ItemSprite::create(e.dropid), std::to_string(e.dropNum));
    if (roll.gold)
        cell(engine::Sprite::createWithSpriteFrameName(data::IMAGE_GOLD), global_trans_number(roll.gold));
    if (roll.diamond)
        cell(engine::Sprite::createWithSpriteFrameName(data::IMAGE_DIAMOND),
             global_trans_number(roll.diamond));
}

// claimFlag lets one claim run at a time across the program. The dimmed button covers the gap
// after a successful answer, when the flag is already down but the old row stays on screen until
// the reload arrives.
void TaskLayer::confirmAwards(int64_t taskid, engine::Button* button) {
    if (claimFlag || !button->isBright()) return;
    button->setBright(false);
    claimFlag = true;
    // The row may be gone by the time the answer comes, so the callbacks hold a weak reference and
    // test it before use.
    engine::NodeRef<engine::Button> sender(button);
    task_manager::getInstance().getTaskReward(
        taskid, this,
        [this, sender](int result, const proto::get_task_reward::Answer&) {
            claimFlag = false;
            if (result != 1) {
                if (engine::Button* b = sender.get()) b->setBright(true);
                return;
            }
            // Read once, so the reload stores and shows the same kind even if the player changes
            // tabs before it arrives.
            const int kind = curType_;
            task_manager::getInstance().getTasks(
                kind, this,
                [this, kind](const std::vector<proto::task_entry>& tasks,
                             const std::vector<int64_t>& finished) {
                    updateTaskData(tasks, kind,
                                   kind == data::TASK_TYPE_ACHIEVE ? finished : std::vector<int64_t>{});
                    updateListView(kind);
                });
        },
        // Unanswered: the lock goes and the button can claim again.
        [sender] {
            claimFlag = false;
            if (engine::Button* b = sender.get()) b->setBright(true);
        });
}

void TaskLayer::showTabPictures() {
    for (const TabLook& look : kTabs) {
        engine::Button* b = tabButton(look.kind);
        const bool selected = look.kind == curType_;
        b->loadTextureNormal(selected ? look.selected : look.plain, engine::ImageSource::Frame);
        b->loadTexturePressed(selected ? look.selected : look.plain, engine::ImageSource::Frame);
        b->loadTextureDisabled(look.plain, engine::ImageSource::Frame);
    }
}

// The task alert is switched off only when no tab has a dot. With a dot left nothing is sent, and
// the alert stays as it was.
void TaskLayer::onScreenExit() {
    feeding_.cancel();
    if (std::none_of(redDotFlags.begin(), redDotFlags.end(), [](bool b) { return b; })) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            ALERT_SYSTEM_EVENT, alert_system_event{data::ALERT_TASK, false});
    }
}
