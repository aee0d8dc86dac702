/*
 * Runs the lab centre's job board: it lists the jobs, lets the player pick a team and start one,
 * speeds up or collects it, pays for a new list, and upgrades the centre room through upgrade_.
 * Each action sends a request, and its reply reaches the screen through a NodeRef, because the
 * screen may have closed by then. Starting, finishing and collecting a job lead back to update,
 * which asks for the list again, and handleList rebuilds all the rows. The set-up panel and the
 * popups hang on the running scene, not on this screen.
 */
#include "view/Layer/lab/CommandLayer.h"

#include <algorithm>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/alert_manager.h"
#include "controller/global_func.h"
#include "controller/lab/lab_manager.h"
#include "data/DiamondUpdateTable.h"
#include "data/HelpGirlTables.h"
#include "data/LabTables.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "view/Layer/JobRows.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/Widgets.h"
#include "view/Layer/lab/LabHubLink.h"

using widgets::find;
using widgets::setText;
using widgets::show;

// Replaceable, so the hour can come from somewhere else; update treats an empty function as hour
// 0.
std::function<int()> CommandLayer::localHour = [] {
    return global_local_hour(network::getInstance().unixTime());
};

namespace {

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

void itemPopup(int itemid) {
    auto params = std::make_shared<PopParams>();
    params->itemid = itemid;
    // At 900 the item popup lies above the set-up panel at 0 and this screen's other popups at 5,
    // 10 and 80.
    if (auto pop = PopLayer::Item(params)) runningScene()->addChild(std::move(pop), 900);
}

// Finds the panel by its name on the running scene and does nothing without one. The removal waits
// for the end of the frame, so a click handler of the panel that is still running can finish.
void closeSetUp() {
    if (engine::Scene* scene = runningScene())
        if (engine::Node* panel = scene->getChildByName(CommandLayer::kSetUpName))
            panel->removeFromParentAtFrameEnd();
}

// Takes the title pointer by reference because the constructor calls this in its initializer list,
// before titleLevel_ has been looked up. The refresh callback then reads the value the pointer has
// at that later time. Both references point into the screen, so the row must not outlive it.
LabRoomRow centreRoom(engine::Text*& title, CommandLayer& screen) {
    LabRoomRow room;
    room.labtype = data::LAB_TYPE_CENTER;
    room.lockedText = "该车间未解锁~~~";
    room.fullText = "该车间已满级";
    room.upgradingText = "快速完成";
    room.quickSuccessColoured = false;
    room.level = [] {
        const proto::lab_room* centre = lab_manager::getInstance().getCenterLabInfo();
        return centre ? std::optional<int64_t>(centre->level) : std::nullopt;
    };
    room.rows = [](int64_t level) {
        std::vector<PopAttrRow> rows;
        const data::LabAdventureRow* now = data::lab_adventure_data().tryFind(static_cast<int>(level));
        const data::LabAdventureRow* next = data::lab_adventure_data().tryFind(static_cast<int>(level + 1));
        // A comparison needs both levels: at level 4 it shows the rows for 4 and 5. At the highest
        // level in the table there is no next row and the list stays empty.
        if (now && next) {
            rows.push_back(
                {"任务等级", std::to_string(now->level) + "级", std::to_string(next->level) + "级"});
        }
        return rows;
    };
    room.refresh = [&title] {
        const proto::lab_room* centre = lab_manager::getInstance().getCenterLabInfo();
        if (centre && title) title->setString(std::to_string(centre->level));
    };
    room.afterQuickFinish = [&screen] { screen.update(); };
    return room;
}

}  // namespace

// Each boundary hour already belongs to the next slot: 11 names 12 o'clock, 12 and 17 name 18, and
// 18 names 24.
std::string CommandLayer::freshTimeText(int hour) {
    if (hour < 12) return "12点再次刷新";
    if (hour < 18) return "18点再次刷新";
    return "24点再次刷新";
}

void CommandLayer::notice(const std::string& text) {
    global_ShowBlockWords(text, BlockWordsOptions{}.withDuration(kNoticeSeconds));
}

std::unique_ptr<CommandLayer> CommandLayer::create(bool upgrading) {
    return std::make_unique<CommandLayer>(upgrading);
}

