#pragma once
// The girl the player chose for the hub, part of the hub (MainLayer): the
// layered lead model (girl 0, while the device switch "rig2d" is on) or the
// picture of one of the twelve girls, her tap talk in speech bubbles with the
// favour it earns, and her greeting after a look change.
//
// Tap talk (hubgirl_manager keeps the cycle and the last tap across hubs):
// cycles 1 to 3 each say one whole talk group drawn from 1..3 (the tap that
// takes a group's last line moves the cycle on); above 3 she says group 201,
// and the tap that takes its last line shakes the screen. More than 20 s
// between two taps starts again at cycle 1. A tap while a bubble is up only
// takes a greeting away. A line with favour points (in cycles 1 to 3) asks
// for them; the bubble shows either way.
//
// Positions add the girl's offset (major_factor_data) once: her picture stands
// bottom-centred at (150 + offset, 0), her bubbles are centred on the anchor
// (200, 600) plus the offset; with the hub's panels hidden she stands at
// 320 + offset and the anchor is (320, 600). A girl or a line missing from the
// tables says nothing.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"

class R2dLayer;
class ScreenLayer;
namespace engine {
class Button;
class Node;
}  // namespace engine
namespace data {
struct TalkLineRow;
}

class MainLayerGirl {
public:
    static constexpr const char* kPictureName = "showGirlBnt";
    static constexpr const char* kFaceName = "curface";
    static constexpr const char* kLeadModelName = "r2dlayer";
    static constexpr const char* kTalkName = "talkLabel";
    static constexpr const char* kGreetingName = "firsttalk";
    static constexpr const char* kExpressionName = "talkface";
    static constexpr int kLeadModelZ = 10;
    static constexpr int kPictureZ = -1;
    static constexpr int kBubbleZ = 10;
    static constexpr int kGreetingFaceZ = 2;
    // The picture's touch area: the art is absent on some machines, and a missing picture
    // must not make her untappable.
    static constexpr float kPictureWidth = 300;
    static constexpr float kPictureHeight = 640;
    static constexpr float kShownX = 150, kHiddenX = 320;
    static constexpr engine::Vec2 kShownAnchor{200, 600}, kHiddenAnchor{320, 600};
    static constexpr double kMoveSeconds = 0.5;   // with the hub's toggle
    static constexpr double kTalkSeconds = 3;     // a bubble and a face stay this long
    static constexpr int kTalkResetSeconds = 20;  // a longer pause starts the cycles again
    static constexpr const char* kHeartFrame = "Goodwell/heart.png";

    // `shake` shakes the screen (x, y), as the hub does it.
    MainLayerGirl(ScreenLayer& hub, std::function<void(double x, double y)> shake);
    ~MainLayerGirl();

    // Shows the girl of the player model's showgirl (the hub's construction).
    void build();
    // A tap on her picture ended.
    void tap();
    // The hub's toggle: the panels are being hidden (true) or shown again.
    void setPanelsHidden(bool hidden);
    // The greeting after an accepted look change: girl `girl` shows, the cycles start again at 1
    // and she says her greeting line, with its face over her for 3 s.
    void greet(int girl);
    // The hub leaves: the queue is emptied and she stops talking.
    void endTalk();

    int shownGirl() const { return girl_; }  // 0: the lead model (or nothing)
    int offset() const { return offset_; }
    engine::Vec2 anchor() const { return hidden_ ? kHiddenAnchor : kShownAnchor; }
    bool isTalking() const { return talking_; }
    const std::deque<int>& queue() const { return queue_; }
    engine::Button* picture() const { return picture_.get(); }
    R2dLayer* leadModel() const;

private:
    void showLeadModel();
    void showPicture(int girl);
    void removeShown();
    void startIdleMotion();
    const data::TalkLineRow* nextLine();
    bool fillQueue(int group);
    void askFavor(int points);
    void say(const data::TalkLineRow& line, const char* bubbleName);
    void showFace(const std::string& expression, int z);
    engine::Vec2 bubblePosition() const;

    ScreenLayer& hub_;
    std::function<void(double x, double y)> shake_;
    int girl_ = 0;
    int offset_ = 0;
    bool hidden_ = false;
    bool talking_ = false;
    std::deque<int> queue_;  // line ids of the group being said
    engine::NodeRef<engine::Button> picture_;
    engine::NodeRef<engine::Node> leadModel_;
    engine::TimerHandle talkTimer_;
};
