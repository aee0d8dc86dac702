/*
 * Drives the battle controls of the home screen: the stage label with its difficulty panel, the
 * boss and chapter button, the quick idle reward and the automatic-skill switch. A tap first
 * checks the current fight through home_stage and the player model, then asks parse_server where
 * the server must agree, and the reply repaints the controls or tells home_stage to move on. While
 * a request or its pop-up is pending, a control is locked by panelWaiting_ or by its button's
 * brightness, so the way out has to release it. Replies can arrive after the screen is gone, so
 * their callbacks hold NodeRefs and test them before use.
 */
#include "view/Layer/FightLayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "controller/global_func.h"
#include "controller/level_manager.h"
#include "controller/parse_server.h"
#include "controller/storage.h"
#include "data/DiamondUpdateTable.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "model/device_keys.h"
#include "model/playermodel.h"
#include "view/Layer/AssistChooseLayer.h"
#include "view/Layer/BattleArrayLayer.h"
#include "view/Layer/FightLayerCoreList.h"
#include "view/Layer/HangupSummary.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/Widgets.h"

namespace {

// The tags let a running blink or fade be stopped by itself, without ending other actions on the
// same node.
constexpr int kBlinkTag = 0x464c;
constexpr int kPanelFadeTag = 0x464d;
const engine::Color4B kEnoughPower{42, 140, 46, 255};

struct ModePictures {
    const char* normal;
    const char* pressed;
};
const std::map<int, ModePictures> kModePictures = {
    {data::MODE_EASY, {"Map/ordinary.png", "Map/ordinary_on.png"}},
    {data::MODE_NORMAL, {"Map/secondary.png", "Map/secondary_on.png"}},
    {data::MODE_HARD, {"Map/Hard.png", "Map/Hard_on.png"}},
};
// The easy mode has no entry, so a locked reply for it would show no words.
const std::map<int, const char*> kModeLockTexts = {
    {data::MODE_NORMAL, "通关普通难度第一章解锁"},
    {data::MODE_HARD, "通关中等难度第一章解锁"},
};

constexpr const char* kBlockNotStory = "当前不能切换难度~~~";
constexpr const char* kBlockBoss = "正在挑战Boss，不能切换难度~~~";

playermodel& player() {
    return playermodel::getInstance();
}

bool inStoryFight() {
    return home_stage::isStoryFight();
}

bool fightingBoss() {
    return home_stage::isFightingBoss();
}

// Gives null when the table has no such stage, which can happen for the level after the current
// one.
const data::LevelRow* stageRow(int mode, int level) {
    return data::level_data().tryFind(data::stageKey(mode, level));
}

using widgets::setText;

}  // namespace

std::unique_ptr<FightLayer> FightLayer::create() {
    return std::make_unique<FightLayer>();
}

// The order matters: widgets are looked up before the methods that paint them run, and
// initModeSelect comes before setStageLevelInfo, which already uses the difficulty button and
// closes the panel.
FightLayer::FightLayer() : Screen(kClassName, kLayoutFile) {
    // The background lets the battle band show through and takes no touch.
    require<engine::Widget>("image_map_bg")->setTouchEnabled(false);
    skills_.init(layoutRoot(), this);

    fttypebt_ = require<engine::Button>("model");
    autoLabel_ = require<engine::Text>("model/Label_94");
    ring1_ = require<engine::ImageView>("model/on_1");
    ring2_ = require<engine::ImageView>("model/on_2");
    ring1_->setVisible(false);
    ring2_->setVisible(false);

    // Without a stored choice the skills start in manual mode. tyflag_ and the model's autoXP hold
    // the same value and are changed together everywhere in this class.
    tyflag_ = storage::keyValues().getBool(FIGHTAUTO_STORAGE_KEY, false);
    player().autoXP = tyflag_;
    showAutoLook();

    levelPanel_ = require<engine::Widget>("panel_select_stage");
    stagePanel_ = require<engine::Widget>("panel_select_stage/panel_stage");
    stageName_ = require<engine::Text>("panel_select_stage/panel_stage/stage_name_1");
    initModeSelect();
    setStageLevelInfo(data::FIGHTTYPE_NORMAL, player().curLevel);
    initControlPanel();
    coreList_ = std::make_unique<FightLayerCoreList>(*this);
    coreList_->initCore();
    coreList_->changeCoreBntType();
    onClick(fttypebt_, [this](engine::Widget*) { tapAutoToggle(); });
    skills_.fightplayersflag();

    engine::TouchListener band;
    // Only a touch that begins inside the battle band is claimed, so onTouchEnded runs for those
    // alone and closes the difficulty panel.
    band.onTouchBegan = [](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 p = touch->getLocation();
        return p.x >= kBandLeft && p.x <= kBandRight && p.y >= kBandBottom && p.y <= kBandTop;
    };
    band.onTouchEnded = [this](engine::Touch*, engine::Event*) { closeModelSelectPanel(); };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(band), this);
}