CommandLayer::CommandLayer(bool upgrading)
    : Screen("CommandLayer", kLayoutFile), upgrade_(*this, centreRoom(titleLevel_, *this)) {
    titleLevel_ = require<engine::Text>("title_bg/num");
    board_ = layoutRoot();
    list_ = require<engine::ScrollView>("scrollview_list");
    count_ = require<engine::Text>("label_num/num");
    freshTime_ = require<engine::Text>("fresh_time");
    refresh_ = require<engine::Button>("button_refresh");
    // The sample row is cloned and taken out of the list; handleList removes all the list's
    // children, so a template left there would be lost with them.
    if (engine::Node* row = list_->getInnerContainer()->getChildByName("tanxian1")) {
        if (auto* w = dynamic_cast<engine::Widget*>(row)) rowTemplate_ = w->clone();
        row->removeFromParent();
    }
    // The set-up panel is handled the same way: openSetUp puts up a fresh copy for each job.
    if (engine::Widget* panel = require<engine::Widget>("panel_add_role")) {
        panelTemplate_ = panel->clone();
        panel->removeFromParent();
    }
    const auto close = [this](engine::Widget*) { removeFromParentAtFrameEnd(); };
    onClick(require<engine::Button>("button_return"), close);
    if (board_) {
        board_->setTouchEnabled(true);
        // A click on the board itself closes the screen, just like the return button.
        board_->addClickEventListener(close);
    }
    onClick(refresh_, [this](engine::Widget*) { refresh(); });
    initLabLevelup(upgrading);
    update();
}

void CommandLayer::initLabLevelup(bool upgrading) {
    if (const proto::lab_room* centre = lab_manager::getInstance().getCenterLabInfo()) {
        titleLevel_->setString(std::to_string(centre->level));
    }
    // `upgrading` is passed on, so the screen can open with an upgrade already under way.
    upgrade_.initLabLevelup(upgrading);
}

void CommandLayer::onScreenExit() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        ALERT_SYSTEM_EVENT, alert_system_event{data::ALERT_ASSIST_ADVENTURE, false});
    // The hub may not be there, so it is asked to update its alerts only if found.
    if (LabHubLink* hub = LabHubLink::open()) hub->updateAlert();
    upgrade_.stop();
}

void CommandLayer::update() {
    // The board stays hidden until a list arrives with code 1, so the old rows are not shown or
    // clicked while the request is out.
    show(board_, false);
    freshTime_->setString(freshTimeText(localHour ? localHour() : 0));
    engine::NodeRef<CommandLayer> self(this);
    Helpgirl_manager::getInstance().getAdventureList(
        [self](const Helpgirl_manager::JobList& list, int code, int64_t) {
            if (CommandLayer* screen = self.get()) screen->handleList(list, code);
        });
}

// Takes the replies of both update and refresh. Any code other than 1 shows a notice and leaves
// the rows and shown_ as they were; only code 1 clears and rebuilds them.
void CommandLayer::handleList(const std::vector<job_record>& list, int code) {
    if (code == 2) return notice("钻石不足");
    if (code == 3) return notice("今日刷新次数用完");
    if (code != 1) return notice("工作失败");
    list_->getInnerContainer()->removeAllChildren();
    shown_.clear();
    show(board_, true);
    if (list.empty()) {
        count_->setString("0/0");
        return;
    }
    shown_ = jobBoardOrder(list);
    // The first number counts the jobs that are not free, the second all of them: with four jobs,
    // one of them free, the text is "3/4".
    const auto busy =
        std::count_if(shown_.begin(), shown_.end(), [](const job_record& j) { return j.status != JOB_FREE; });
    count_->setString(std::to_string(busy) + "/" + std::to_string(shown_.size()));
    // The content is never lower than the visible area, so a short list still starts at the top.
    // With a row step of 100 and a view 450 high, 3 rows keep 450 and 6 rows give 600.
    const float height =
        std::max(list_->getContentSize().height, kRowStep * static_cast<float>(shown_.size()));
    list_->setInnerContainerSize({list_->getContentSize().width, height});
    for (size_t k = 0; k < shown_.size(); ++k) buildRow(shown_[k], k, shown_.size());
}

