/*
 * Draws the arena from three independent answers (own record, team, opponents) and a fourth chain
 * that decides what the multi-purpose button does. That chain runs from initTime, which stores the
 * daily counts, to refreshTimerInfo, which compares the server's clock with the last fight and
 * sets buttonState_, the value tapChange acts on. Opponents are drawn by initEnemys, which marks
 * its panels in filled_; fades and challenge buttons read those marks, so it must run before them.
 * Answers hold a NodeRef and do nothing once the screen is gone. Each drawn answer is also put in
 * a static cache that a later screen object can redraw from.
 */
#include "view/Layer/arena/ArenaLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/global_func.h"
#include "data/ArenaAwardsTable.h"
#include "data/constants.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Time.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"
#include "view/Layer/FormationSlots.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/arena/ChangeArenaLayer.h"
#include "view/Layer/arena/PvPPreviewLayer.h"
#include "view/Layer/shop/MarketLayer.h"

namespace {

// Also the name under which textures are loaded through TextureManager and the origin given when
// switching to another screen.
constexpr const char* kClassName = "ArenaLayer";
constexpr int kArenaMarket = 2;

// What the screen drew last, kept across screen objects for the return from the roster.
struct ArenaCache {
    std::optional<proto::arena_record> own;
    std::optional<std::vector<proto::formation_entry>> team;
    std::optional<std::vector<proto::arena_record>> enemies;
};
// The static is built on the first call and lives until the program ends, so each ArenaLayer
// object reads and writes the same one.
ArenaCache& cache() {
    static ArenaCache c;
    return c;
}

// Searches at any depth below the parent, unlike widgets::child, which looks at direct children
// only. A null parent gives null, so lookups can be chained without checks.
template <class T>
T* child(engine::Node* parent, const char* name) {
    return parent ? parent->findChildByName<T>(name) : nullptr;
}

void setText(engine::Node* parent, const char* name, const std::string& text) {
    if (auto* t = child<engine::Text>(parent, name)) t->setString(text);
}

}  // namespace

std::unique_ptr<ArenaLayer> ArenaLayer::create(const std::any& initparam) {
    return std::make_unique<ArenaLayer>(initparam);
}

