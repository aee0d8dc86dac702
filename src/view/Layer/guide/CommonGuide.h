#pragma once
// CommonGuide plays one guide list over the running scene (z 10001): each step points at
// one spot with the finger and lets only that spot take a touch (moved to the spot's
// centre and passed on), plays a talk, or shows the system-unlocked announcement; the
// list advances when the spot is touched, the talk ends or the announcement ends. After a
// step is done the next one shows (or the player goes) before the step's callback runs.
// One list plays at a time: a list opened while another plays waits for it to end (a
// finished list's callback, run as its player goes, opens the next at once).

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controller/helper.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"

namespace data {
struct GuideStepRow;
}

// Plays the talks of the guide lists: the two-sided talk scene or the lead-model talk.
class GuideTalkPlayer {
public:
    virtual ~GuideTalkPlayer() = default;
    // Whether the lead model speaks the talk (a row of it has the speaker "model").
    virtual bool isModelTalk(int classification) const = 0;
    // Adds the talk to `parent` and starts it; `done` runs when it ends (never when
    // `tapsOff`: it then shows its first line and stays until the player removes it).
    virtual engine::Node* play(engine::Node* parent, int classification, bool tapsOff,
                               std::function<void()> done) = 0;
};

// What the story lists call when their talks end.
struct GuideFightHooks {
    std::function<void()> beginFight{};   // the talk before a stage's fight has ended
    std::function<void()> finishFight{};  // the talk after it
    std::function<void()> seeUi{};        // conversation 100040 has ended
};

class CommonGuide final : public engine::Layer, public SwallowTouchesFields {
public:
    static constexpr int kZOrder = 10001;
    static constexpr int kAnnouncementZ = 10001;
    static constexpr double kTalkRemoveDelay = 0.1;
    static constexpr float kDefaultSide = 20;

    // Plays list `listId` over the main scene (the running scene without one), or after the list
    // playing now; `ended` runs once when its last step is done, as its player goes. True when
    // the list plays or waits its turn. A list that does not exist is logged and reported as
    // ended at once, so that a class waiting on it goes on.
    static bool addGuide(int listId, std::function<void()> ended = {});
    static std::unique_ptr<CommonGuide> create(int listId);
    // The lists waiting for the one on screen, in their order.
    static std::vector<int> waitingLists();
    // Forgets the waiting lists (the game that opened them goes).
    static void dropWaiting() { waiting_.clear(); }

    static void setTalkPlayer(GuideTalkPlayer* talks) { talks_ = talks; }
    static void setFightHooks(GuideFightHooks hooks) { hooks_ = std::move(hooks); }

    // The control a highlight step points at in the running scene (visible), or null.
    static engine::Node* findControl(const data::GuideStepRow& step);
    // Where a highlight step's spot lies in the scene: on its control, or, for a step that
    // names none, on its rectangle where that lies on the screen; nullopt when neither.
    static std::optional<engine::Rect> highlightRect(const data::GuideStepRow& step);

    int listId() const { return listId_; }
    int guidIndex() const { return guidIndex_; }
    size_t steps() const { return steps_.size(); }
    std::optional<engine::Vec2> center() const { return center_; }

private:
    using engine::Layer::init;  // the engine's own, beside the list's
    bool init(int listId);
    void showGuide();
    void guideCallback();
    void advance();
    void end();
    void setCrossRect(std::optional<engine::Vec2> center, std::function<void()> callback, float width,
                      float height);
    void addTalk(const data::GuideStepRow& step);
    void runCallback(const data::GuideStepRow& step);

    struct Waiting {
        int listId = 0;
        std::function<void()> ended;
    };
    static CommonGuide* play(int listId, std::function<void()> ended);
    static bool anyPlaying();
    static void playWaiting();

    int listId_ = 0;
    int guidIndex_ = 1;
    std::vector<const data::GuideStepRow*> steps_;
    std::optional<engine::Vec2> center_;
    engine::TimerHandle delay_;
    std::function<void()> ended_;
    bool done_ = false;  // the last step is done; the player goes at the end of the frame

    inline static std::vector<engine::NodeRef<CommonGuide>> shown_;
    inline static std::deque<Waiting> waiting_;
    inline static GuideTalkPlayer* talks_ = nullptr;
    inline static GuideFightHooks hooks_;
    inline static engine::NodeRef<engine::Node> currentTalk_;  // the talk of the step last shown
};