// Defined here because destroying coreList_ needs the full FightLayerCoreList type, which this
// source includes.
FightLayer::~FightLayer() = default;

void FightLayer::onScreenEnter() {
    skills_.attach();
}

void FightLayer::onScreenExit() {
    skills_.stop();
    coreList_->release();
}

void FightLayer::reInitCore() {
    ++coreRebuilds;
    coreList_->reInitCore();
}

// The leading :: reaches the free function; without it the member of the same name would hide it.
// isHangupComplete works the same way.
bool FightLayer::isChapterComplete() const {
    return ::isChapterComplete(player());
}

bool FightLayer::isHangupComplete() const {
    return ::isHangupComplete(player());
}

// ============================================================ stage label and difficulty

void FightLayer::initModeSelect() {
    selectButton_ = require<engine::Button>("panel_select_stage/button_select");
    choosePanel_ = require<engine::Widget>("panel_select_stage/panel_choose");
    chooseMask_ = require<engine::Widget>("panel_select_stage/panel_choose/panel");
    // Hidden and at opacity 0 is the closed state, so the first opening fades in from nothing. The
    // mask stays hidden until a mode request is under way.
    choosePanel_->setVisible(false);
    choosePanel_->setOpacity(0);
    chooseMask_->setVisible(false);
    onClick(selectButton_, [this](engine::Widget*) { openModePanel(); });
    for (int mode : {data::MODE_EASY, data::MODE_NORMAL, data::MODE_HARD}) {
        onClick(require<engine::Button>("panel_select_stage/panel_choose/button_" + std::to_string(mode)),
                [this, mode](engine::Widget*) { chooseMode(mode); });
    }
}

// Adventure and arena fights have fixed pictures; any other kind shows the player's current
// difficulty. A mode without an entry leaves the button as it is.
void FightLayer::showModePicture(int kind) {
    if (kind == data::FIGHTTYPE_ADVENTURE) {
        selectButton_->loadTextures("Map/yanxi_on.png", "Map/yanxi.png", "Map/yanxi_on.png",
                                    engine::ImageSource::Frame);
        return;
    }
    if (kind == data::FIGHTTYPE_ARENA) {
        selectButton_->loadTextures("Map/jingsai_on.png", "Map/jingsai.png", "Map/jingsai_on.png",
                                    engine::ImageSource::Frame);
        return;
    }
    auto it = kModePictures.find(player().curMode);
    if (it == kModePictures.end()) return;
    selectButton_->loadTextures(it->second.normal, it->second.pressed, it->second.normal,
                                engine::ImageSource::Frame);
}

// Stage numbers are shown for the normal fight only. The difficulty panel is closed too, because a
// choice opened for the previous stage may no longer be allowed.
void FightLayer::setStageLevelInfo(int kind, int level) {
    stageKind_ = kind;
    stageLevel_ = level;
    if (kind == data::FIGHTTYPE_NORMAL) {
        stagePanel_->setVisible(true);
        stageName_->setString(stageLabel(level));
    } else {
        stagePanel_->setVisible(false);
    }
    showModePicture(kind);
    closeModelSelectPanel();
}

