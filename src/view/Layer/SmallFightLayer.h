#pragma once
// SmallFightLayer: the one battle stage, on which every fight runs: the
// endless idle fight on the story stages, dungeon fights and arena fights.
// The screen switcher creates it at its first switch (z 1) and it lives as
// long as the main scene; it fights on while other screens are shown and is
// visible only under the home screen.
//
// It owns the drawing side of a fight: a clipping view of 640 x 570 at (0, 5)
// (the stage itself stands at (0, 499), so the battle shows in the screen band
// y 504 to 1074) holding the map, with the parallax backgrounds that the fight
// camera scrolls, every fighter's skeleton, every effect, the dimming lock of a
// skill animation, the screen shake, the boss warning and the cover that hides
// each rebuild. It builds the squad and the enemies, holds the fight kind, and
// takes FightManager's call at each end of a fight state (FightStage); what it
// decides then is the idle progression (SmallFightLayerProgress.cpp).
//
// Timing: the lock, the covers' middle steps and the wait for the boss answer
// are timers of the fight itself (FightManager::after), so they keep the
// fight's frame order; the fades, the shake and the warning are engine actions.
//
// The stage writes FightManager's state only at these places: SEARCHING (start,
// after a wave, a boss start, after a chapter's last boss, the end of a cover),
// NEXT (a boss beaten, the chapter not ended), WAIT (the start of a cover, the
// boss settlement) and REFRESH (switchFight, a difficulty or chapter change,
// reload, the returns from dungeon and arena fights, a boss report that failed).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "controller/borrowed_fight.h"
#include "controller/level_manager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "view/Armature/RkSkeleton.h"
#include "engine/scene/NodeRef.h"
#include "fight/FightStage.h"
#include "fight/FighterId.h"
#include "network/net_owner.h"

class FightCharacter;
class FightManager;
struct MonsterList;
struct MonsterSpawnEntry;
struct arena_fighter;
struct gained_reward;

// One depth lane of the battle line, keyed by its offset d (-40 .. 40 in steps of 10).
struct MapLane {
    double _offset = 0;  // d / 1.414: horizontal shift
    double _y = 0;       // 130 + d / 1.414: ground height
    double e_z = 0;      // 5 - d / 10: depth order of an enemy (lane -40 lowest, in front)
    double p_z = 0;      // 6 - d / 10
};
const std::map<int, MapLane>& MAP_POS();

class SmallFightLayer final : public engine::Layer, public FightStage, public borrowed_fight_stage {
public:
    static constexpr const char* kName = "SmallFightLayer";
    static constexpr float kX = 0, kY = 499;
    static constexpr float kViewWidth = 640, kViewHeight = 570, kViewY = 5;
    static constexpr const char* kViewName = "bgScrollView";
    static constexpr const char* kMapName = "map";
    static constexpr const char* kCoverName = "mapcover";
    static constexpr float kCoverWidth = 640, kCoverHeight = 580;
    static constexpr int kCoverZ = 100;
    static constexpr double kCoverFade = 0.5;  // in, and again out
    static constexpr const char* kMaskName = "lockmask";
    static constexpr const char* kWarningName = "bosswarning";
    static constexpr const char* kArenaKey = "arenafight";
    static constexpr int kEffectZ = 10;
    // The boss report gives up (and the stage is refreshed) when no answer came by then: past
    // the retry pool's last resend.
    static constexpr double kBossAnswerSeconds = 35;

    // The stage, placed at (0, 499); nullptr (logged) while one lives already.
    static std::unique_ptr<SmallFightLayer> create();
    static SmallFightLayer* getInstance() { return current_.get(); }
    // The current Game's battle controller; null without a Game (a stage left after its Game).
    static FightManager* liveFight();

    SmallFightLayer();
    ~SmallFightLayer() override;

    // ---- The map.
    void initFightMap();
    void updateFightMap(const std::string& key);  // a stage key or kArenaKey
    // The fighter's skeleton on the map at (x, y, z), registered under a new index (its skeletonindex).
    RkSkeleton* addCharacter(FightCharacter& fighter, double x, double y, int z);
    void unregisterCharacter(int index) override;
    std::optional<int> addEffect(std::unique_ptr<engine::Node> node, int z) override;
    void unregisterEffect(int index) override;
    void registerLockScreen(int index, double seconds) override;
    void lock_screen(int index);
    void unlock_screen(int index);
    void shake_screen(double x, double y) override;
    void playBosswarning();
    double getCameraspeed() const;
    void checkCameraStatus();
    void stopCamera();

    // ---- Squad and enemies.
    void initNormalPlayer(std::optional<double> sciencePoint = std::nullopt);
    void initArenaPlayer();
    void initPlayer();
    void initEnemy();
    void initBoss();
    void initAdventureEnemy();
    void initArenaEnemy();
    void initCurEnemy() override;

