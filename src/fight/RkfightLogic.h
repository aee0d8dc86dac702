#pragma once
// RkfightLogic: drives one fighter through its behaviour tree, pass after
// pass. The tree is walked by an interpreter with an explicit stack of
// composite frames, so the walk can hold after any leaf (a skill, a step, a
// wait) and resume exactly there, in any nesting, inside whatever call resumes
// it. After every pass the fighter's target is cleared and the next pass starts
// from the root: the fighter chooses its target and action anew each time.
//
// A routine, from runFight to finishFight:
//   1. finish asked: the routine ends.
//   2. the fighter cannot fight (stunned, petrified, confined): hold; a resume goes on at 3.
//   3. the tree: xp once after resetToXP, else main.
//   4. the pass; a failed pass (not abandoned) idles 0.1 s; a pass that succeeded without
//      holding anywhere waits for the next frame.
//   5. after every pass: the target is cleared (Host::afterPass); back to 1.
// A fault inside a leaf ends the routine: it is reported, the target cleared,
// and the fighter stays idle until finishFight.
//
// Resumes go through the host (requestResume), which carries them out at once
// or, while another fighter acts or a hit is being resolved, right after it.

#include <cstdint>
#include <string>
#include <vector>

#include "fight/BehaviorTree.h"

class RkfightLogic {
public:
    // What the runner needs of its fighter.
    class Host {
    public:
        virtual ~Host() = default;
        virtual bool canCharacterFight() const = 0;
        virtual bool doBehavior(const BehaviorLeaf& leaf) = 0;  // runs a leaf; false when it fails
        virtual void doWait(double seconds) = 0;   // the idle of a failed pass; ends with updateFight
        virtual void holdForFrame() = 0;           // calls updateFight on the next frame
        virtual void afterPass() = 0;              // target registration, target, pool, distance cleared
        virtual void requestResume() = 0;          // resume() now or after the running hit
        virtual std::string describe() const = 0;  // the fighter in messages
    };

    // Where a held routine waits.
    enum class Hold : uint8_t { none, canFight, leaf, wait, frame };

    RkfightLogic(Host& host, const BehaviorTree* tree);
    RkfightLogic(const RkfightLogic&) = delete;
    RkfightLogic& operator=(const RkfightLogic&) = delete;

    // Starts a routine when none exists; its first pass runs until its first hold.
    void runFight();
    // Ends the behaviour: a held pass is abandoned at once (its target cleared, no leaf runs);
    // from inside a running pass, the pass unwinds at its next check. The routine is dropped.
    void finishFight();
    // Abandons the current pass; the next starts from the root.
    void reset();
    // As reset, and the next pass runs the xp tree once.
    void resetToXP();
    // Resumes a held routine (whatever it waits for); otherwise nothing. `reason` is for reading.
    void updateFight(const char* reason = "");
    // Carries out a resume that the host let through: runs the routine until its next hold.
    void resume();

    bool isFighting() const { return fighting_; }
    bool isYielding() const { return yielding_; }
    bool isRunning() const { return running_; }
    bool hasRoutine() const { return routine_; }
    Hold holdPoint() const { return hold_; }
    const BehaviorTree* tree() const { return tree_; }
    uint64_t passes() const { return passes_; }  // passes finished (tests, reports)

private:
    enum class Pc : uint8_t { loopTop, afterCanFight, inPass, afterWait, ended };
    enum class Step : uint8_t { held, done };
    struct Frame {
        int node = 0;
        BehaviorNode::Kind kind = BehaviorNode::Kind::selector;
        uint32_t next = 0;
        int round = 0;
    };

    void run();
    Step stepPass(bool& rootResult);
    void childResult(Frame& f, bool ok, bool& popped, bool& poppedResult);
    void push(int node, bool asRoot);
    void hold(Hold point);
    void endPass();
    void endRoutine();
    void fault(const std::string& text);

    Host& host_;
    const BehaviorTree* tree_;
    std::vector<Frame> stack_;
    Pc pc_ = Pc::loopTop;
    Hold hold_ = Hold::none;
    bool routine_ = false;
    bool fighting_ = false;
    bool yielding_ = false;
    bool running_ = false;
    bool reset_ = false;
    bool finish_ = false;
    bool usexp_ = false;
    bool heldInPass_ = false;
    bool hasResult_ = false;  // a child's result waits for the frame on top
    bool result_ = false;
    uint64_t generation_ = 0;  // a routine dropped and made anew mid-run stops the old run
    uint64_t passes_ = 0;
};