void CommandLayer::buildRow(const job_record& job, size_t index, size_t count) {
    const data::AdventureTaskRow* task = data::adventure_task_data().tryFind(job.id);
    // A job whose id has no task row gets no widget, but its index still counts, so its place in
    // the list stays blank.
    if (!rowTemplate_ || !task) return;
    std::unique_ptr<engine::Widget> copy = rowTemplate_->clone();
    engine::Widget* row = copy.get();
    // Must be the same height that handleList gave the container. Positions count from the bottom:
    // with a height of 600 and a step of 100, index 0 sits at y 500 and index 5 at y 0.
    const float height = std::max(list_->getContentSize().height, kRowStep * static_cast<float>(count));
    row->setPosition(row->getPosition().x, height - kRowStep * static_cast<float>(index + 1));
    row->setName("job_" + std::to_string(job.order));
    list_->getInnerContainer()->addChild(std::move(copy));
    putJobRewardIcon(find<engine::Widget>(row, "button_items"), *task, true, itemPopup);
    // Each callback holds its own copy of the job, as shown_ is cleared whenever a new list
    // arrives.
    fillJobRow(
        row, job, *task,
        {[this, job] { openSetUp(job); }, [this, job] { quickFinish(job); }, [this, job] { collect(job); }});
}

// Common end of quickFinish and collect. Code 1 shows the gains and code 0 a failure; code 2 gives
// the diamond notice only for a paid finish. Whatever the code, the refresh button comes back and
// the list is loaded again.
void CommandLayer::afterAward(int code, const job_awards& awards, int taskid, bool paid) {
    if (code == 0) {
        notice("工作失败！");
    } else if (code == 1) {
        if (auto pop = PopLayer::Gain(jobAwardParams(awards, taskid)))
            runningScene()->addChild(std::move(pop), 10);
    } else if (code == 2 && paid) {
        notice("钻石不足");
    }
    refresh_->setVisible(true);
    update();
}

// Only opens a popup with the remaining time and its price; the request goes out when the player
// confirms. The order and the task id are copied for that later moment.
void CommandLayer::quickFinish(const job_record& job) {
    auto params = std::make_shared<PopParams>();
    params->costtype = "diamond";
    params->remaintime = static_cast<double>(job.time);
    params->own = static_cast<double>(playermodel::getInstance().diamond);
    params->cost = static_cast<double>(Helpgirl_manager::quickFinishCost(job.time));
    engine::NodeRef<CommandLayer> self(this);
    const int order = job.order;
    const int taskid = job.id;
    params->surecallback = [self, order, taskid] {
        Helpgirl_manager::getInstance().quick_get_adventure_awards(
            order, [self, taskid](int code, const job_awards& awards) {
                if (CommandLayer* screen = self.get()) screen->afterAward(code, awards, taskid, true);
            });
    };
    if (auto pop = PopLayer::Quick_Finish_Help_Adventure(params))
        runningScene()->addChild(std::move(pop), 80);
}

// Collects without a price or a question, hence the `false` for paid.
void CommandLayer::collect(const job_record& job) {
    engine::NodeRef<CommandLayer> self(this);
    const int taskid = job.id;
    Helpgirl_manager::getInstance().getAdventureAwards(
        job.order, [self, taskid](int code, const job_awards& awards) {
            if (CommandLayer* screen = self.get()) screen->afterAward(code, awards, taskid, false);
        });
}

void CommandLayer::openSetUp(const job_record& job) {
    const data::AdventureTaskRow* task = data::adventure_task_data().tryFind(job.id);
    if (!panelTemplate_ || !task) return;
    // The team belongs to one panel at a time: choices made for another job are dropped, and its
    // panel is closed before the new one is filled.
    team_->clear();
    closeSetUp();
    std::unique_ptr<engine::Widget> copy = panelTemplate_->clone();
    copy->setVisible(true);
    engine::Widget* panel = runningScene()->addChild(std::move(copy), 0, kSetUpName);
    setText(panel, "title", task->name);
    setText(panel, "time_need/label", std::to_string(jobMinutes(*task)) + " min");
    setText(panel, "rate/dropoff_probability/num", "0%");
    putJobRewardIcon(find<engine::Widget>(panel, "rate/button_items"), *task, true, itemPopup);
    const std::vector<job_slot_info> slots = Helpgirl_manager::getInstance().getAdventureInfo(job.id).second;
    if (auto* adds = find<engine::Widget>(panel, "panel_add")) {
        const auto children = adds->getChildren();
        for (size_t k = 0; k < children.size(); ++k) {
            auto* slotWidget = dynamic_cast<engine::Widget*>(children[k]);
            if (!slotWidget) continue;
            // The layout can hold more slot panels than the job needs: with three panels and two
            // slots, the third is hidden and gets no listener.
            const bool used = k < slots.size();
            slotWidget->setVisible(used);
            if (!used) continue;
            setText(slotWidget, "title", slots[k].intro);
            auto* add = slotWidget->getChildByName<engine::Button>("button_add");
            if (!add) continue;
            // The slot number is the last character of the slot panel's name.
            const std::string name = slotWidget->getName();
            // Subtracting '0' turns the digit into its number, so a name ending in "2" gives slot
            // 2. This works for one digit only; the names in the layout must end in 1 to 9. A
            // nameless panel counts from its position, starting at 1.
            const int number = name.empty() ? static_cast<int>(k + 1) : name.back() - '0';
            const job_slot_info info = slots[k];
            const int level = task->level;
            add->addClickEventListener(
                [this, number, info, level](engine::Widget*) { openPicker(number, info, level); });
        }
    }
    if (auto* go = find<engine::Button>(panel, "button_go")) {
        go->setBright(false);  // the picker makes it bright once a girl is chosen
        const int order = job.order, taskid = job.id;
        go->addClickEventListener([this, order, taskid](engine::Widget* sender) {
            sendFrom(sender, [&] { startJob(order, taskid); });
        });
    }
    panel->setTouchEnabled(true);
    engine::NodeRef<CommandLayer> self(this);
    // A click on the panel closes it and brings back the refresh button, which openPicker may have
    // hidden.
    panel->addClickEventListener([self](engine::Widget* sender) {
        if (sender) sender->removeFromParentAtFrameEnd();
        if (CommandLayer* screen = self.get()) screen->refresh_->setVisible(true);
    });
}

