/*
 * Shows the gold a lab room has made, as a number and a radial ring, and lets the player collect
 * it. The first good answer sets level, speed and limit, enables collecting and starts a repeating
 * poll; later polls change just the gold and the ring. The ring is measured against the stored
 * limit, so the limit has to be set before the gold is shown. A finished upgrade reloads
 * everything through initGoldLabInfos.
 */
#include "view/Layer/lab/GoldLabLayer.h"

#include "controller/SwitchManageLayerEvents.h"
#include "controller/alert_manager.h"
#include "controller/audio_manager.h"
#include "controller/global_func.h"
#include "controller/lab/lab_manager.h"
#include "data/LabTables.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "view/Layer/lab/LabHubLink.h"

namespace {

// Rounding up makes even a little gold visible: 1 of 1000 gives (100 + 999) / 1000 = 1, and 501 of
// 1000 gives 51. A limit of 0, as for a level without a table row, gives 0 instead of dividing by
// it.
int64_t percentOf(int64_t gold, int64_t limit) {
    if (limit <= 0) return 0;
    return (gold * 100 + limit - 1) / limit;  // up to the next whole number
}

// Runs while the constructor is still initialising members, so the screen is only captured here
// and read when the upgrade flow calls back.
LabRoomRow goldRoom(GoldLabLayer& screen) {
    LabRoomRow room;
    room.labtype = data::LAB_TYPE_GOLD;
    room.lockedText = "该车间未解锁~~~";
    room.fullText = "该车间已满级";
    room.announceStart = true;
    room.level = [&screen] { return screen.level(); };
    // No rows come back when this level or the next is missing from the table, as at the top
    // level.
    room.rows = [](int64_t level) {
        std::vector<PopAttrRow> rows;
        const data::LabGoldRow* now = data::lab_gold_data().tryFind(static_cast<int>(level));
        const data::LabGoldRow* next = data::lab_gold_data().tryFind(static_cast<int>(level + 1));
        if (!now || !next) return rows;
        rows.push_back(
            {"生产速度", std::to_string(now->speed) + "/分钟", std::to_string(next->speed) + "/分钟"});
        rows.push_back({"储存上限", std::to_string(now->limit), std::to_string(next->limit)});
        return rows;
    };
    room.refresh = [&screen] { screen.initGoldLabInfos(); };
    return room;
}

}  // namespace

std::unique_ptr<GoldLabLayer> GoldLabLayer::create(bool upgrading) {
    return std::make_unique<GoldLabLayer>(upgrading);
}

GoldLabLayer::GoldLabLayer(bool upgrading)
    : Screen("GoldLabLayer", kLayoutFile), upgrade_(*this, goldRoom(*this)) {
    levelText_ = require<engine::Text>("title_bg/num");
    goldText_ = require<engine::Text>("label/num");
    speedText_ = require<engine::Text>("speed_bg/num");
    limitText_ = require<engine::Text>("capa_bg/num");
    collect_ = require<engine::Button>("button_colle");
    require<engine::Widget>("button_charge")->setVisible(false);
    require<engine::Widget>("button_scrab")->setVisible(false);
    // The numbers and the ring stay hidden until the first good answer, so the layout's sample
    // values aren't shown.
    for (engine::Text* t : {levelText_, goldText_, speedText_, limitText_}) t->setVisible(false);
    // The layout's bar serves only to mark the place: the ring takes its position under the same
    // parent, and the bar is then hidden.
    auto* place = require<engine::Widget>("progressbar_bg/progressbar");
    auto* holder = require<engine::Widget>("progressbar_bg");
    auto timer = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(kProgressFrame));
    timer->setType(engine::ProgressType::Radial);
    timer->setPosition(place->getPosition());
    timer->setVisible(false);
    progress_ = holder->addChild(std::move(timer), 10, "progress_circle");
    place->setVisible(false);
    onClick(require<engine::Button>("button_return"),
            [this](engine::Widget*) { removeFromParentAtFrameEnd(); });
    collect_->addClickEventListener([this](engine::Widget*) { collect(); });
    initGoldLabInfos();
    upgrade_.initLabLevelup(upgrading);
}

