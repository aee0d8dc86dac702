/*
 * Shows a timed announcement over a dimmed backdrop, and keeps a separate table that tells which
 * system opens at a given stage. The exit callback waits in a static slot shared by all layers
 * until PlayAnimation moves it into its own layer, so it must be set before that call. A timer
 * then ends the layer through cb_ExitLayer.
 */
#include "view/Layer/guide/UnlockSystemLayer.h"

#include "data/constants.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"

std::unique_ptr<UnlockSystemLayer> UnlockSystemLayer::create() {
    auto layer = std::unique_ptr<UnlockSystemLayer>(new UnlockSystemLayer());
    layer->init();
    return layer;
}

bool UnlockSystemLayer::init() {
    setName("UnlockSystemLayer");
    const engine::Vec2 centre{data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT / 2.0f};
    auto backdrop = engine::Button::create(kBackdrop, kBackdrop);
    backdrop->setName("backdrop");
    backdrop->setColor({0, 0, 0});
    backdrop->setOpacity(kBackdropOpacity);
    backdrop->setPosition(centre);
    backdrop->setSwallowTouches(true);
    backdrop->setTouchEnabled(true);
    addChild(std::move(backdrop));
    return true;
}

void UnlockSystemLayer::PlayAnimation(const std::string& name) {
    onExit_ = std::move(pending_);
    // A moved-from std::function has no guaranteed state, so the slot is emptied explicitly;
    // otherwise a later announcement might run this callback again.
    pending_ = nullptr;
    auto armature = engine::ArmatureNode::create(kArmatureFile, kArmature);
    armature->setName(kArmature);
    armature->setPosition({data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT / 2.0f});
    armature->play(kAnimation);
    armature->replaceDisplay(kPictureBone, engine::ArmatureDisplay::file(picturePath(name)), 0);
    addChild(std::move(armature), kAnimationZ);
    scheduleOnce([this](double) { cb_ExitLayer(); }, kSeconds);
}

void UnlockSystemLayer::cb_ExitLayer() {
    // The method is public and also called by the timer, so the flag keeps a second call from
    // doing anything.
    if (ended_) return;
    ended_ = true;
    // Runs while the layer is still in the scene; its removal is requested only afterwards.
    if (auto callback = std::move(onExit_)) callback();
    removeFromParentAtFrameEnd();
}

UnlockSystemChecker::UnlockSystemChecker() {
    const data::UnlockGates& g = data::unlockGates();
    // The stages are copied from the gates once, at construction. Only "quickfight" has its check
    // flag set.
    checklist_ = {
        {false, "autofight", g.UNLOCK_AUTO_FIGHT},
        {false, "delaytask", g.UNLOCK_DELAY_TASK},
        {false, "inlay", g.UNLOCK_INLAY},
        {false, "suit_attribute", g.UNLOCK_SUIT_ATTRIBUTE},
        {false, "arena", g.UNLOCK_ARENA},
        {false, "arena_team", g.UNLOCK_ARENA_TEAM},
        {false, "rank", g.UNLOCK_RANK},
        {false, "rank_team", g.UNLOCK_RANK_TEAM},
        {false, "lab", g.UNLOCK_LAB},
        {false, "labrob", g.UNLOCK_LAB_ROB},
        {false, "labhelp", g.UNLOCK_LAB_HELP},
        {false, "labinstrument2", g.UNLOCK_LAB_INSTRUMENT_2},
        {false, "labinstrument3", g.UNLOCK_LAB_INSTRUMENT_3},
        {false, "bag", g.UNLOCK_BAG},
        {true, "quickfight", g.UNLOCK_QUICK_FIGHT},
    };
}

std::optional<UnlockSystemChecker::Row> UnlockSystemChecker::GetUnlockedSystem(int stage) const {
    for (const Row& row : checklist_) {
        // The stage must match exactly: a checked row with level 10 is found at stage 10 but not
        // at 11. Rows without the flag are passed over.
        if (row.check && row.level == stage) {
            engine::logf("unlock: %s opens at stage %d", row.name.c_str(), stage);
            return row;
        }
    }
    return std::nullopt;
}
