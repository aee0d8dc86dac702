#pragma once
// BarSprite: the two-layer hit-point bar over a fighter's head. The front bar
// shows the hit points at once or 0.1 s after a change; the trailing bar
// behind it follows 0.5 s later and, on damage, flashes at opacity 200 and
// fades out, so the part just lost shows in its colour and goes. The label
// shows the current hit points only (global_trans_number).
//
// Percentages are curHp x 100 / totalHp; a bar whose total is 0 (or less)
// shows empty.

#include <memory>
#include <string>

#include "engine/scene/NodeRef.h"
#include "fight/FightHpBar.h"

namespace engine {
class Label;
class ProgressTimer;
class Widget;
}  // namespace engine

class BarSprite final : public FightHpBar {
public:
    static constexpr const char* kFont = "fonts/new1.ttf";
    static constexpr float kFontSize = 16;
    static constexpr float kLabelX = 46;  // the label's edge from the centre
    static constexpr double kFrontDelay = 0.1;
    static constexpr double kTrailDelay = 0.5;
    static constexpr uint8_t kTrailFlash = 200;
    static constexpr double kTrailFade = 0.5;
    static constexpr double kResetSeconds = 1.5;

    // `root`: a layout whose widgets "shadow" (front, a loading bar), "hp_bar" (trailing) and
    // "hp_percent" (text) are the parts; without one the parts are made from the two frames.
    // `side` 1 mirrors both bars (they empty towards the other end), -1 does not.
    static std::unique_ptr<BarSprite> createHpBar(double current, double total, engine::Widget* root,
                                                  const std::string& frontFrame, const std::string& backFrame,
                                                  int side);

    void setCurHp(double value) override;
    void setTotalHp(double value) override;
    void runBar(double delta) override;
    void resetBar() override;

    double curHp() const { return curHp_; }
    double totalHp() const { return totalHp_; }
    double percent() const;  // of curHp, 0 without a total
    float frontPercent() const;
    float trailPercent() const;
    std::string labelText() const;

private:
    void redraw();
    void showLabel();
    void setFront(float percent);
    void setTrail(float percent);
    engine::Node* trailNode() const;

    double curHp_ = 0;
    double totalHp_ = 0;
    engine::NodeRef<engine::ProgressTimer> bar1_, bar2_;  // front, trailing (made here)
    engine::NodeRef<engine::Widget> shadow_, hpBar_;       // front, trailing (of a layout)
    engine::NodeRef<engine::Node> hpPercent_;              // Label or ui::Text
};