ArenaLayer::ArenaLayer(const std::any& initparam) : Screen(kClassName, kLayout) {
    mypower_ = require<engine::Text>("frame_bg_single/mypower");
    myrank_ = require<engine::Text>("frame_bg_single/myrank");
    diamNum_ = require<engine::Text>("awards/diam_num");
    arenNum_ = require<engine::Text>("awards/aren_num");
    remain_ = require<engine::Text>("remain_time");
    change_ = require<engine::Button>("button_change");
    changeLabel_ = require<engine::Text>("button_change/label");
    timerBg_ = require<engine::Widget>("timer_bg");
    timerLabel_ = require<engine::Text>("timer_bg/label_timer");
    costIcon_ = require<engine::Widget>("cost_icon");
    cost_ = require<engine::Text>("cost_icon/cost");
    // Layout names count from 1 and the arrays from 0: index 0 holds "player1" and "vs_1".
    for (int i = 0; i < 3; ++i) {
        team_[i] = require<engine::ImageView>("frame_bg_single/player" + std::to_string(i + 1));
        vs_[i] = require<engine::Widget>("frame_vs/vs_" + std::to_string(i + 1));
        vsButtons_[i] =
            require<engine::Button>("frame_vs/vs_" + std::to_string(i + 1) + "/panel_cut/button_vs");
    }
    // Until the first clock answer the state is whatever text the layout carries; if it equals
    // none of the three states, a tap does nothing.
    buttonState_ = changeLabel_->getString();
    timerBg_->setVisible(false);
    costIcon_->setVisible(false);

    const PopInfoTable bands = rewardBandLines();
    // The table is captured by value, so the handler owns its lines after the constructor returns.
    // Each tap builds fresh parameters for the pop-up.
    onClick(require<engine::Button>("more"), [this, bands](engine::Widget*) {
        auto rewards = std::make_shared<PopParams>();
        rewards->intx1 = 20;
        rewards->labels = PopLabels{};
        rewards->labels->desTable = bands;
        addChild(PopLayer::Show_arenaInfo(std::move(rewards)), kPopupZ);
    });
    hideEnemies();

    // The pointer form of any_cast gives null for an empty or differently typed parameter instead
    // of throwing, so such a parameter leads to a normal load.
    const auto* param = std::any_cast<SwitchInitParam>(&initparam);
    if (param && param->equip && param->equip->showtype == SHOW_TYPE_ARENA) {
        // The editor reopens on the edited entries, while the screen behind it is drawn from the
        // cache with the stored team. A part that was never cached stays as the layout has it.
        changerole(param->equip->arenaInfos);
        if (cache().own) initUser(*cache().own);
        initArray(cache().team);
        if (cache().enemies) initEnemys(*cache().enemies, false);
    } else {
        intiArena();
    }
    // Runs on both paths: the daily counts and the cool-down are not cached and must come from the
    // server.
    initTime();
    require<engine::Text>("panel_rewards/Label_69")
        ->setString(std::to_string(playermodel::getInstance().honor));

    onClick(require<engine::Button>("button_award"), [](engine::Widget*) {
        // The panel is chosen before the switch is dispatched, so that the choice is in place when
        // the shop opens.
        MarketLayer::setMarketPanel(kArenaMarket);
        dispatchSwitchShowLayer({"MarketLayer", std::string(kClassName), std::nullopt});
    });
    onClick(require<engine::Button>("button_change_0"), [this](engine::Widget*) { changerole(); });
    onClick(change_, [this](engine::Widget*) { tapChange(); });
    // Interval 0 asks for a call each frame; updateTimer counts its calls as frames, so another
    // interval would make the countdown run at the wrong speed.
    schedule([this](double) { updateTimer(); }, 0);
}

// Key and value are parallel lists: entry i of one belongs to entry i of the other, so both must
// grow together.
PopInfoTable ArenaLayer::rewardBandLines() {
    PopInfoTable table;
    for (const data::ArenaRewardLine& line : data::arenaRewardLines()) {
        table.key.push_back(line.ranks);
        table.value.push_back(line.reward);
    }
    return table;
}

// ============================================================ loading

void ArenaLayer::intiArena() {
    // The callbacks hold this reference rather than a bare pointer, since the screen may be
    // destroyed before an answer arrives.
    engine::NodeRef<ArenaLayer> self(this);
    arena_manager& arena = arena_manager::getInstance();
    arena.get_player_arena_array([self](const std::vector<proto::formation_entry>& team) {
        if (ArenaLayer* screen = self.get()) screen->initArray(team);
    });
    arena.get_fight_data([self](const proto::arena_record& record) {
        if (ArenaLayer* screen = self.get()) screen->initUser(record);
    });
    arena.get_otherplyers_data([self](const std::vector<proto::arena_record>& enemies) {
        if (ArenaLayer* screen = self.get()) screen->initEnemys(enemies, false);
    });
}

// The old opponents are hidden before the requests go out, so none of them can be challenged while
// newer data is on its way.
void ArenaLayer::updateUI() {
    showChallengeButtons(false);
    hideEnemies();
    intiArena();
    initTime();
}

void ArenaLayer::initUser(const proto::arena_record& record) {
    // When redrawing from the cache the argument is the cached record itself; the assignment then
    // leaves it unchanged.
    cache().own = record;
    // The challenge handlers need this record; a tap on an opponent before it is set does nothing.
    playerfightdata_ = record;
    // The rank list button gets its action here, so it does nothing until an own record has been
    // drawn.
    onClick(require<engine::Button>("button_rank"), [](engine::Widget*) {
        dispatchSwitchShowLayer({"RankListLayer", std::string(kClassName), std::nullopt});
    });
    mypower_->setString(global_trans_number(record.fight_power));
    myrank_->setString(std::to_string(record.rank));
    const arena_awards band = arena_manager::getArenaAwards(record.rank);
    // A band without diamonds or honour shows a blank, not a zero.
    diamNum_->setString(band.diamond ? std::to_string(*band.diamond) : "");
    arenNum_->setString(band.honor ? std::to_string(*band.honor) : "");
}