// A second tap closes the panel, and that is tested before the fight checks so that an open panel
// can be closed during any fight.
void FightLayer::openModePanel() {
    if (panelOpen_) {
        closeModelSelectPanel();
        return;
    }
    if (!inStoryFight()) {
        global_ShowBlockWords(kBlockNotStory);
        return;
    }
    if (fightingBoss()) {
        global_ShowBlockWords(kBlockBoss);
        return;
    }
    panelOpen_ = true;
    // A fade-out still running would hide the panel at its end, so it has to be stopped before the
    // fade-in starts.
    choosePanel_->stopActionByTag(kPanelFadeTag);
    choosePanel_->setVisible(true);
    auto fade = engine::FadeTo::create(kPanelFadeSeconds, 255);
    fade->setTag(kPanelFadeTag);
    choosePanel_->runAction(std::move(fade));
}

// Can be called at any time: the mask is cleared even when the panel is already closed, and the
// fade runs only if it was open.
void FightLayer::closeModelSelectPanel() {
    chooseMask_->setVisible(false);
    if (!panelOpen_) return;
    // Cleared at the start of the fade, not at its end, so a tap during the fade opens the panel
    // again.
    panelOpen_ = false;
    choosePanel_->stopActionByTag(kPanelFadeTag);
    engine::NodeRef<engine::Widget> panel = choosePanel_;
    auto fade = engine::Sequence::create(engine::FadeTo::create(kPanelFadeSeconds, 0),
                                         engine::CallFunc::create([panel] {
                                             if (engine::Widget* p = panel.get()) p->setVisible(false);
                                         }));
    fade->setTag(kPanelFadeTag);
    choosePanel_->runAction(std::move(fade));
}

// Closes the panel before disabling its button; otherwise the modes could still be chosen with the
// button off.
void FightLayer::SetSelectModeBtnEnabled(bool on) {
    if (!on) closeModelSelectPanel();
    widgets::enable(selectButton_, on);
}

// Sends one mode request at a time. panelWaiting_ blocks further choices until finishModePanel
// runs, which happens on every answer as well as on a failed request.
void FightLayer::chooseMode(int mode) {
    if (panelWaiting_) return;
    if (mode == player().curMode) {
        closeModelSelectPanel();
        return;
    }
    // Checked again here because the fight may have changed since the panel was opened. If the
    // story fight is still on, the boss must be the reason, which picks the words.
    if (!inStoryFight() || fightingBoss()) {
        global_ShowBlockWords(inStoryFight() ? kBlockBoss : kBlockNotStory);
        closeModelSelectPanel();
        return;
    }
    panelWaiting_ = true;
    choosePanel_->setEnabled(false);
    chooseMask_->setVisible(true);
    engine::NodeRef<FightLayer> self(this);
    parse_server::getInstance().selectCurMode(
        mode,
        [self, mode](int result) {
            FightLayer* home = self.get();
            if (!home) return;
            if (result == 1) {
                // The picture is taken from the player's curMode and not from `mode`, so the model
                // has to hold the new mode by the time this reply runs.
                home->showModePicture(data::FIGHTTYPE_NORMAL);
                home_stage::changeMode();
            } else if (result == 2) {
                auto lock = kModeLockTexts.find(mode);
                if (lock != kModeLockTexts.end()) global_ShowBlockWords(lock->second);
            }
            home->finishModePanel();
        },
        [self] {
            if (FightLayer* home = self.get()) home->finishModePanel();
        });
}

// Common end of a mode request. The panel is enabled again before it closes, so that it takes taps
// the next time it opens.
void FightLayer::finishModePanel() {
    panelWaiting_ = false;
    choosePanel_->setEnabled(true);
    closeModelSelectPanel();
}

// ============================================================ the state button

void FightLayer::initControlPanel() {
    fightBossButton_ = require<engine::Button>("panel_button/boss");
    bossLabel_ = require<engine::Text>("panel_button/boss/Label_76");
    quickButton_ = require<engine::Button>("panel_button/fast_hook");
    onClick(fightBossButton_, [this](engine::Widget*) { tapFightButton(); });
    onClick(require<engine::Button>("panel_button/change_fight_role"),
            [this](engine::Widget*) { openFormation(); });
    onClick(quickButton_, [this](engine::Widget*) { tapQuickFight(); });
    updateFightButtonStatus(fightButtonByState(player()));
}