void CommandLayer::openPicker(int slot, const job_slot_info& info, int level) {
    // The button is hidden only if the picker really opened. It returns when the panel is clicked
    // away, when a job starts, or after an award reply.
    if (openJobTeamPicker(slot, team_, info, level)) refresh_->setVisible(false);
}

// The request carries each chosen girl's type, not the value stored in the team; a member without
// a table row is left out. Code 1 closes the panel and reloads the list. On code 0 a notice
// appears and the panel stays open with its team, and other codes change nothing.
void CommandLayer::startJob(int order, int taskid) {
    std::vector<int> families;
    for (const job_team_member& m : *team_)
        if (const data::HelpGirlRow* row = data::HelpGirl_data().tryFind(m.value))
            families.push_back(row->type);
    engine::NodeRef<CommandLayer> self(this);
    Helpgirl_manager::getInstance().startAdventure(order, taskid, families, [self](int code, int) {
        CommandLayer* screen = self.get();
        if (!screen) return;
        if (code == 1) {
            screen->refresh_->setVisible(true);
            notice("正在完成打工任务中！");
            closeSetUp();
            screen->update();
        } else if (code == 0) {
            notice("工作失败！");
        }
    });
}

// Works in three steps: ask how many refreshes are used, show the price, and request a new list
// once the player confirms.
void CommandLayer::refresh() {
    engine::NodeRef<CommandLayer> self(this);
    Helpgirl_manager::getInstance().getAdventureRefreshTime([self](int code, int used) {
        CommandLayer* screen = self.get();
        if (!screen) return;
        if (code != 1) return notice("网络链接失败");
        // Checked before the price lookup, so the popup opens only while at least one refresh is
        // left.
        if (used >= ASSIST_MAX_REFRESH_TIME) return notice("刷新次数已用完");
        // The price depends on the refreshes already used: the first one reads row
        // kRefreshPriceRow, and after two the row is kRefreshPriceRow + 2. If the table has no
        // such row, the popup shows a cost of 0.
        const data::DiamondUpdateRow* price = data::diamond_update_data().tryFind(kRefreshPriceRow + used);
        auto params = std::make_shared<PopParams>();
        params->costtype = "diamond";
        params->markettype = 2;
        params->totaltimes = ASSIST_MAX_REFRESH_TIME;
        params->remaintimes = ASSIST_MAX_REFRESH_TIME - used;
        params->own = static_cast<double>(playermodel::getInstance().diamond);
        params->cost = static_cast<double>(price ? price->costdiamond : 0);
        params->surecallback = [self] {
            Helpgirl_manager::getInstance().refreshAdventureList(
                [self](const std::optional<Helpgirl_manager::JobList>& list, int c) {
                    if (CommandLayer* s = self.get())
                        s->handleList(list.value_or(Helpgirl_manager::JobList{}), c);
                });
        };
        if (auto pop = PopLayer::Refresh_Market(params)) runningScene()->addChild(std::move(pop), 5);
    });
}