// An absent team empties the cached one but leaves battleInfos_ and the pictures as they are. Only
// slots named in the team are redrawn, so a caller replacing an older team must empty the slots
// first, as updataArray does.
void ArenaLayer::initArray(const std::optional<std::vector<proto::formation_entry>>& team) {
    cache().team = team;
    if (!team) return;
    battleInfos_.clear();
    for (const proto::formation_entry& e : *team) {
        const int pos = static_cast<int>(e.pos);
        formation_entry entry{pos, static_cast<int>(e.fight_girl), std::nullopt, std::nullopt};
        if (e.first_assist) entry.first_assist = static_cast<int>(*e.first_assist);
        if (e.second_assist) entry.second_assist = static_cast<int>(*e.second_assist);
        // Keyed by position: if two entries share one, the later wins.
        battleInfos_[pos] = entry;
        // Entries outside positions 1 to 3 stay in battleInfos_, and so reach the editor, but have
        // no slot to draw. Position 3 uses team_[2].
        if (pos < 1 || pos > 3) continue;
        const std::optional<std::string> picture = formation_slots::girlPicture(entry.fight_girl);
        // Without a known picture the slot keeps the one it shows.
        if (!picture) continue;
        // The manager is optional; without it the picture is loaded directly.
        if (TextureManager) {
            TextureManager->loadImageViewTexture(kClassName, team_[pos - 1], *picture);
        } else {
            team_[pos - 1]->loadTexture(*picture);
        }
    }
}

void ArenaLayer::updataArray() {
    engine::NodeRef<ArenaLayer> self(this);
    arena_manager::getInstance().get_player_arena_array(
        [self](const std::vector<proto::formation_entry>& team) {
            ArenaLayer* screen = self.get();
            if (!screen) return;
            // Emptied only once the answer is here, so the old team stays visible while waiting,
            // and a position that lost its girl does not keep her picture.
            for (engine::ImageView* picture : screen->team_)
                picture->loadTexture(kEmptySlot, engine::ImageSource::Frame);
            screen->initArray(team);
        });
}

void ArenaLayer::changerole(std::shared_ptr<formation_list> entries) {
    if (!entries) entries = std::make_shared<formation_list>(battleInfos_);  // copies of the stored team
    engine::NodeRef<ArenaLayer> self(this);
    addChild(ChangeArenaLayer::create(std::move(entries), [self] {
        if (ArenaLayer* screen = self.get()) screen->updataArray();
    }));
}