// The formation overlay, in the story fight only; it asks the stage again on confirm.
void FightLayer::openFormation() {
    // The overlay reaches the story check and the assist chooser through these static hooks, so
    // they are set before it is created. A missing position becomes 0 and a missing slot 1.
    BattleArrayLayer::neighbours.isNormalFight = [] { return inStoryFight(); };
    BattleArrayLayer::neighbours.chooseAssist =
        [](const std::string& mode, std::optional<int> pos, std::shared_ptr<battle_infos> team,
           std::optional<int> slot, std::optional<std::string> element) {
            std::unique_ptr<engine::Node> chooser =
                UpdateList(mode, pos.value_or(0), std::move(team), slot.value_or(1), std::move(element));
            chooser->setName("assist_chooser");
            return chooser;
        };
    if (!inStoryFight()) {
        global_ShowBlockWords("当前不能切换阵容~~~");
        return;
    }
    addChild(BattleArrayLayer::create(), kFormationZOrder);
}

// Stores the state that tapFightButton later acts on, then redraws the button to match. Stopping a
// blink halfway would leave the label faint, hence the reset to full opacity.
void FightLayer::updateFightButtonStatus(int state) {
    status_ = state;
    bossLabel_->stopActionByTag(kBlinkTag);
    bossLabel_->setOpacity(255);
    bossLabel_->setString(fightButtonLabel(state, player()));
    if (state == FIGHTBUTTON_FIGHTBOSS || state == FIGHTBUTTON_NEXTCHAPTER) {
        fightBossButton_->loadTextures("Map/fast_hook.png", "Map/fast_hook_on.png", "Map/fast_hook.png",
                                       engine::ImageSource::Frame);
        // One blink takes a second: half a second down to opacity 30 and half a second back. Only
        // the two states that invite a tap blink.
        auto blink = engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.5, 30), engine::FadeTo::create(0.5, 255)));
        blink->setTag(kBlinkTag);
        bossLabel_->runAction(std::move(blink));
    } else {
        fightBossButton_->loadTextures("Map/boss_.png", "Map/fast_hook_on.png", "Map/fast_hook.png",
                                       engine::ImageSource::Frame);
    }
}

void FightLayer::tapFightButton() {
    // Brightness doubles as the lock: chapterFlow dims the button while its pop-up is open, and
    // taps do nothing until it is bright again.
    if (!fightBossButton_->isBright()) return;
    switch (status_) {
        case FIGHTBUTTON_FIGHTBOSS:
            home_stage::fightBoss();
            break;
        case FIGHTBUTTON_NEXTCHAPTER:
            chapterFlow();
            break;
        case FIGHTBUTTON_FIGHTING:
            global_ShowBlockWords("正在挑战Boss~~~");
            break;
        case FIGHTBUTTON_HANGUP:
            global_ShowBlockWords("正在挂机~~~");
            break;
        case FIGHTBUTTON_ADVENTURE:
            global_ShowBlockWords("正在进行冒险战斗~~~");
            break;
        case FIGHTBUTTON_ARENA:
            global_ShowBlockWords("正在进行竞技战斗~~~");
            break;
        case FIGHTBUTTON_NEXTBOSS:
            global_ShowBlockWords("即将挑战~~~");
            break;
        default:
            break;
    }
}

