#pragma once
// FightBuff: one buff or debuff on one fighter, the icon in the fighter's buff
// row. It holds the buff's layers (stacked applications), oldest first, each
// with the seconds it has left and the fighter that added it, and arms and
// disarms the buff's statuses layer by layer through the holder
// (registerBuff / unregisterBuff with the layer's own source). While it lives
// it shows the layer count ("x3" from two layers on) and keeps the buff's
// looping effect on the holder.
//
// Made by the holder's status pool (FightHooks::buffIcon) with its first
// layer, stepped by the pool every frame in the statuses phase: layer timers
// run on the fight's frames, also while the stage is locked or the holder is
// paused, and are not scaled by the speed-up. A layer's first step is the one
// of the frame after it came, whenever in its frame that was: a 3 s layer
// lasts 180 steps. When its last layer has run out
// it asks the holder to remove the buff; the pool then has it leave at the
// next statuses phase, which disarms whatever is left.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/NodeRef.h"
#include "fight/FightBuffIcon.h"
#include "fight/FighterId.h"

class FightCharacter;
class FightContext;

class FightBuff : public FightBuffIcon {
public:
    struct Layer {
        double _time = 0;   // seconds left
        FighterId _source;  // who added it
        uint64_t since = 0;  // the fight frame it came in: it counts from the next frame's step on
    };

    // An icon holding `layers` layers of that source (armed before it is shown); nullptr when the
    // buff has no row. `serial` is its key in the holder's buff row.
    static std::unique_ptr<FightBuff> create(FightContext& fight, FighterId holder, int buffId, int serial,
                                             int layers, FighterId source);
    ~FightBuff() override;

    // Adds layers of that source; at the layer limit one new layer replaces the oldest (the new
    // one is armed first, so what the buff holds never lapses).
    void pushBuff(int layers, FighterId source) override;
    // Disarms and drops the layer at that place (1 is the oldest).
    void removeBuff(int position);
    // The whole buff goes: the holder's pool forgets it and it leaves at the next statuses phase.
    void removeAllBuff();
    int getBuffCount() const override { return int(buff_stack.size()); }
    void step(double dt) override;  // update: every layer counts down dt seconds
    void leave() override;
    std::unique_ptr<engine::Node> takeView() override { return std::move(view_); }

    int id() const { return id_; }
    int serial() const { return serial_; }
    const std::deque<Layer>& layers() const { return buff_stack; }
    // The count mark: "x" and the count from two layers on, hidden ("") below.
    const std::string& countText() const { return countText_; }
    engine::Label* countLabel() const;  // none headless
    bool hasLeft() const { return left_; }

private:
    FightBuff(FightContext& fight, FighterId holder, int buffId, int serial);
    FightCharacter* character() const;
    void refreshLabel();

    FightContext& fight_;
    FighterId holder_;
    int id_ = 0;
    int serial_ = 0;
    double time_ = 0;   // seconds one layer lasts
    int _maxstack = 0;  // the layer limit
    std::deque<Layer> buff_stack;
    std::optional<std::string> effectadd;  // key of the effect on the holder
    std::string countText_;
    bool removing_ = false;  // asked the holder to remove it
    bool left_ = false;

    std::unique_ptr<engine::Node> view_;  // until the buff row takes it
    engine::NodeRef<engine::Label> countlabel;
};