// The poll's callback holds a bare this, so it must be unscheduled before the screen goes.
void GoldLabLayer::onScreenExit() {
    if (poll_.isScheduled()) unschedule(poll_);
    poll_ = {};
    upgrade_.stop();
    if (LabHubLink* hub = LabHubLink::open()) hub->updateAlert();
}

// Uses limit_, which must already be set. With atLeastOne the ring keeps a sliver even for no
// gold: 0 of 1000 is 0 percent on loading but 1 on a poll.
void GoldLabLayer::showGold(int64_t gold, bool atLeastOne) {
    gold_ = gold;
    goldText_->setString(std::to_string(gold));
    int64_t percent = percentOf(gold, limit_);
    if (atLeastOne && percent < 1) percent = 1;
    progress_->setPercentage(static_cast<float>(percent));
}

// Also serves as the reload after an upgrade; startPoll then finds the poll running and leaves it
// alone.
void GoldLabLayer::initGoldLabInfos() {
    engine::NodeRef<GoldLabLayer> self(this);
    lab_manager::getInstance().getGoldLabInfo([self](const proto::get_gold_lab_info::Answer& a) {
        GoldLabLayer* screen = self.get();
        if (!screen || a.result != 1) return;
        const data::LabGoldRow* row = data::lab_gold_data().tryFind(static_cast<int>(a.level));
        screen->level_ = a.level;
        screen->speed_ = row ? row->speed : 0;
        screen->limit_ = row ? row->limit : 0;
        screen->levelText_->setString(std::to_string(a.level));
        screen->speedText_->setString(std::to_string(screen->speed_) + "/分钟");
        screen->limitText_->setString(std::to_string(screen->limit_) + "枚");
        for (engine::Text* t :
             {screen->levelText_, screen->goldText_, screen->speedText_, screen->limitText_}) {
            t->setVisible(true);
        }
        screen->progress_->setVisible(true);
        screen->showGold(a.gold, false);
        // From here on collect accepts taps; before the first good answer it ignores them.
        screen->armed_ = true;
        screen->startPoll();
    });
}

void GoldLabLayer::startPoll() {
    if (poll_.isScheduled()) return;
    poll_ = schedule([this](double) { updateGoldLabInfos(); }, kPollSeconds);
}

// Level, speed and limit keep their values from the last initGoldLabInfos, so the ring is measured
// against that limit.
void GoldLabLayer::updateGoldLabInfos() {
    engine::NodeRef<GoldLabLayer> self(this);
    lab_manager::getInstance().getGoldLabInfo([self](const proto::get_gold_lab_info::Answer& a) {
        if (GoldLabLayer* screen = self.get()) screen->showGold(a.gold, true);
    });
}

// A tap counts only after the first good answer and while the button is bright, which keeps a
// second harvest from being sent while one is under way.
void GoldLabLayer::collect() {
    if (!armed_ || !collect_->isBright()) return;
    engine::NodeRef<GoldLabLayer> self(this);
    sendFrom(collect_, [&] { lab_manager::getInstance().harvestGoldLab([self](int result, int64_t) {
        GoldLabLayer* screen = self.get();
        if (!screen || result != 1) return;  // the button is bright again already
        global_ShowBlockWords("收集成功!", BlockWordsOptions{}.withColor(data::RISE_WORDS_SUCCESS));
        audio_manager::getInstance().playeffectMusic(data::GET_GOLD_EFFECT);
        // The display is emptied at once, without waiting for the next poll.
        screen->goldText_->setString("0");
        screen->gold_ = 0;
        screen->progress_->setPercentage(0);
        // Starting the poll again puts the next request a full kPollSeconds after the harvest, so
        // the emptied ring isn't redrawn right away.
        if (screen->poll_.isScheduled()) {
            screen->unschedule(screen->poll_);
            screen->poll_ = {};
            screen->startPoll();
        }
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            ALERT_SYSTEM_EVENT, alert_system_event{data::ALERT_LAB, false});
    }); });
}