// Opens the pop-up that unlocks the next chapter, after checking that the player stands on a
// chapter's last stage in the story fight. Otherwise the button returns to its boss state.
void FightLayer::chapterFlow() {
    playermodel& p = player();
    if (p.curLevel % 10 != 0 || !inStoryFight()) {
        updateFightButtonStatus(FIGHTBUTTON_FIGHTBOSS);
        return;
    }
    // Chapters have ten stages, and integer division rounds up: level 30 gives 39 / 10 = 3. Level
    // 1000 gives chapter 100, the last one.
    const int chapter = (p.curLevel + 9) / 10;
    if (chapter == 100) {
        global_ShowBlockWords("当前已达到最后一章");
        return;
    }
    auto key = data::MODE_KEY.find(p.curMode);
    auto entry = key == data::MODE_KEY.end() ? p.levelmode.end() : p.levelmode.find(key->second);
    // The mode's status has to be greater than the finished chapter: after chapter 3 it must be at
    // least 4. A mode without a record counts as locked.
    if (entry == p.levelmode.end() || entry->second.status <= chapter) {
        global_ShowBlockWords("该难度下一章节尚未解锁");
        return;
    }

    auto loaded = engine::LayoutLoader::load(kChapterLayout);
    if (!loaded) {
        engine::logf("FightLayer: %s did not load; no chapter pop-up", kChapterLayout);
        return;
    }
    // Dimmed only after the layout has loaded, so a failed load leaves the button usable.
    fightBossButton_->setBright(false);
    engine::Widget* pop = loaded.get();
    pop->setName(kChapterName);
    // The name and description come from the next stage's row, the power limit from the current
    // one. Missing rows or fields give empty text and a limit of 0.
    const data::LevelRow* next = stageRow(p.curMode, p.curLevel + 1);
    const data::LevelRow* here = stageRow(p.curMode, p.curLevel);
    setText(widgets::find(pop, "title"), next && next->nextname ? *next->nextname : "");
    setText(widgets::find(pop, "description"), next && next->description ? *next->description : "");
    const double power = p.basicmodel.science_point;
    const int limit = here && here->combat_power_limit ? *here->combat_power_limit : 0;
    setText(widgets::find(pop, "power_player/num"), global_trans_number(power));
    setText(widgets::find(pop, "power_require/num"), global_trans_number(limit));

    engine::NodeRef<engine::Widget> popRef(pop);
    engine::NodeRef<engine::Button> boss(fightBossButton_);
    auto* outer = dynamic_cast<engine::Widget*>(pop->findByPath("Panel"));
    if (outer) {
        outer->setTouchEnabled(true);
        // A tap on the outer panel closes the pop-up and gives the boss button back.
        outer->addClickEventListener([popRef, boss](engine::Widget*) {
            if (engine::Button* b = boss.get()) b->setBright(true);
            if (engine::Widget* w = popRef.get()) w->removeFromParent();
        });
    }
    auto* button = dynamic_cast<engine::Button*>(widgets::find(pop, "button"));
    // Below the limit the button gets no listener and keeps the layout's label, so the pop-up only
    // informs. Power equal to the limit is enough.
    if (button && power >= limit) {
        if (auto* mine = dynamic_cast<engine::Text*>(widgets::find(pop, "power_player/num")))
            mine->setTextColor(kEnoughPower);
        setText(button->findByPath("button_label"), "打破屏障，解锁章节！");
        engine::NodeRef<engine::Widget> outerRef(outer);
        button->addClickEventListener([popRef, boss, outerRef](engine::Widget* sender) {
            auto* self = static_cast<engine::Button*>(sender);
            if (!self->isBright()) return;
            // Dimming the button stops a second request, and switching off the outer panel keeps
            // the pop-up from being closed before the answer.
            self->setBright(false);
            if (engine::Widget* o = outerRef.get()) o->setTouchEnabled(false);
            engine::NodeRef<engine::Button> selfRef(self);
            const playermodel& pm = player();
            parse_server::getInstance().unlockNextChapter(
                pm.curMode, pm.curLevel,
                [popRef, boss, outerRef, selfRef](int result) {
                    if (engine::Button* b = boss.get()) b->setBright(true);
                    if (result == 1) {
                        home_stage::unlockNextChapter();
                        if (engine::Widget* w = popRef.get()) w->removeFromParent();
                        return;
                    }
                    // Refused: the pop-up stays and can be closed; its button takes a new tap.
                    if (engine::Widget* o = outerRef.get()) o->setTouchEnabled(true);
                    if (engine::Button* self = selfRef.get()) self->setBright(true);
                },
                [boss, outerRef, selfRef] {
                    // A failed request restores the controls just as a refusal does, so the player
                    // can try again or close the pop-up.
                    if (engine::Button* b = boss.get()) b->setBright(true);
                    if (engine::Widget* o = outerRef.get()) o->setTouchEnabled(true);
                    if (engine::Button* self = selfRef.get()) self->setBright(true);
                });
        });
    }
    // The raw pointer was taken before the move below, which leaves `loaded` empty; the layer owns
    // the pop-up from then on.
    chapterPop_ = pop;
    addChild(std::move(loaded), kChapterZ);
}