void ArenaLayer::initEnemys(const std::vector<proto::arena_record>& enemies, bool fromTransparent) {
    cache().enemies = enemies;
    // Cleared first so that a shorter list unmarks the panels it no longer reaches: two opponents
    // give true, true, false.
    filled_ = {};
    for (size_t i = 0; i < vs_.size(); ++i) {
        engine::Widget* panel = vs_[i];
        if (i >= enemies.size()) {
            vsButtons_[i]->addClickEventListener(nullptr);  // an opponent the list lacks: no action
            continue;
        }
        const proto::arena_record& enemy = enemies[i];
        filled_[i] = true;
        engine::Node* cut = child<engine::Node>(panel, "panel_cut");
        const std::string background = "role/" + std::to_string(enemy.bg) + ".png";
        const std::string head = "role/wuji/" + std::to_string(enemy.head_sculpture) + ".png";
        if (auto* picture = child<engine::ImageView>(cut, "role1")) {
            if (TextureManager) {
                TextureManager->loadImageViewTexture(kClassName, picture, background);
            } else {
                picture->loadTexture(background);
            }
        }
        if (auto* face = child<engine::Button>(cut, "player")) {
            if (TextureManager) {
                TextureManager->loadButtonTextures(kClassName, face, head, head, "");
            } else {
                face->loadTextures(head, head, "");
            }
            setText(face, "lv", "LV" + std::to_string(enemy.level));
        }
        setText(cut, "name", enemy.nickname);
        setText(cut, "power", global_trans_number(enemy.fight_power));
        setText(cut, "rank", std::to_string(enemy.rank));
        engine::NodeRef<ArenaLayer> self(this);
        // The opponent is captured by value, because the list it came from may be replaced before
        // the tap.
        onClick(vsButtons_[i], [self, enemy](engine::Widget*) {
            ArenaLayer* screen = self.get();
            if (!screen || !screen->playerfightdata_) return;
            screen->enemyfightdata_ = enemy;
            // Copied at the tap, so preview and fight use the same record even if initUser stores
            // a newer one meanwhile.
            const proto::arena_record own = *screen->playerfightdata_;
            screen->addChild(PvPPreviewLayer::create(own, enemy, [own, enemy](std::function<void()> refused) {
                // Both pointers refer to the copies held by the enclosing callback and are valid
                // only as long as it lives. On failure the player sees a notice and the preview is
                // told through refused, when it gave one.
                arena_manager::getInstance().beginArenaFight(&own, &enemy, [refused](int) {
                    global_riseWord("网络异常~~~");
                    if (refused) refused();
                });
            }));
        });
    }
    enemysBgAction(fromTransparent);
}

void ArenaLayer::hideEnemies() {
    showChallengeButtons(false);
    for (engine::Widget* panel : vs_) {
        // A fade still running would raise the opacity again after it is set to 0. With opacity at
        // 0, the next enemysBgAction fades in from clear even when fromTransparent is false.
        panel->stopAllActions();
        panel->setVisible(false);
        panel->setOpacity(0);
    }
}

void ArenaLayer::enemysBgAction(bool fromTransparent) {
    for (size_t i = 0; i < vs_.size(); ++i) {
        engine::Widget* panel = vs_[i];
        // Stops an earlier fade so that two never drive the same opacity. Without fromTransparent
        // the new fade starts from the panel's present opacity, so a fully visible panel does not
        // flicker.
        panel->stopAllActions();
        if (!filled_[i]) {
            panel->setVisible(false);  // an opponent the list lacks: no panel, no action
            continue;
        }
        if (fromTransparent) panel->setOpacity(0);
        panel->setVisible(true);
        panel->runAction(engine::FadeTo::create(kFadeSeconds, 255));
    }
}

void ArenaLayer::showChallengeButtons(bool shown) {
    // A panel without an opponent keeps its button hidden even when shown is true.
    for (size_t i = 0; i < vsButtons_.size(); ++i) vsButtons_[i]->setVisible(shown && filled_[i]);
}

// ============================================================ the multi-purpose button

void ArenaLayer::tapChange() {
    // Clearing and buying dim the button through the screen base until their answer.
    if (buttonState_ == kNewOpponents) {
        // Disabled until the answer, so repeated taps don't send repeated requests. The callback
        // may hold a bare this because newOpponents runs it only while the screen still exists.
        change_->setEnabled(false);
        newOpponents([this] { change_->setEnabled(true); });
    } else if (buttonState_ == kClear) {
        clearTime();
        enemysBgAction(true);
    } else if (buttonState_ == kBuy) {
        buyTimes();
    }
}

void ArenaLayer::newOpponents(std::function<void()> then) {
    engine::NodeRef<ArenaLayer> self(this);
    arena_manager::getInstance().get_otherplyers_data(
        [self, then = std::move(then)](const std::vector<proto::arena_record>& enemies) {
            ArenaLayer* screen = self.get();
            if (!screen) return;
            screen->initEnemys(enemies, true);
            // Must follow initEnemys, which sets the filled_ marks read here. After a clear or
            // purchase the state still reads kClear or kBuy, so the buttons stay hidden until the
            // following initTime has settled a new state.
            screen->showChallengeButtons(screen->buttonState_ == kNewOpponents);
            if (then) then();
        });
}

