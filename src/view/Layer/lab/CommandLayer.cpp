#include "view/Layer/lab/CommandLayer.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/alert_manager.h"
#include "controller/global_func.h"
#include "controller/lab/lab_manager.h"
#include "data/DiamondUpdateTable.h"
#include "data/HelpGirlTables.h"
#include "data/LabTables.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "model/playermodel.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/lab/LabHubLink.h"
#include "view/Sprite/ItemSprite.h"

std::vector<AdTeamMember> AdTeam;

std::function<int()> CommandLayer::localHour = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
};

namespace {

constexpr const char* kWorkingImage = "public/public/mode_fight_on.png";
constexpr const char* kDoneImage = "public/public/mode_fight.png";
constexpr const char* kCollectImage = "public/public/UI_public_button_2_on.png";
constexpr const char* kSetUpName = "addgirl";

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// The reward shown for a task: the first rated entry of its drop.
std::optional<data::RatedDrop> rewardOf(const data::AdventureTaskRow* task) {
    const data::DropRow* drop = task ? data::drop_data().tryFind(task->drop) : nullptr;
    if (!drop || drop->rated.empty()) return std::nullopt;
    return drop->rated.front();
}

void setImage(engine::Widget* box, const char* file) {
    if (auto* image = dynamic_cast<engine::ImageView*>(box)) image->loadTexture(file);
}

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
    board_ = require<engine::Widget>("panel_back");
    list_ = require<engine::ScrollView>("panel_back/scrollview_list");
    count_ = require<engine::Text>("panel_back/label_num/num");
    freshTime_ = require<engine::Text>("panel_back/fresh_time");
    refresh_ = require<engine::Button>("panel_back/button_refresh");
    if (engine::Widget* row = require<engine::Widget>("panel_back/scrollview_list/tanxian1")) {
        rowTemplate_ = row->clone();
        row->removeFromParent();
    }
    if (engine::Widget* panel = require<engine::Widget>("panel_add_role")) {
        panelTemplate_ = panel->clone();
        panel->removeFromParent();
    }
    const auto close = [this](engine::Widget*) { removeFromParentAtFrameEnd(); };
    require<engine::Button>("panel_back/button_return")->addClickEventListener(close);
    board_->setTouchEnabled(true);
    board_->addClickEventListener(close);
    refresh_->addClickEventListener([this](engine::Widget*) { refresh(); });
    initLabLevelup(upgrading);
    update();
}

void CommandLayer::initLabLevelup(bool upgrading) {
    if (const proto::lab_room* centre = lab_manager::getInstance().getCenterLabInfo()) {
        titleLevel_->setString(std::to_string(centre->level));
    }
    upgrade_.initLabLevelup(upgrading);
}

void CommandLayer::onScreenExit() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        ALERT_SYSTEM_EVENT, alert_system_event{data::ALERT_ASSIST_ADVENTURE, false});
    if (LabHubLink* hub = LabHubLink::open()) hub->updateAlert();
    upgrade_.stop();
}

void CommandLayer::update() {
    board_->setVisible(false);
    freshTime_->setString(freshTimeText(localHour ? localHour() : 0));
    engine::NodeRef<CommandLayer> self(this);
    adventure_jobs::getAdventureList([self](const std::vector<adventure_job>& list, int code) {
        if (CommandLayer* screen = self.get()) screen->handleList(list, code);
    });
}

void CommandLayer::handleList(const std::vector<adventure_job>& list, int code) {
    if (code == 2) return notice("钻石不足");
    if (code == 3) return notice("今日刷新次数用完");
    if (code != 1) return notice("工作失败");
    list_->removeAllChildren();
    shown_.clear();
    board_->setVisible(true);
    if (list.empty()) {
        count_->setString("0/0");
        return;
    }
    std::vector<adventure_job> finished, working, free;
    for (const adventure_job& job : list) {
        (job.status == 0 ? free : job.status == 1 ? working : finished).push_back(job);
    }
    const auto byId = [](const adventure_job& a, const adventure_job& b) { return a.id < b.id; };
    for (auto* group : {&finished, &working, &free}) {
        std::sort(group->begin(), group->end(), byId);
        shown_.insert(shown_.end(), group->begin(), group->end());
    }
    count_->setString(std::to_string(finished.size() + working.size()) + "/" + std::to_string(list.size()));
    const float height =
        std::max(list_->getContentSize().height, kRowStep * static_cast<float>(shown_.size()));
    list_->setInnerContainerSize({list_->getContentSize().width, height});
    for (size_t k = 0; k < shown_.size(); ++k) buildRow(shown_[k], k, shown_.size());
}