// ============================================================ quick idle

void FightLayer::lightQuickButton() {
    quickButton_->setBright(true);
}

// Dims the button as a lock at the first tap. It stays dim through the request, the confirmation
// and the reward display, and each step that ends the flow early lights it again.
void FightLayer::tapQuickFight() {
    if (!quickButton_->isBright()) return;
    quickButton_->setBright(false);
    const int gate = data::unlockGates().UNLOCK_QUICK_FIGHT;
    if (player().level < gate) {
        global_ShowBlockWords("通关第" + gateLabel(gate) + "关后解锁快速挂机！");
        lightQuickButton();
        return;
    }
    engine::NodeRef<FightLayer> self(this);
    parse_server::getInstance().getQuickFightTime(
        [self](int used) {
            FightLayer* home = self.get();
            if (!home) return;
            // A negative count means no usable answer, so the flow ends without a message.
            if (used < 0) {
                home->lightQuickButton();
                return;
            }
            home->openQuickPop(used);
        },
        [self] {
            if (FightLayer* home = self.get()) home->lightQuickButton();
        });
}

// Builds the confirmation from the number of runs already used today. With 2 used it offers
// QUICK_FIGHT_TIMES - 2 more, at the price listed for 2. The button remains dim; the cancel
// callback lights it, and the sure callback passes it on to confirmQuickFight.
void FightLayer::openQuickPop(int used) {
    auto params = std::make_shared<PopParams>();
    params->costtype = "diamond";
    params->extratime = 0;
    // The confirmation spends diamonds: it acts only when the touch ends on its button.
    params->isguide = false;
    params->remaintimes = data::QUICK_FIGHT_TIMES - used;
    params->totaltimes = data::QUICK_FIGHT_TIMES;
    params->own = static_cast<double>(player().diamond);
    params->cost = static_cast<double>(data::quickFightCost(used).value_or(0));
    engine::NodeRef<FightLayer> self(this);
    params->surecallback = [self, used] {
        if (FightLayer* home = self.get()) home->confirmQuickFight(used);
    };
    params->cancelcallback = [self] {
        if (FightLayer* home = self.get()) home->lightQuickButton();
    };
    auto pop = PopLayer::Quick_Fight(params);
    pop->setName(kQuickPopName);
    addChild(std::move(pop), kQuickPopZ);
}

// The daily limit is tested before the diamonds, so its message wins when both fall short. With no
// run used yet the diamond test is skipped. These tests only spare a request; the server's result
// decides.
void FightLayer::confirmQuickFight(int used) {
    const int price = data::quickFightCost(used).value_or(0);
    if (used >= data::QUICK_FIGHT_TIMES) {
        global_riseWord("今日次数不足");
        lightQuickButton();
        return;
    }
    if (used >= 1 && player().diamond < price) {
        global_riseWord("钻石不足~~~");
        lightQuickButton();
        return;
    }
    engine::NodeRef<FightLayer> self(this);
    parse_server::getInstance().passQuickFight(
        [self](int result, const idle_report& report) {
            FightLayer* home = self.get();
            if (!home) return;
            if (result == 1) {
                home->showQuickFight(report);
                return;
            }
            // Result 2 means too few diamonds; any other refusal is reported as no runs left.
            global_riseWord(result == 2 ? "钻石不足~~~" : "今日次数不足");
            home->lightQuickButton();
        },
        [self] {
            if (FightLayer* home = self.get()) home->lightQuickButton();
        });
}

