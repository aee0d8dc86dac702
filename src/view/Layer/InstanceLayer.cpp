/*
 * Lists the dungeons of three tabs, opens a panel of chapters and levels for one of them, and
 * starts a fight or sweep from there. Choosing a tab draws its status from a per-tab cache or
 * requests it first, and that status fills parallel vectors, indexed by dungeon place minus one,
 * which the level panel reads. A level tap goes through a drop preview to startLevel(), and
 * onStart() handles the outcome. Much of the drawing reads tab_ and modeType_, so these are set
 * before it; modeType_ 0 means no level panel is open. Asynchronous callbacks hold checked
 * references because the screen may have gone.
 */
#include "view/Layer/InstanceLayer.h"

#include <utility>

#include "controller/SwitchManageLayerEvents.h"
#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/DiamondUpdateTable.h"
#include "data/StageTables.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "data/language_constants.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "model/playermodel.h"
#include "proto/Results.h"
#include "view/Layer/DropPreviewLayer.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/Widgets.h"
#include "view/ViewFeedback.h"

namespace {

constexpr const char* kLevelPicture = "adventure/button_adventure.png";
constexpr const char* kCurrentPicture = "adventure/button_adventure_on.png";
constexpr const char* kLockedPicture = "adventure/button_adventure_lock.png";
// Stamped on cleared levels up to the sweepable one; cleared levels above it get the other stamp.
constexpr const char* kSweepableStamp = "adventure/word_done2.png";
constexpr const char* kClearedStamp = "adventure/word_done.png";
const engine::Color4B kOutline{70, 40, 20, 255};

// The key of the k-th dungeon of a tab in the text and picture tables ("TR_1", "AD_4", "AC_2").
std::string dungeonKey(int tab, int k) {
    // A tab that is neither training nor normal takes the "AC_" family, so the last case also
    // serves as the fallback.
    const char* family = tab == data::ADVENTURE_TYPE_TRAINING ? "TR_" : tab == data::ADVENTURE_TYPE_NORMAL ? "AD_" : "AC_";
    return family + std::to_string(k);
}

// A missing key gives an empty string, so a dungeon without a table entry gets blank text rather
// than an exception.
std::string lookup(const std::map<std::string, std::string>& table, const std::string& key) {
    auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// Takes ownership: when no scene is running, the node is destroyed on return instead of being
// shown. Popups go on the scene rather than on this screen, so they can outlast it.
void addToScene(std::unique_ptr<engine::Node> node, int z) {
    if (!node) return;
    if (engine::Scene* scene = runningScene()) scene->addChild(std::move(node), z);
}

void notice(const std::string& text) {
    global_ShowBlockWords(text);
}

void outline(const engine::Node* root, const std::string& path) {
    if (auto* t = widgets::find<engine::Text>(root, path)) t->enableOutline(kOutline, 2);
}

// The ticket a level of a dungeon costs (its stage's fight_ticket); 0 for none.
int ticketOf(int mode, int level) {
    // Both a missing stage row and a row without a ticket end up as 0.
    const data::LevelRow* row = data::level_data().tryFind(data::stageKey(mode, level));
    return row && row->fight_ticket ? *row->fight_ticket : 0;
}

// The small picture of the first member of a level's monster team.
std::string chapterPicture(int mode, int level) {
    const data::LevelRow* stage = data::level_data().find(data::stageKey(mode, level));
    const data::MonsterTeamRow* team = stage ? data::monster_team_data().find(stage->boss_team) : nullptr;
    // A gap anywhere in the chain from stage to team to monster to model gives an empty path,
    // which the caller takes as a sign to keep the template's picture.
    if (!team || team->members.empty()) return {};
    const data::MonsterRow* monster = data::monster_data().find(team->members.front().monster);
    const data::ModelRow* model = monster ? data::model_data().find(monster->modelid) : nullptr;
    return model ? "StageRes/role1/" + model->cute_role + ".png" : std::string();
}

// The chosen button stops taking touches, so tapping it again cannot reload what is already shown.
// Chapter buttons use the same look.
void tabLook(engine::Button* tab, bool chosen) {
    tab->setHighlighted(chosen);
    tab->setTouchEnabled(!chosen);
}

}  // namespace

std::unique_ptr<InstanceLayer> InstanceLayer::create(const std::any& initparam) {
    std::optional<int> panelID, instType;
    // With an empty value or another type inside, both optionals stay unset and the screen opens
    // on the training tab.
    if (const auto* param = std::any_cast<SwitchInitParam>(&initparam)) {
        panelID = param->panelID;
        instType = param->instType;
    }
    return std::make_unique<InstanceLayer>(panelID, instType);
}

InstanceLayer::InstanceLayer(std::optional<int> panelID, std::optional<int> instType)
    : Screen("InstanceLayer", kLayoutFile) {
    list_ = require<engine::Widget>("panel_1");
    dungeons_ = require<engine::ScrollView>("panel_1/panel_left");
    panel_ = require<engine::Widget>("framepanel");
    chapterStrip_ = require<engine::ListView>("framepanel/listview_ranklist");
    tryButton_ = require<engine::Button>("button_time");
    title_ = require<engine::Text>("framepanel/label_title");
    left_ = require<engine::Text>("framepanel/Label_left");
    leftDetail_ = require<engine::Text>("framepanel/Label_left_detail");
    for (int i = 1; i <= kLevelsPerChapter; ++i)
        levels_.push_back(require<engine::Button>("framepanel/button_guanka" + std::to_string(i)));

    // The two templates leave the layout and are cloned for each entry.
    if (engine::Widget* entry = require<engine::Widget>("panel_left/adven_1"); entry->getParent()) {
        // Cloned while the original is still in the layout, since removing it from its parent may
        // end its life.
        entryTemplate_ = entry->clone();
        dungeons_->removeChild(entry);
    }
    if (engine::Widget* chapter = require<engine::Widget>("listview_ranklist/Button_guanka"); chapter->getParent()) {
        chapterTemplate_ = chapter->clone();
        chapterStrip_->removeAllItems();
    }
    tryButton_->setVisible(true);
    panel_->setVisible(false);
    onClick(tryButton_, [this](engine::Widget*) { buyMoreTime(); });
    onClick(require<engine::Button>("framepanel/button_return"), [this](engine::Widget*) {
        // Zero tells later answers that no level panel is open, so they do not rewrite its counter
        // line.
        modeType_ = 0;
        panel_->setVisible(false);
        list_->setVisible(true);
    });
    const std::pair<int, const char*> tabs[] = {{data::ADVENTURE_TYPE_TRAINING, "button_shilian"},
                                                {data::ADVENTURE_TYPE_NORMAL, "button_adven"},
                                                {data::ADVENTURE_TYPE_ACTIVITY, "button_activity"}};
    for (const auto& [tab, name] : tabs) {
        tabs_[tab] = require<engine::Button>(std::string("panel_1/") + name);
        onClick(tabs_[tab], [this, tab = tab](engine::Widget*) { setInstancePanel(tab); });
    }

    // A requested tab counts only if it has dungeons; otherwise training is opened.
    const int tab = panelID && data::dungeonCount(*panelID) > 0 ? *panelID : data::ADVENTURE_TYPE_TRAINING;
    // The requested dungeon is only remembered here, because its levels are unknown until the
    // status arrives. It must be stored before setInstancePanel(), which may draw the tab and use
    // it up.
    if (instType && *instType >= 1 && *instType <= data::dungeonCount(tab)) pendingPanel_ = instType;
    setInstancePanel(tab);
}

void InstanceLayer::onScreenExit() {
    // Once the templates are released, initInstanceTypes() and addScrollview() return before
    // building entries, so a late redraw adds none.
    entryTemplate_.reset();
    chapterTemplate_.reset();
    tab_ = data::ADVENTURE_TYPE_TRAINING;
}

// ============================================================ tabs and their status

void InstanceLayer::setInstancePanel(int tab) {
    for (auto& [t, button] : tabs_) tabLook(button, false);
    // Set before getmsg(), because drawing the entries and judging a late answer both compare with
    // the current tab.
    tab_ = tab;
    getmsg(tab);
    if (auto it = tabs_.find(tab); it != tabs_.end()) tabLook(it->second, true);
    dungeons_->jumpToTop();
}

void InstanceLayer::getmsg(int tab) {
    // A tab visited before is redrawn from its stored status without a new request; updataUI() and
    // setTrainingCounters() keep that copy current.
    if (auto it = msgDate_.find(tab); it != msgDate_.end()) {
        drawTab(tab, it->second);
        runPendingPanel();
        return;
    }
    engine::NodeRef<InstanceLayer> self(this);
    adventure_manager::getInstance().getAdventureStatus(tab, [self, tab](const proto::get_adventure_status::Answer& a) {
        InstanceLayer* screen = self.get();
        // A failed answer is not stored, so choosing the tab again sends a new request.
        if (!screen || a.result != proto::result::kDone) return;
        screen->msgDate_[tab] = a;
        if (screen->tab_ != tab) return;  // another tab was chosen meanwhile: kept for later
        screen->drawTab(tab, a);
        screen->runPendingPanel();
    });
}

void InstanceLayer::drawTab(int tab, const proto::get_adventure_status::Answer& status) {
    const bool training = tab == data::ADVENTURE_TYPE_TRAINING;
    tryButton_->setVisible(training);
    // The numbers are passed by value because setTrainingCounters() writes into the cached
    // training status, which may be the very object `status` refers to.
    if (training) setTrainingCounters(static_cast<int>(status.traintime), static_cast<int>(status.buy_time));
    // An answer without a mode list is drawn as an empty list.
    initInstanceTypes(status.mode.value_or(std::vector<proto::adventure_mode>{}));
}

void InstanceLayer::runPendingPanel() {
    if (!pendingPanel_) return;
    const int k = *pendingPanel_;
    // Cleared before use, so the request opens a panel once and later tab changes do not bring it
    // back. A place beyond the entries received is dropped.
    pendingPanel_.reset();
    if (k <= static_cast<int>(InstStatus_.size())) updatePanelright(k);
}

void InstanceLayer::setTrainingCounters(int used, int bought) {
    mytime_ = used;
    buytime_ = bought;
    // Each bought try adds one and each used try takes one: with 2 bought and 3 used, one less
    // than the free allowance is left.
    remaintime_ = ADVENTURE_FREE_TRIES + buytime_ - mytime_;
    // The cached status is updated too; without this, returning to the training tab would bring
    // back the counts from before the last fight or purchase.
    if (auto it = msgDate_.find(data::ADVENTURE_TYPE_TRAINING); it != msgDate_.end()) {
        it->second.traintime = used;
        it->second.buy_time = bought;
    }
    widgets::setText(tryButton_, "num", std::to_string(remaintime_));
}

// ============================================================ the dungeon list

void InstanceLayer::initInstanceTypes(const std::vector<proto::adventure_mode>& modes) {
    dungeons_->removeAllChildren();
    // The three vectors are emptied together and refilled in step, so one index means the same
    // dungeon in each of them.
    instlevel_.clear();
    roblevel_.clear();
    InstStatus_.clear();
    if (!entryTemplate_) return;
    const float height = entryTemplate_->getContentSize().height;
    const float gap = 10;
    // The inner height never falls below the visible height, so a short list still starts at the
    // top. With entries 200 high and a gap of 10, three need 630; in a 500-high view two need only
    // 420, so 500 is used.
    const float inner = std::max(dungeons_->getContentSize().height,
                                 static_cast<float>(modes.size()) * (height + gap));
    dungeons_->setInnerContainerSize({dungeons_->getContentSize().width, inner});
    const bool event = tab_ == data::ADVENTURE_TYPE_ACTIVITY;
    for (size_t i = 0; i < modes.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const proto::adventure_mode& m = modes[i];
        instlevel_.push_back(static_cast<int>(m.level));
        roblevel_.push_back(static_cast<int>(m.roblevel));
        InstStatus_.push_back(static_cast<int>(m.status));

        std::unique_ptr<engine::Widget> entry = entryTemplate_->clone();
        entry->setName("adven_" + std::to_string(k));
        // Top to bottom: the entry's centre, moved to where its anchor lies.
        const float centre = inner - height * (static_cast<float>(i) + 0.5f) - gap * static_cast<float>(i);
        // With an inner height of 630, entries 200 high and a gap of 10, the centres lie at 530,
        // 320 and 110. An anchor at the bottom edge (y 0) moves the first position to 530 - 100 =
        // 430, and a centred anchor leaves it at 530.
        entry->setPosition(entryTemplate_->getPositionX(),
                           centre + (entryTemplate_->getAnchorPoint().y - 0.5f) * height);
        const std::string key = dungeonKey(tab_, k);
        auto* picture = widgets::find<engine::Button>(entry.get(), "button");
        if (picture) {
            const std::string path = lookup(data::ADVENTURE_BG_PATH, key);
            picture->loadTextures(path, path, path);
            registerTexture({path});
        }
        widgets::setText(entry.get(), "button/Label_type", lookup(data::L_ADVENTURE_DROPNAMES, key));
        widgets::setText(entry.get(), "button/Label_name", lookup(data::L_ADVENTURE_NAMES, key));
        if (event) {
            outline(entry.get(), "button/Label_type");
            outline(entry.get(), "button/Label_name");
        }
        std::function<void()> tap;
        switch (m.status) {
            // Status 0 is locked: a tap only explains why. The texts set first are those of the
            // training tab; the normal tab replaces the label, and the event tab both label and
            // refusal.
            case 0: {
                widgets::show(entry.get(), "button/adven_unlock", true);
                std::string lock = "60级解锁";
                std::string refusal = data::L_INSTANCE_LAYER.at("instancelocked");
                if (tab_ == data::ADVENTURE_TYPE_NORMAL) {
                    lock = "通关" + std::to_string(data::unlockGates().UNLOCK_AD_ELE) + "关解锁";
                } else if (event) {
                    lock = "敬请期待~~";
                    refusal = data::L_INSTANCE_LAYER.at("activitylocked");
                }
                widgets::setText(entry.get(), "button/adven_unlock/Label_time", lock);
                tap = [refusal] { notice(refusal); };
                break;
            }
            case 1:
                // Status 1 is a lock with the dungeon's own wording on the training tab. On the
                // other tabs `tap` stays empty, so no handler is attached below.
                if (tab_ == data::ADVENTURE_TYPE_TRAINING) {
                    widgets::show(entry.get(), "button/adven_unlock", true);
                    widgets::setText(entry.get(), "button/adven_unlock/Label_time", lookup(data::L_TRAIN_LOCKED_WORDS, key));
                    tap = [] { notice(data::L_INSTANCE_LAYER.at("trainlocked")); };
                }
                break;
            default:
                widgets::show(entry.get(), "button/adven_unlock", false);
                // k is captured by value as the 1-based place, the same number that frontier(),
                // sweepable() and the text keys use.
                tap = [this, k] { updatePanelright(k); };
                break;
        }
        // The list takes ownership and leaves `entry` empty, so from here on the entry is reached
        // through the returned pointer.
        engine::Widget* added = static_cast<engine::Widget*>(dungeons_->addChild(std::move(entry)));
        if (picture = widgets::find<engine::Button>(added, "button"); picture && tap)
            onClick(picture, [tap = std::move(tap)](engine::Widget*) { tap(); });
    }
}

// ============================================================ the level panel

int InstanceLayer::frontier(int k) const {
    // The highest level open to the player in dungeon k. An unknown place gives 1, which leaves
    // just the first level open.
    return k >= 1 && k <= static_cast<int>(instlevel_.size()) ? instlevel_[static_cast<size_t>(k - 1)] : 1;
}

int InstanceLayer::sweepable(int k) const {
    // The highest level that can be swept. Levels count from 1, so the fallback of 0 makes none
    // sweepable.
    return k >= 1 && k <= static_cast<int>(roblevel_.size()) ? roblevel_[static_cast<size_t>(k - 1)] : 0;
}

void InstanceLayer::updatePanelright(int k) {
    // Must come first: the counter line and the chapter strip below both find their dungeon
    // through modeType_.
    modeType_ = k;
    list_->setVisible(false);
    panel_->setVisible(true);
    title_->setString(lookup(data::L_ADVENTURE_NAMES, dungeonKey(tab_, k)));
    // The fraction is dropped, so only full chapters are listed: with ten levels to a chapter, 23
    // stages give 2 chapters.
    chapters_ = data::stageCountOfMode(data::level_data(), modeOf(k)) / kLevelsPerChapter;
    writeCounterLine();
    addScrollview();
}

void InstanceLayer::writeCounterLine() {
    // Event dungeons show no counter; training shows the tries left and normal dungeons the
    // tickets held.
    const bool shown = tab_ != data::ADVENTURE_TYPE_ACTIVITY;
    left_->setVisible(shown);
    leftDetail_->setVisible(shown);
    if (tab_ == data::ADVENTURE_TYPE_TRAINING) {
        left_->setString("剩余挑战次数");
        leftDetail_->setString(std::to_string(remaintime_) + "次");
    } else if (tab_ == data::ADVENTURE_TYPE_NORMAL) {
        left_->setString("剩余挑战券");
        // The first level's ticket stands for the whole dungeon, as it does in the popup for
        // missing tickets in onStart(). The count is read anew on each call, so calling this again
        // after a fight is enough to refresh it.
        const int held = item_manager::getInstance().getItemNumber(ticketOf(modeOf(modeType_), 1));
        leftDetail_->setString(std::to_string(held) + "张");
    }
}

void InstanceLayer::addScrollview() {
    chapterStrip_->removeAllItems();
    if (!chapterTemplate_) return;
    // kChapterSpacing runs from the start of one chapter to the start of the next, while the list
    // wants the space between them: a spacing of 150 and a width of 130 leave a margin of 20.
    chapterStrip_->setItemsMargin(kChapterSpacing - chapterTemplate_->getContentSize().width);
    const int mode = modeOf(modeType_);
    const int F = frontier(modeType_);
    for (int c = 1; c <= chapters_; ++c) {
        std::unique_ptr<engine::Widget> chapter = chapterTemplate_->clone();
        chapter->setName("chapter_" + std::to_string(c));
        widgets::setText(chapter.get(), "name", "章节" + std::to_string(c));
        if (auto* role = widgets::find<engine::ImageView>(chapter.get(), "image_role")) {
            // A chapter is pictured by its last level: with ten levels to a chapter, chapter 2
            // takes the monster of level 20.
            const std::string picture = chapterPicture(mode, kLevelsPerChapter * c);
            if (!picture.empty()) {
                role->loadTexture(picture);
                registerTexture({picture});
            }
        }
        // A chapter is open as soon as its first level is. With ten levels to a chapter, chapter 2
        // starts at level 11, so it is locked at a frontier of 10 and open at 11.
        const bool locked = (c - 1) * kLevelsPerChapter + 1 > F;
        widgets::show(chapter.get(), "image_lock", locked);
        engine::Widget* added = chapterStrip_->pushBackCustomItem(std::move(chapter));
        // A locked chapter can still be looked at: its levels appear dimmed, and the notice says
        // it is locked.
        onClick(added, [this, c, locked](engine::Widget*) {
            selectChapter(c);
            if (locked) notice(data::L_INSTANCE_LAYER.at("pagelocked"));
        });
    }
    // The last unlocked chapter ends up chosen, its levels shown.
    for (int c = 1; c <= chapters_ && (c - 1) * kLevelsPerChapter + 1 <= F; ++c) selectChapter(c);
}

void InstanceLayer::selectChapter(int chapter) {
    shownChapter_ = chapter;
    const std::vector<engine::Widget*> items = chapterStrip_->getItems();
    for (size_t i = 0; i < items.size(); ++i) {
        // An item that is not a button is skipped but still counts towards the position, which has
        // to match the chapter number.
        auto* button = dynamic_cast<engine::Button*>(items[i]);
        if (!button) continue;
        tabLook(button, static_cast<int>(i) + 1 == chapter);
    }
    initguankaBnt(chapter);
}

// Dresses the fixed set of level buttons for one chapter. Levels beyond the frontier are dimmed,
// the frontier level gets the highlighted picture, and cleared ones below it a stamp. n numbers
// levels through the whole dungeon: with ten to a chapter, the fourth of chapter 3 is 24.
void InstanceLayer::initguankaBnt(int chapter) {
    const int F = frontier(modeType_), R = sweepable(modeType_);
    const bool event = tab_ == data::ADVENTURE_TYPE_ACTIVITY;
    for (int i = 1; i <= kLevelsPerChapter; ++i) {
        engine::Button* button = levels_[static_cast<size_t>(i - 1)];
        const int n = (chapter - 1) * kLevelsPerChapter + i;
        widgets::setText(button, "label", std::to_string(chapter) + "-" + std::to_string(i));
        outline(button, "label");
        auto* done = widgets::find<engine::ImageView>(button, "done");
        // The same buttons serve each chapter in turn, so the stamp, pictures and touch state left
        // by the previous one are reset before the cases below.
        if (done) done->setVisible(false);
        button->loadTextures(kLevelPicture, kCurrentPicture, kLockedPicture, engine::ImageSource::Frame);
        button->setTouchEnabled(true);
        if (n > F) {
            button->setBright(false);
            // A dimmed button must still react here, or the notice about the locked level could
            // not be shown.
            button->setActsWhenDimmed(true);
            onClick(button, [](engine::Widget*) { notice(data::L_INSTANCE_LAYER.at("guankalocked")); });
            continue;
        }
        button->setBright(true);
        button->setActsWhenDimmed(false);
        if (n == F) {
            // The highlighted picture is used for all three states, so the frontier level keeps it
            // whether pressed or not.
            button->loadTextures(kCurrentPicture, kCurrentPicture, kCurrentPicture, engine::ImageSource::Frame);
        } else if (done && !event) {
            done->loadTexture(n <= R ? kSweepableStamp : kClearedStamp, engine::ImageSource::Frame);
            done->setVisible(true);
        }
        onClick(button, [this, button, n](engine::Widget*) { tapLevel(button, n); });
    }
}

// Chooses between fight and sweep; levels beyond the frontier have their own handler and do not
// arrive here. With a frontier of 8 and a sweepable level of 5, level 8 is fought, level 5 is
// swept, and level 6 is fought again with a notice that it cannot be swept yet.
void InstanceLayer::tapLevel(engine::Button* button, int n) {
    const int k = modeType_;
    const int F = frontier(k), R = sweepable(k);
    if (tab_ == data::ADVENTURE_TYPE_ACTIVITY) {
        // On the event tab only the frontier level can be started; a cleared one gives just a
        // notice.
        if (n == F) {
            fightBoos(k, n, false);
        } else {
            global_ShowBlockWords("活动副本只能通关一次哦~~");
        }
    } else if (n == F) {
        fightBoos(k, n, false);
    } else if (n <= R) {
        fightBoos(k, n, true);
    } else {
        fightBoos(k, n, false);
        notice(data::L_INSTANCE_LAYER.at("guankanorob"));
    }
    // A second tap of the same level within the guard opens nothing more.
    button->setTouchEnabled(false);
    // The timer may fire after the button has gone, so it holds a checked reference instead of the
    // pointer.
    engine::NodeRef<engine::Button> ref(button);
    scheduleOnce(
        [ref](double) {
            if (engine::Button* b = ref.get()) b->setTouchEnabled(true);
        },
        kLevelTapGuard);
}

// ============================================================ starting a level

void InstanceLayer::fightBoos(int k, int n, bool sweep) {
    // Tab and mode are fixed at the tap, because the player may be on another tab by the time the
    // preview calls back. The fight starts only through that callback.
    const int tab = tab_, mode = modeOf(k);
    engine::NodeRef<InstanceLayer> self(this);
    auto start = [self, tab, mode, n, sweep] {
        if (InstanceLayer* screen = self.get()) screen->startLevel(tab, mode, n, sweep);
    };
    addToScene(DropPreviewLayer::create(data::FIGHTTYPE_ADVENTURE, mode, n, true, sweep, std::move(start)),
               kPreviewZ);
}

void InstanceLayer::startLevel(int tab, int mode, int n, bool sweep) {
    adventure_manager& adventure = adventure_manager::getInstance();
    engine::NodeRef<InstanceLayer> self(this);
    // Shared by the three tabs. If the screen has gone, counters and lines no longer matter and
    // only a reward is still worth showing.
    auto done = [self, tab, mode](const adventure_start& start) {
        if (InstanceLayer* screen = self.get()) {
            screen->onStart(tab, mode, start);
        } else if (start.code == 1 && start.reward) {
            addToScene(PopLayer::Gain(ViewFeedback::rewardPopupParams(*start.reward)), kPopupZ);  // gone: the reward still shows
        }
    };
    switch (tab) {
        case data::ADVENTURE_TYPE_TRAINING:
            // Training also passes the tries used and bought, which this screen tracks; the other
            // tabs leave these arguments out.
            adventure.beginAdventureFight(tab, mode, n, sweep, std::move(done), mytime_, buytime_);
            break;
        case data::ADVENTURE_TYPE_NORMAL: {
            const playermodel& player = playermodel::getInstance();
            // A full component bag stops the start before anything is requested, so no ticket is
            // spent through this path; a popup about the bag limit is offered instead.
            if (player.component_count >= player.component_limit) {
                if (auto pop = PopLayer::Go_Buy_Baglimit_Component()) addChild(std::move(pop), kBagFullZ);
                return;
            }
            adventure.beginAdventureFight(tab, mode, n, sweep, std::move(done));
            break;
        }
        default:
            // Event levels are started with sweep off, whatever was passed in.
            adventure.beginAdventureFight(tab, mode, n, false, std::move(done));
            break;
    }
}

// Code 1 is success, 2 a failed sweep, 3 no tries or tickets left but more to be had, and 4 the
// day's tries used up. Other codes are ignored without a message.
void InstanceLayer::onStart(int tab, int mode, const adventure_start& start) {
    switch (start.code) {
        case 1: {
            if (!start.reward) return;  // an event level already cleared
            addToScene(PopLayer::Gain(ViewFeedback::rewardPopupParams(*start.reward)), kPopupZ);
            if (tab == data::ADVENTURE_TYPE_TRAINING) {
                const int before = tab_;
                // The counters are stored even if another tab is on screen by now; the visible
                // line is rewritten only while a training dungeon's panel is open.
                setTrainingCounters(start.traintime, start.buy_time);
                if (before == tab && modeType_ != 0) writeCounterLine();
            } else if (tab == data::ADVENTURE_TYPE_NORMAL && tab_ == tab && modeType_ != 0) {
                writeCounterLine();
            }
            return;
        }
        case 2:
            notice("扫荡失败");
            return;
        case 3:
            if (tab == data::ADVENTURE_TYPE_TRAINING) {
                // Running out of training tries leads straight to the purchase, while the other
                // tabs open a popup about getting the missing ticket.
                buyMoreTime();
                notice("挑战次数已用完,可购买");
            } else {
                auto params = std::make_shared<PopParams>();
                params->item = ticketOf(mode, 1);
                addToScene(PopLayer::Go_Gain_Layer(params), kPopupZ);
                notice("挑战券已用完,可购买");
            }
            return;
        case 4:
            notice("今日挑战次数已全用完了");
            return;
        default:
            return;
    }
}

// ============================================================ buying a try

void InstanceLayer::buyMoreTime() {
    // The limit is checked before a price is looked up, so the popup does not appear once the last
    // allowed try has been bought.
    if (buytime_ >= ADVENTURE_MOST_BOUGHT_TRIES) {
        notice(data::L_NO_TIMES);
        return;
    }
    // The price depends on which purchase this is: with 2 already bought, the cost of the third is
    // looked up. Without a price nothing is offered.
    const std::optional<int> price = data::diamondCost(data::DiamondCostKind::DungeonTry, buytime_ + 1);
    if (!price) return;
    auto params = std::make_shared<PopParams>();
    params->costtype = "diamond";
    params->cost = static_cast<double>(*price);
    params->own = static_cast<double>(playermodel::getInstance().diamond);
    engine::NodeRef<InstanceLayer> self(this);
    // Runs when the player confirms. The popup sits on the scene and may outlast this screen, so
    // the screen is looked up again when the answer comes.
    params->surecallback = [self] {
        adventure_manager::getInstance().addTrainTime([self](int result, int traintime) {
            InstanceLayer* screen = self.get();
            switch (result) {
                case proto::result::kDone:
                    if (screen) {
                        // The answer brings the tries used but not the tries bought, so the bought
                        // count is raised here: from 1 to 2, which adds one remaining try if the
                        // used count has not changed.
                        screen->setTrainingCounters(traintime, screen->buytime_ + 1);
                        if (screen->tab_ == data::ADVENTURE_TYPE_TRAINING && screen->modeType_ != 0)
                            screen->writeCounterLine();
                    }
                    return;
                case proto::result::add_train_time::kAllBought:
                    // The failure notices do not need the screen, so they appear even after it has
                    // been closed.
                    notice("今日已经购买过挑战次数");
                    return;
                case proto::result::add_train_time::kDiamondsShort:
                    notice("钻石数量不足");
                    return;
                default:
                    return;
            }
        });
    };
    addToScene(PopLayer::Add_Instance_Times(params), kPopupZ);
}

// ============================================================ after a won fight

void InstanceLayer::updataUI(int mode, int) {
    // Only the mode is used; it yields the tab and the dungeon's place in it. The status is
    // requested anew instead of read from the cache, which still holds the levels from before the
    // fight.
    const int tab = data::dungeonTab(mode), k = data::dungeonPlace(mode);
    engine::NodeRef<InstanceLayer> self(this);
    adventure_manager::getInstance().getAdventureStatus(tab, [self, tab, k](const proto::get_adventure_status::Answer& a) {
        InstanceLayer* screen = self.get();
        if (!screen || a.result != proto::result::kDone) return;
        // Stored before the tab check, so a fight in a tab no longer shown still refreshes what
        // that tab will draw next time.
        screen->msgDate_[tab] = a;
        if (screen->tab_ != tab) return;
        if (tab == data::ADVENTURE_TYPE_TRAINING)
            screen->setTrainingCounters(static_cast<int>(a.traintime), static_cast<int>(a.buy_time));
        // A place of 0 would wrap around to a huge index and fail the bounds check below, so
        // nothing outside the vectors is written.
        const size_t at = static_cast<size_t>(k - 1);
        if (a.mode && at < a.mode->size() && at < screen->instlevel_.size()) {
            screen->instlevel_[at] = static_cast<int>((*a.mode)[at].level);
            screen->roblevel_[at] = static_cast<int>((*a.mode)[at].roblevel);
            screen->InstStatus_[at] = static_cast<int>((*a.mode)[at].status);
        }
        // Redraws the panel if it is still open on this dungeon, which also moves it to the last
        // unlocked chapter: with ten levels to a chapter, a frontier going from 10 to 11 opens
        // chapter 2.
        if (screen->modeType_ == k) screen->updatePanelright(k);
    });
}