void ArenaLayer::initTime() {
    engine::NodeRef<ArenaLayer> self(this);
    arena_manager::getInstance().get_arena_daily_times([self](const proto::get_arena_daily_times::Answer& a) {
        ArenaLayer* screen = self.get();
        if (!screen) return;
        // More fights used than a day holds (the server counts them) leave none, never a negative count.
        screen->remainTimes_ = static_cast<int>(std::clamp<int64_t>(kFightsADay - a.single, 0, kFightsADay));
        screen->lastFightTime_ = a.single_last_fight_time.value_or("");
        screen->buyTimesCount_ = a.single_times_buy_count;
        // With 2 fights used this reads "3/5"; with 7 used, 5 - 7 is clamped and it reads "0/5".
        screen->remain_->setString(std::to_string(screen->remainTimes_) + "/" + std::to_string(kFightsADay));
        // Comes last because the clock's answer reads the last fight time and the remaining fights
        // stored above.
        screen->refreshTimerInfo();
    });
}

// Timer and price are hidden at once and return only if the clock's answer calls for them. An
// empty or unreadable time leaves them hidden and the button in its former state.
void ArenaLayer::refreshTimerInfo() {
    timerBg_->setVisible(false);
    costIcon_->setVisible(false);
    engine::NodeRef<ArenaLayer> self(this);
    rpc<proto::get_server_time>(
        {}, [self](const proto::get_server_time::Answer& a) {
            ArenaLayer* screen = self.get();
            if (!screen || a.time.empty()) return;
            char* end = nullptr;
            const double now = std::strtod(a.time.c_str(), &end);
            // strtod leaves end at the start of the text when it finds no number.
            if (end == a.time.c_str()) return;
            const double elapsed = now - static_cast<double>(global_get_time_by_date(screen->lastFightTime_));
            // State and label are set together, so that what the player reads is what tapChange
            // will do.
            auto label = [screen](const char* state) {
                screen->buttonState_ = state;
                screen->changeLabel_->setString(state);
            };
            // The cool-down counts only while fights remain. With 2 left and 0.4 seconds gone, a
            // countdown of 0.6 starts; with none left, the same 0.4 leads to the purchase instead.
            // At exactly kCoolDownSeconds the cool-down is over.
            if (elapsed < kCoolDownSeconds && screen->remainTimes_ > 0) {
                screen->startCountdown(kCoolDownSeconds - elapsed);
                screen->timerBg_->setVisible(true);
                screen->costIcon_->setVisible(true);
                screen->cost_->setString(std::to_string(data::ARENA_CLEAR_TIME_COST));
                label(kClear);
            } else if (screen->remainTimes_ == 0) {
                screen->costIcon_->setVisible(true);
                screen->cost_->setString(std::to_string(data::ARENA_BUY_TIMES_COST));
                label(kBuy);
            } else {
                label(kNewOpponents);
                // Challenging is possible only in this state, with fights left and no cool-down
                // running.
                screen->showChallengeButtons(true);
            }
        });
}

// ============================================================ the countdown

namespace {

// Rounds down to whole seconds: 75.9 gives "01 : 15", and a negative value gives "00 : 00".
// Minutes are not carried into hours, so 3600 gives "60 : 00".
std::string clockText(double seconds) {
    const double whole = std::max(0.0, seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d : %02d", static_cast<int>(std::floor(whole / 60)),
                  static_cast<int>(std::floor(std::fmod(whole, 60))));
    return buf;
}

}  // namespace

// A value in countdownSeconds_ is what marks a countdown as running; setting it again restarts
// from frame 0.
void ArenaLayer::startCountdown(double seconds) {
    countdownSeconds_ = seconds;
    countdownFrames_ = 0;
    timerLabel_->setString(clockText(seconds));
}