// Plays the waiting clock over a dark cover, then shows the report. Both are added to the running
// scene, not to this layer, so that they lie above the whole screen.
void FightLayer::showQuickFight(const idle_report& report) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        lightQuickButton();
        return;
    }
    auto cover = engine::LayerColor::create({15, 15, 15, 240}, data::SCREEN_WIDTH, data::SCREEN_HEIGHT);
    cover->setName(kQuickCoverName);
    engine::TouchListener swallow;
    swallow.swallowTouches = true;
    // Claiming each touch, together with swallowTouches, keeps taps from reaching the controls
    // under the cover.
    swallow.onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(swallow), cover.get());
    auto clock = engine::ArmatureNode::create(kClockFile, kClockName);
    clock->play(kClockAnimation);
    clock->setPosition(data::SCREEN_WIDTH / 2.f, data::SCREEN_HEIGHT / 2.f);
    // The references have to be taken here, since the moves below empty both pointers.
    engine::NodeRef<engine::LayerColor> coverRef(cover.get());
    engine::NodeRef<engine::ArmatureNode> clockRef(clock.get());
    scene->addChild(std::move(cover), kQuickCoverZ);
    scene->addChild(std::move(clock), kClockZ);

    engine::NodeRef<FightLayer> self(this);
    engine::NodeRef<engine::Scene> sceneRef(scene);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kQuickShowSeconds),
        engine::CallFunc::create([self, sceneRef, coverRef, clockRef, report] {
            // Cover and clock fade out and remove themselves while the summary opens; either may
            // already be gone, hence the null test.
            for (engine::Node* n :
                 {static_cast<engine::Node*>(coverRef.get()), static_cast<engine::Node*>(clockRef.get())})
                if (n)
                    n->runAction(engine::Sequence::create(engine::FadeOut::create(kQuickFadeSeconds),
                                                          engine::RemoveSelf::create()));
            engine::Scene* s = sceneRef.get();
            if (!s) return;
            // The quick button is lit only when the summary calls back, which ends the lock taken
            // in tapQuickFight.
            hangup_summary::show(s, report, hangup_summary::Kind::Quick, [self] {
                if (FightLayer* home = self.get()) home->lightQuickButton();
            });
        })));
}

// ============================================================ automatic skills

void FightLayer::tapAutoToggle() {
    // Arena fights run on automatic skills only, so the switch is refused there and the stored
    // choice stays as it was.
    if (home_stage::isArenaFight()) {
        global_riseWord("PVP战斗只能进行自动战斗...");
        return;
    }
    tyflag_ = !tyflag_;
    storage::keyValues().setBool(FIGHTAUTO_STORAGE_KEY, tyflag_);
    player().autoXP = tyflag_;
    global_ShowBlockWords(tyflag_ ? "战斗模式已切换为自动" : "战斗模式已切换为手动",
                          BlockWordsOptions().withColor(data::RISE_WORDS_SUCCESS));
    showAutoLook();
}

// Sets the mode from outside without a notice and without writing storage, so the player's own
// stored choice is what the next FightLayer starts from.
void FightLayer::updateFighttypeAuto(bool on) {
    if (on == tyflag_) return;
    tyflag_ = on;
    player().autoXP = on;
    showAutoLook();
}

// The label names what a tap will do, not the present state: with automatic skills on it offers to
// stop them. The button and ring pictures show the present state.
void FightLayer::showAutoLook() {
    autoLabel_->setString(tyflag_ ? "停止自动" : "开启自动");
    if (tyflag_) {
        fttypebt_->loadTextures("Map/model_auto.png", "Map/model_auto_on.png", "Map/model_auto.png",
                                engine::ImageSource::Frame);
    } else {
        fttypebt_->loadTextures("Map/model_not_auto.png", "Map/model_not_auto_on.png",
                                "Map/model_not_auto.png", engine::ImageSource::Frame);
    }
    const char* ring = tyflag_ ? "Map/Have in hand_bg_on.png" : "Map/Have in hand_bg_off.png";
    ring1_->loadTexture(ring, engine::ImageSource::Frame);
    ring2_->loadTexture(ring, engine::ImageSource::Frame);
}