void CommandLayer::buildRow(const adventure_job& job, size_t index, size_t count) {
    if (!rowTemplate_) return;
    std::unique_ptr<engine::Widget> copy = rowTemplate_->clone();
    engine::Widget* row = copy.get();
    const float height = std::max(list_->getContentSize().height, kRowStep * static_cast<float>(count));
    row->setPosition(row->getPosition().x, height - kRowStep * static_cast<float>(index + 1));
    list_->addChild(std::move(copy), 0, "job_" + std::to_string(job.order));
    const data::AdventureTaskRow* task = data::adventure_task_data().tryFind(static_cast<int>(job.id));
    const auto child = [row](const std::string& a, const std::string& b) -> engine::Widget* {
        auto* parent = row->getChildByName<engine::Widget>(a);
        return parent ? parent->getChildByName<engine::Widget>(b) : nullptr;
    };
    if (auto* t = dynamic_cast<engine::Text*>(child("title", "label"))) t->setString(task ? task->name : "");
    if (auto* t = dynamic_cast<engine::Text*>(child("level", "num"))) {
        t->setString(std::to_string(task ? task->level : 0));
    }
    if (auto* icon = row->getChildByName<engine::Widget>("button_items")) {
        if (std::optional<data::RatedDrop> reward = rewardOf(task)) {
            auto sprite = ItemSprite::create(reward->id, reward->num);
            const engine::Size size = icon->getContentSize();
            sprite->setPosition(size.width / 2, size.height / 2);
            icon->addChild(std::move(sprite), 1, "reward_icon");
            const int itemid = reward->id;
            icon->addClickEventListener([itemid](engine::Widget*) {
                auto params = std::make_shared<PopParams>();
                params->itemid = itemid;
                if (auto pop = PopLayer::Item(params)) runningScene()->addChild(std::move(pop), 900);
            });
        }
    }
    auto* box = row->getChildByName<engine::Widget>("timeleft_bg");
    auto* boxLabel = box ? box->getChildByName<engine::Text>("label") : nullptr;
    auto* button = row->getChildByName<engine::Button>("button_gainawards");
    auto* buttonLabel = button ? button->getChildByName<engine::Text>("label") : nullptr;
    if (!box || !boxLabel || !button || !buttonLabel) return;
    const double hours = task ? task->time : 0;
    if (job.status == 0) {
        boxLabel->setString(popNumberText(std::round(hours * 60)) + " min");
        button->addClickEventListener([this, job](engine::Widget*) { openSetUp(job); });
    } else if (job.status == 1) {
        setImage(box, kWorkingImage);
        boxLabel->setString(LabUpgradeFlow::clock(job.time));
        buttonLabel->setString("加速打工");
        auto left = std::make_shared<int64_t>(job.time);
        engine::NodeRef<engine::Widget> boxRef(box);
        engine::NodeRef<engine::Text> labelRef(boxLabel);
        row->schedule(
            [left, boxRef, labelRef](double) {
                if (*left <= 0) return;
                *left -= 1;
                engine::Text* label = labelRef.get();
                if (!label) return;
                if (*left > 0) {
                    label->setString(LabUpgradeFlow::clock(*left));
                } else {
                    setImage(boxRef.get(), kDoneImage);
                    label->setString("打工归来");
                }
            },
            1);
        button->addClickEventListener([this, job](engine::Widget*) { quickFinish(job); });
    } else {
        setImage(box, kDoneImage);
        boxLabel->setString("任务完成");
        buttonLabel->setString("打工归来");
        button->loadTextureNormal(kCollectImage);
        button->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(1.5, 90), engine::FadeTo::create(0.9, 255))));
        button->addClickEventListener([this, job](engine::Widget*) { collect(job); });
    }
}

