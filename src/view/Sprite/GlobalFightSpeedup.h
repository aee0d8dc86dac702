#pragma once
// GlobalFightSpeedup: the speed-up token on the battle stage. While it is in
// the scene global_fight_speedup is 1: every fighter walks and plays its
// normal and double attacks twice as fast. Its label counts "01:00" down
// once a second; at 00:00 it removes itself. Leaving the scene for any reason
// sets global_fight_speedup back to 0.

#include <memory>

#include "engine/scene/NodeRef.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
class Label;
}

// 0, or 1 while a token is in the scene; the battle controller multiplies walking and attack speed
// by (1 + this).
int global_fight_speedup();

class GlobalFightSpeedup final : public engine::Sprite {
public:
    static constexpr const char* kName = "GlobalFightSpeedup";
    static constexpr const char* kFrame = "public/accelerate_bg1.png";
    static constexpr const char* kFont = "fonts/W5.ttf";
    static constexpr float kFontSize = 18;
    static constexpr int kSeconds = 60;

    static std::unique_ptr<GlobalFightSpeedup> create();

    int remainTime() const { return remain_time_; }
    std::string labelText() const;

    void onEnter() override;
    void onExit() override;

    // "%02d:%02d" of whole minutes and the seconds left over.
    static std::string countdownText(int seconds);

private:
    void tick();

    int remain_time_ = kSeconds;
    engine::NodeRef<engine::Label> timelabel_;
    engine::TimerHandle scheduleid_;
};