    // ---- Fight kind.
    void initFight();
    void initNormalFight();
    bool isNormalFight() const override { return !pve_ && !pvp_; }
    bool isPVPFight() const { return pvp_; }
    bool nextNotNormalFight() const override { return false; }
    // A dungeon (FIGHTTYPE_ADVENTURE) or arena (FIGHTTYPE_ARENA) fight takes the stage; false
    // with a floating word while one runs.
    bool switchFight(int kind) override;
    void reload();
    int fighttype() const { return fighttype_; }

    // ---- The idle progression (SmallFightLayerProgress.cpp).
    void fightSuccess() override;
    void initNextFight();
    bool fightBoss();
    bool addHangupCount();
    void clearHangupCount();
    void bossSettlement();
    void fightFail() override;
    void normalFightFail();
    void fightRefresh() override;
    void gotoNextLevel() override;
    void changeLevel();
    void changeMode();
    void unlockNextChapter();
    bool isChapterComplete() const;
    bool isHangupComplete() const;
    bool pendingBoss() const { return pendingBoss_; }
    bool isSettling() const { return settleTimer_.has_value(); }

    // ---- Widgets and sounds the fighters ask for.
    std::unique_ptr<FightHpBar> createHpBar(double current, double total, const std::string& front,
                                            const std::string& back, int side) override;
    void hitNumber(engine::Node* parent, double x, double y, double number, bool cri, bool miss,
                   bool strike) override;
    void createGold(double x, double y, int z, double delay, std::optional<int> itemId) override;
    void goldLabelPulse() override;
    void playFightEffect(const std::string& sound, double volume) override;
    void fightplayersflag() override;
    std::unique_ptr<FightXPButton> createXPButton(const FighterIndex& index, double cooldown) override;

    // ---- What tests and the speed-up token read.
    engine::Node* map() const { return map_.get(); }
    engine::Node* view() const { return view_.get(); }
    const std::array<std::string, 3>& backgrounds() const { return bgPaths_; }
    engine::Sprite* backgroundSprite(int copy, int layer) const;  // copy 0..1, layer 1..3
    struct CharacterEntry {
        engine::NodeRef<RkSkeleton> sp;
        FighterId character;
        int zorder = 0;
    };
    struct EffectEntry {
        bool pause = false;
        engine::NodeRef<engine::Node> sp;
    };
    const std::map<int, CharacterEntry>& characters() const { return characters_; }
    const std::map<int, EffectEntry>& effects() const { return effects_; }
    bool isLocked() const { return lockTimer_.has_value(); }
    engine::Node* cover() const { return cover_.get(); }

    void onExit() override;

private:
    template <class Entry>
    static int nextIndex(const std::map<int, Entry>& registry);
    FighterId characterAt(int index) const;  // none when no character has that index
    void placeMonsters(const MonsterList& list);
    void addMonster(int id, const MonsterSpawnEntry& entry, bool boss);
    FightCharacter* addPvpFighter(const arena_fighter& record, const char* side);
    void startBossFight();
    void runCover(std::function<void()> middle);
    void rebuildSquadBehindCover(double searchDistance, bool changeStage);
    void endBorrowedFight();
    void settleStoryBoss(int token, int result, const gained_reward& reward);
    void settleDungeonWin();
    void abandonSettlement(const char* why);
    void afterPassPopup(const gained_reward& reward);
    void showButtonByState();
    void showButton(int state);
    std::string currentStoryKey() const;
    void listenToSession();
    void detach();  // from the fight and the texture counts, when the stage leaves

    FightManager& fight_;
    level_manager levels_;
    OwnerToken owner_;  // the session's events while the stage lives

    engine::NodeRef<engine::Widget> view_;
    engine::NodeRef<engine::Node> map_;
    std::array<std::array<engine::NodeRef<engine::Sprite>, 3>, 2> bg_;  // (copy, layer)
    std::array<std::string, 3> bgPaths_;                                // layer 1 (front) .. 3
    std::map<int, CharacterEntry> characters_;
    std::map<int, EffectEntry> effects_;
    engine::NodeRef<engine::LayerColor> mask_;
    std::optional<uint64_t> lockTimer_;
    engine::NodeRef<engine::LayerColor> cover_;
    std::optional<uint64_t> coverTimer_;
    std::optional<uint64_t> settleTimer_;
    int settleToken_ = 0;  // the boss report whose answer is awaited

    int fighttype_ = 0;  // FIGHTTYPE_NORMAL
    bool pve_ = false;
    bool pvp_ = false;
    bool pendingBoss_ = false;
    std::string shownStage_;  // the story stage key last logged

    inline static engine::NodeRef<SmallFightLayer> current_;
};