void CommandLayer::afterAward(int code, const adventure_award& award, int64_t taskid, bool paid) {
    if (code == 0) {
        notice("工作失败！");
    } else if (code == 1) {
        const data::AdventureTaskRow* task = data::adventure_task_data().tryFind(static_cast<int>(taskid));
        std::vector<int> gains;
        for (int64_t level : award.levels) {
            const data::HelpGirlLevelRow* row = data::HelpGirl_level_data().tryFind(static_cast<int>(level));
            gains.push_back(row ? row->gainexp : 0);
        }
        auto params = std::make_shared<PopParams>();
        for (const adventure_award::Drop& d : award.items)
            params->items.push_back({d.dropid, d.dropNum, std::nullopt});
        params->description = data::jobFinishedNotice(gains, task ? task->time : 0);
        if (auto pop = PopLayer::Gain(params)) runningScene()->addChild(std::move(pop), 10);
    } else if (code == 2 && paid) {
        notice("钻石不足");
    }
    refresh_->setVisible(true);
    update();
}

void CommandLayer::quickFinish(const adventure_job& job) {
    auto params = std::make_shared<PopParams>();
    params->costtype = "diamond";
    params->remaintime = static_cast<double>(job.time);
    params->own = static_cast<double>(playermodel::getInstance().diamond);
    params->cost = static_cast<double>(labQuickCost(job.time, LAB_UPGRADE_SECONDS_PER_DIAMOND));
    engine::NodeRef<CommandLayer> self(this);
    const int64_t order = job.order;
    const int64_t taskid = job.id;
    params->surecallback = [self, order, taskid] {
        adventure_jobs::quick_get_adventure_awards(order,
                                                   [self, taskid](int code, const adventure_award& award) {
                                                       if (CommandLayer* screen = self.get())
                                                           screen->afterAward(code, award, taskid, true);
                                                   });
    };
    if (auto pop = PopLayer::Quick_Finish_Help_Adventure(params))
        runningScene()->addChild(std::move(pop), 80);
}

void CommandLayer::collect(const adventure_job& job) {
    engine::NodeRef<CommandLayer> self(this);
    const int64_t taskid = job.id;
    adventure_jobs::getAdventureAwards(job.order, [self, taskid](int code, const adventure_award& award) {
        if (CommandLayer* screen = self.get()) screen->afterAward(code, award, taskid, false);
    });
}

