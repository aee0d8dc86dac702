/*
 * Walks a behaviour tree as a state machine that can leave its C++ call at a hold and enter it
 * again later. pc_ names the phase the routine is in and stack_ holds the open composites, so a
 * resume needs nothing but these members. runFight prepares a routine and asks the host for a
 * resume; resume calls run, which works through the phases until one of them holds or the routine
 * ends. A reset or finish asked for inside a leaf raises a flag, which childResult reads to unwind
 * the stack.
 */
#include "fight/RkfightLogic.h"

#include <stdexcept>

#include "engine/base/Error.h"

RkfightLogic::RkfightLogic(Host& host, const BehaviorTree* tree) : host_(host), tree_(tree) {
    stack_.reserve(16);  // deeper than any tree: a pass allocates nothing
}

void RkfightLogic::runFight() {
    if (routine_) return;
    routine_ = true;
    ++generation_;
    fighting_ = true;
    yielding_ = true;  // waits for its first resume
    reset_ = finish_ = false;
    pc_ = Pc::loopTop;
    hold_ = Hold::none;
    stack_.clear();
    hasResult_ = false;
    // fault leaves routine_ and fighting_ set, so later runFight calls return at the top until
    // finishFight has dropped this routine.
    if (!tree_ || !tree_->ok()) {
        fault(tree_ ? tree_->error() : std::string("no behaviour tree"));
        return;
    }
    host_.requestResume();
}

void RkfightLogic::finishFight() {
    finish_ = true;
    // A held routine has no run on the call stack that could unwind it, so its state is cleared
    // here. A hold at loopTop needs no afterPass, because endPass has already called it or no pass
    // has begun.
    if (routine_ && !running_) {
        // A held pass is abandoned here, without running another leaf.
        if (yielding_ && (pc_ == Pc::inPass || pc_ == Pc::afterWait || pc_ == Pc::afterCanFight))
            host_.afterPass();
        stack_.clear();
        hasResult_ = false;
        pc_ = Pc::ended;
        yielding_ = false;
        hold_ = Hold::none;
    }
    // From inside the running pass the run unwinds at its next check and ends.
    routine_ = false;
    fighting_ = false;
}

// On a routine held in a leaf, the resume enters stepPass with the leaf's result still waiting;
// childResult then sees reset_ and pops frame after frame without running another leaf. During a
// running pass updateFight does nothing, and the flag is read at the next child result.
void RkfightLogic::reset() {
    reset_ = true;
    updateFight("reset");
}

void RkfightLogic::resetToXP() {
    // Raised before reset, because the host may carry out the resume inside that call and run
    // chooses the root from this flag.
    usexp_ = true;
    reset();
}

void RkfightLogic::updateFight(const char*) {
    if (fighting_ && yielding_) host_.requestResume();
}

void RkfightLogic::resume() {
    // Tested again although updateFight has tested it, because the host may carry out a resume
    // later, when the routine has ended or already gone on. running_ bars re-entry: hold sets
    // yielding_ while run is still on the call stack.
    if (!routine_ || !fighting_ || !yielding_ || running_) return;
    yielding_ = false;
    hold_ = Hold::none;
    run();
}

void RkfightLogic::hold(Hold point) {
    yielding_ = true;
    hold_ = point;
}

void RkfightLogic::run() {
    running_ = true;
    const uint64_t generation = generation_;
    try {
        bool going = true;
        while (going && generation_ == generation) {
            switch (pc_) {
                case Pc::loopTop:
                    if (finish_) {
                        endRoutine();
                        going = false;
                        break;
                    }
                    // Moved on before the test, so a resume from this hold goes to the tree
                    // without asking canCharacterFight again.
                    pc_ = Pc::afterCanFight;
                    if (!host_.canCharacterFight()) {
                        hold(Hold::canFight);
                        going = false;
                    }
                    break;
                case Pc::afterCanFight: {
                    const int root = usexp_ ? tree_->xpRoot() : tree_->mainRoot();
                    // Consumed with the choice, so one request selects the xp root for one pass.
                    usexp_ = false;
                    // A negative index means the root is missing; the throw ends in the catch
                    // below, which stops the routine through fault.
                    if (root < 0) throw std::runtime_error("the behaviour has no xp tree");
                    heldInPass_ = false;
                    stack_.clear();
                    hasResult_ = false;
                    push(root, true);
                    pc_ = Pc::inPass;
                    break;
                }
                case Pc::inPass: {
                    bool rootResult = false;
                    if (stepPass(rootResult) == Step::held) {
                        going = false;
                        break;
                    }
                    // A pass that fails without holding would otherwise start again at once and
                    // keep this loop spinning in one frame. An abandoned pass skips the idle,
                    // since a new pass is wanted now.
                    if (!rootResult && !reset_ && !finish_) {
                        pc_ = Pc::afterWait;
                        hold(Hold::wait);
                        host_.doWait(0.1);
                        going = false;
                        break;
                    }
                    const bool heldNowhere = rootResult && !heldInPass_;
                    endPass();
                    // A successful pass that never held would spin in the same way, so it gives up
                    // the rest of the frame.
                    if (heldNowhere && !finish_) {
                        hold(Hold::frame);
                        host_.holdForFrame();
                        going = false;
                    }
                    break;
                }
                case Pc::afterWait:
                    endPass();
                    break;
                case Pc::ended:
                    going = false;
                    break;
            }
        }
    } catch (const std::exception& e) {
        fault(e.what());
    }
    running_ = false;
    // A routine made anew while this one unwound waits for its first resume.
    if (generation_ != generation && routine_ && yielding_) host_.requestResume();
}

