#pragma once
// The fight preview: an overlay that shows one stage before the player commits
// to it: its name, the pictures of its monster team, the recommended power, the
// enemy's affixes, what it can drop (without a roll: the data's counts), a
// stamp when the level has been passed, and one confirm button captioned for
// a fight or a sweep. Confirming fades the overlay out over 0.2 s and then runs
// the caller's action; a tap on the backdrop closes it with none. It reads the
// data tables and the player model and sends nothing.
//
// A backdrop touch that begins within kOpenGuard of the opening is ignored:
// the second tap of a quick double tap on the level that opened it would
// otherwise close it at once.
//
// Children it adds to the layout: "power" (the recommended power), "affix_head"
// and "affix_1", "affix_2", ... in the affix box, "drops" (the icons' scroll
// view) holding "drop_0", "drop_1", ...

#include <functional>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "view/Layer/ScreenLayer.h"

class DropPreviewLayer final : public Screen<DropPreviewLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/Confirm_fight.UiJson";
    static constexpr double kFade = 0.2;
    static constexpr double kOpenGuard = 0.4;
    static constexpr float kIconScale = 0.9f;
    static constexpr float kIconStep = 110;
    static constexpr float kIconFirstX = 60;
    static constexpr int kIconsWithoutScroll = 5;

    // `passed`: the level was passed and the button sweeps it (dungeon kind).
    static std::unique_ptr<DropPreviewLayer> create(int fightType, int mode, int level, bool showButton, bool passed,
                                                    std::function<void()> onConfirm = {});
    DropPreviewLayer(int fightType, int mode, int level, bool showButton, bool passed,
                     std::function<void()> onConfirm);

    // Fades out, runs `action` (may be empty), then goes.
    void exit(std::function<void()> action);

    int iconCount() const { return icons_; }
    engine::ScrollView* dropList() const { return drops_; }

private:
    void showMonsters(int team);
    void showPower(int power);
    void showAffixes(const std::vector<std::string>& affixes);
    void showStamp();
    void showDropLabels();
    void showDrops(int dropRow);
    void addIcon(int itemid, int count);
    void setButton();

    int fightType_, mode_, level_;
    bool showButton_, passed_;
    std::function<void()> onConfirm_;
    bool leaving_ = false;
    bool guarded_ = true;  // the backdrop ignores touches until kOpenGuard has passed
    int icons_ = 0;
    engine::ScrollView* drops_ = nullptr;
};