void CommandLayer::openSetUp(const adventure_job& job) {
    if (!panelTemplate_) return;
    AdTeam.clear();
    const data::AdventureTaskRow* task = data::adventure_task_data().tryFind(static_cast<int>(job.id));
    std::unique_ptr<engine::Widget> copy = panelTemplate_->clone();
    engine::Widget* panel = copy.get();
    engine::NodeRef<engine::Widget> panelRef(panel);
    engine::NodeRef<CommandLayer> self(this);
    const auto text = [panel](const std::string& path, const std::string& value) {
        engine::Node* node = panel;
        size_t start = 0;
        while (node && start <= path.size()) {
            const size_t slash = path.find('/', start);
            node = node->getChildByName(path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        if (auto* t = dynamic_cast<engine::Text*>(node)) t->setString(value);
    };
    text("title", task ? task->name : "");
    text("time_need", popNumberText(std::round((task ? task->time : 0) * 60)) + " min");
    text("rate/dropoff_probability", "0%");
    if (auto* rate = panel->getChildByName<engine::Widget>("rate")) {
        if (std::optional<data::RatedDrop> reward = rewardOf(task)) {
            auto sprite = ItemSprite::create(reward->id, reward->num);
            const int itemid = reward->id;
            rate->addChild(std::move(sprite), 1, "reward_icon");
            rate->setTouchEnabled(true);
            rate->addClickEventListener([itemid](engine::Widget*) {
                auto params = std::make_shared<PopParams>();
                params->itemid = itemid;
                if (auto pop = PopLayer::Item(params)) runningScene()->addChild(std::move(pop), 900);
            });
        }
    }
    const std::vector<adventure_slot> slots = adventure_jobs::getAdventureInfo
                                                  ? adventure_jobs::getAdventureInfo(job.id)
                                                  : std::vector<adventure_slot>{};
    if (auto* adds = panel->getChildByName<engine::Widget>("panel_add")) {
        const auto children = adds->getChildren();
        for (size_t k = 0; k < children.size(); ++k) {
            auto* slotWidget = dynamic_cast<engine::Widget*>(children[k]);
            if (!slotWidget) continue;
            const bool used = k < slots.size();
            slotWidget->setVisible(used);
            if (!used) continue;
            if (auto* t = slotWidget->getChildByName<engine::Text>("title")) t->setString(slots[k].intro);
            auto* add = slotWidget->getChildByName<engine::Button>("button_add");
            if (!add) continue;
            const adventure_slot slot = slots[k];
            const std::string name = slotWidget->getName();
            const int number = name.empty() ? static_cast<int>(k + 1) : name.back() - '0';
            const int64_t level = task ? task->level : 0;
            add->addClickEventListener([self, panelRef, slot, number, level](engine::Widget*) {
                CommandLayer* screen = self.get();
                if (!screen) return;
                FilterAttr = slot.attrtbl;
                FilterClass = slot.classtbl;
                Adclick = number;
                if (!adventure_jobs::createGirlPicker) return;
                std::unique_ptr<engine::Node> picker = adventure_jobs::createGirlPicker(number, level);
                if (!picker) return;
                runningScene()->addChild(std::move(picker), 999);
                if (engine::Widget* p = panelRef.get()) p->setVisible(false);
                screen->refresh_->setVisible(false);
            });
        }
    }
    if (auto* go = panel->getChildByName<engine::Button>("button_go")) {
        go->setBright(!AdTeam.empty());
        const int64_t order = job.order;
        const int64_t id = job.id;
        go->addClickEventListener([self, panelRef, order, id](engine::Widget*) {
            std::vector<int64_t> families;
            for (const AdTeamMember& m : AdTeam) {
                const data::HelpGirlRow* row = data::HelpGirl_data().tryFind(m.value);
                families.push_back(row ? row->type : 0);
            }
            adventure_jobs::startAdventure(order, id, families, [self, panelRef](int code) {
                CommandLayer* screen = self.get();
                if (!screen) return;
                if (code == 1) {
                    screen->refresh_->setVisible(true);
                    notice("正在完成打工任务中！");
                    if (engine::Widget* p = panelRef.get()) p->removeFromParentAtFrameEnd();
                    screen->update();
                } else if (code == 0) {
                    notice("工作失败！");
                }
            });
        });
    }
    panel->setTouchEnabled(true);
    panel->addClickEventListener([self, panelRef](engine::Widget*) {
        if (engine::Widget* p = panelRef.get()) p->removeFromParentAtFrameEnd();
        if (CommandLayer* screen = self.get()) screen->refresh_->setVisible(true);
    });
    runningScene()->addChild(std::move(copy), 0, kSetUpName);
}

void CommandLayer::refresh() {
    engine::NodeRef<CommandLayer> self(this);
    adventure_jobs::getAdventureRefreshTime([self](int code, int used) {
        CommandLayer* screen = self.get();
        if (!screen) return;
        if (code == 0) return notice("网络链接失败");
        if (code != 1) return;
        if (used >= kPaidRefreshes) return notice("刷新次数已用完");
        const data::DiamondUpdateRow* price = data::diamond_update_data().tryFind(kRefreshPriceRow + used);
        auto params = std::make_shared<PopParams>();
        params->costtype = "diamond";
        params->markettype = 2;
        params->totaltimes = kPaidRefreshes;
        params->remaintimes = kPaidRefreshes - used;
        params->own = static_cast<double>(playermodel::getInstance().diamond);
        params->cost = static_cast<double>(price ? price->costdiamond : 0);
        params->surecallback = [self] {
            adventure_jobs::refreshAdventureList([self](const std::vector<adventure_job>& list, int c) {
                if (CommandLayer* s = self.get()) s->handleList(list, c);
            });
        };
        if (auto pop = PopLayer::Refresh_Market(params)) runningScene()->addChild(std::move(pop), 5);
    });
}