// Each round does one of three things to the top frame: hands it a waiting child result, closes it
// when its children are used up, or starts its next child. Example: in a selector whose first
// child is a sequence, a failing leaf pops the sequence with false, the selector stays, and the
// next round starts its second child.
RkfightLogic::Step RkfightLogic::stepPass(bool& rootResult) {
    for (;;) {
        bool popped = false;
        bool poppedResult = false;
        // A reference into stack_: after a push or a pop it must not be used again, so those paths
        // go straight to a new round.
        Frame& f = stack_.back();
        const BehaviorNode& n = tree_->node(f.node);
        if (hasResult_) {
            hasResult_ = false;
            childResult(f, result_, popped, poppedResult);
            if (!popped) continue;  // on with the next child
        } else if (f.kind == BehaviorNode::Kind::circle) {
            // With maxround 3 the children run for rounds 0, 1 and 2, and at round 3 the circle
            // succeeds, even if rounds were cut short by a failure. With maxround 0 it fails
            // without running a child.
            if (f.round >= n.maxround) {
                popped = true;
                poppedResult = n.maxround >= 1;
            } else if (f.next >= n.children.size()) {
                ++f.round;
                f.next = 0;
                continue;
            }
        } else if (f.next >= n.children.size()) {
            popped = true;
            poppedResult = f.kind == BehaviorNode::Kind::sequence;  // every child succeeded / none did
        }
        if (popped) {
            stack_.pop_back();
            if (stack_.empty()) {
                rootResult = poppedResult;
                return Step::done;
            }
            hasResult_ = true;
            result_ = poppedResult;
            continue;
        }
        // next moves on before the child runs, so after a hold the walk continues with the
        // following sibling.
        const int child = n.children[f.next++];
        const BehaviorNode& c = tree_->node(child);
        if (c.kind != BehaviorNode::Kind::leaf) {
            push(child, false);
            continue;
        }
        hasResult_ = true;
        if (f.kind == BehaviorNode::Kind::selector) {
            result_ = false;  // a leaf directly under a selector never runs
            continue;
        }
        const BehaviorLeaf& leaf = tree_->leaf(c.leaf);
        result_ = host_.doBehavior(leaf);
        // The result is stored before the hold and is handed to the parent on resume. A leaf that
        // fails does not hold, even when marked yield.
        if (result_ && leaf.yield) {
            heldInPass_ = true;
            hold(Hold::leaf);
            return Step::held;
        }
    }
}

// Leaves popped false while the composite should go on with its children. Once the pass is
// abandoned each frame closes with false, so the parent receives a result too and the whole stack
// unwinds.
void RkfightLogic::childResult(Frame& f, bool ok, bool& popped, bool& poppedResult) {
    const bool abandoned = reset_ || finish_;
    switch (f.kind) {
        case BehaviorNode::Kind::sequence:
            if (abandoned || !ok) popped = true;
            break;
        case BehaviorNode::Kind::selector:
            if (abandoned || ok) {
                popped = true;
                poppedResult = !abandoned;
            }
            break;
        case BehaviorNode::Kind::circle:
            if (abandoned) {
                popped = true;
            } else if (!ok) {
                ++f.round;  // this time through ends early, the circle goes on
                f.next = 0;
            }
            break;
        case BehaviorNode::Kind::leaf:
            break;
    }
}

void RkfightLogic::push(int node, bool asRoot) {
    Frame f;
    f.node = node;
    f.kind = tree_->node(node).kind;
    // For a root the tree decides between sequence and selector; the kind of the node itself is
    // not used.
    if (asRoot)
        f.kind = tree_->rootIsSequence(node) ? BehaviorNode::Kind::sequence : BehaviorNode::Kind::selector;
    stack_.push_back(f);
}

void RkfightLogic::endPass() {
    // Cleared once per pass, so a reset abandons a single pass. finish_ stays set for the test at
    // loopTop.
    reset_ = false;
    ++passes_;
    host_.afterPass();
    pc_ = Pc::loopTop;
}

// Leaves routine_ and fighting_ as they are; with yielding_ false, updateFight and resume have no
// effect any more.
void RkfightLogic::endRoutine() {
    stack_.clear();
    hasResult_ = false;
    pc_ = Pc::ended;
    yielding_ = false;
    hold_ = Hold::none;
}

void RkfightLogic::fault(const std::string& text) {
    host_.afterPass();
    endRoutine();
    engine::reportError(text + " (" + host_.describe() + ")");
}