std::optional<double> ArenaLayer::countdownLeft() const {
    if (!countdownSeconds_) return std::nullopt;
    return *countdownSeconds_ - static_cast<double>(countdownFrames_) * engine::kFrameSeconds;
}

void ArenaLayer::updateTimer() {
    if (!countdownSeconds_) return;
    ++countdownFrames_;
    // Computed from the frame count each time rather than summed up, so rounding errors don't
    // build up over a long countdown.
    const double elapsed = static_cast<double>(countdownFrames_) * engine::kFrameSeconds;
    timerLabel_->setString(clockText(*countdownSeconds_ - elapsed));
    if (!engine::timeReached(elapsed, *countdownSeconds_)) return;
    // Forgets the fight whose cool-down has just ended, so that the refresh does not measure from
    // it again.
    lastFightTime_.clear();
    // Must be reset before the refresh: while it is set, each further frame would pass the end
    // test and send another clock request.
    countdownSeconds_.reset();
    refreshTimerInfo();
}

// ============================================================ clearing and buying

void ArenaLayer::clearTime() {
    namespace r = proto::result::arena_clear_time;
    // Checked on the device first, so a player who can't pay gets the purchase pop-up without a
    // request. Holding exactly the price is enough.
    if (playermodel::getInstance().diamond < data::ARENA_CLEAR_TIME_COST) {
        addChild(PopLayer::Go_Buy_Diamond(), kPopupZ);
        return;
    }
    engine::NodeRef<ArenaLayer> self(this);
    sendFrom(change_, [&] {
        arena_manager::getInstance().arena_clear_time([self](int result) {
            ArenaLayer* screen = self.get();
            if (!screen) return;
            if (result == proto::result::kDone) {
                screen->lastFightTime_.clear();
                // Stops the frame counting at once; otherwise the old countdown could end while
                // the new opponents load and start a refresh of its own.
                screen->countdownSeconds_.reset();
                screen->timerBg_->setVisible(false);
                // The daily times are asked for only after the new opponents are drawn, so that
                // filled_ is already set when refreshTimerInfo shows the challenge buttons.
                screen->newOpponents([self] {
                    if (ArenaLayer* s = self.get()) s->initTime();
                });
            } else if (result == r::kTooFewDiamonds) {
                // The server decides on its own count, so this can happen even after the check on
                // the device passed.
                screen->addChild(PopLayer::Go_Buy_Diamond(), kPopupZ);
            }
        });
    });
}

void ArenaLayer::buyTimes() {
    namespace r = proto::result::arena_buy_times;
    if (playermodel::getInstance().diamond < data::ARENA_BUY_TIMES_COST) {
        addChild(PopLayer::Go_Buy_Diamond(), kPopupZ);
        return;
    }
    if (!buyTimesCount_) {
        global_riseWord("今天已经购买过次数了，明天再买吧~");
        return;
    }
    engine::NodeRef<ArenaLayer> self(this);
    sendFrom(change_, [&] {
        arena_manager::getInstance().arena_buy_times([self](int result) {
            ArenaLayer* screen = self.get();
            if (!screen) return;
            if (result == proto::result::kDone) {
                screen->lastFightTime_.clear();
                screen->buyTimesCount_ = screen->buyTimesCount_.value_or(0) + 1;
                // Holds until initTime replaces it with the server's count; the "n/5" text changes
                // only then.
                screen->remainTimes_ = kFightsADay;
                // The same order as after a clear: opponents first, then the daily times, whose
                // answer moves the button out of kBuy.
                screen->newOpponents([self] {
                    if (ArenaLayer* s = self.get()) s->initTime();
                });
            } else if (result == r::kTooFewDiamonds) {
                screen->addChild(PopLayer::Go_Buy_Diamond(), kPopupZ);
            } else if (result == r::kBoughtToday) {
                global_riseWord("今天已经购买过次数了，明天再买吧~");
            }
        });
    });
}
