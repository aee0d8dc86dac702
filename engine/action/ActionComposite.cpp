/*
 * Composites drive their inner actions by handing them a total elapsed time rather than a frame
 * delta, so time left over when one part ends is already counted in the next. Durations are worked
 * out when a composite is built, and a copy takes clones of the inner actions. A run goes through
 * startWithTarget, then step once per frame, then stop; step itself stops the inner actions that
 * finish, and stop deals with those still running. A false return from advanceInner makes the
 * composite's step return at once, without marking it done.
 */
#include "engine/action/ActionComposite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace engine {
namespace detail {

InnerActions::~InnerActions() {
    for (uint32_t i = 0; i < size_; ++i) delete items_[i];
    // The byte count must match the one given to takeBlock in reserve, which is why capacity_
    // rather than size_ is used; the in-place array is never given back.
    if (items_ != inPlace_) giveBlock(items_, capacity_ * sizeof(Action*));
}

// Swaps in an empty block without moving entries already held, so it must run before the first
// add. Five actions exceed the four places and take a block; four or fewer stay in place.
void InnerActions::reserve(size_t n) {
    if (n <= capacity_) return;
    items_ = static_cast<Action**>(takeBlock(n * sizeof(Action*)));
    capacity_ = static_cast<uint32_t>(n);
}

void InnerActions::take(const char* who, ActionList actions) {
    // Null entries are counted here too, so capacity_ can end up larger than size_.
    reserve(actions.size());
    for (auto& a : actions) add(who, std::move(a));
}

void InnerActions::cloneFrom(const InnerActions& other) {
    reserve(other.size_);
    for (Action* a : other) add("", a->clone());
}

void InnerActions::skipNull(const char* who) {
    logf("%s: null action skipped", who);
}

}  // namespace detail

// ---- Sequence

std::unique_ptr<Sequence> Sequence::createWithList(ActionList actions) {
    return std::make_unique<Sequence>(std::move(actions));
}

Sequence::Sequence(ActionList actions) {
    actions_.take("Sequence", std::move(actions));
    sumDurations();
}

// Progress fields keep their defaults, so the copy has not begun even if other is halfway through.
Sequence::Sequence(const Sequence& other) : ActionInterval(other) {
    actions_.cloneFrom(other.actions_);
}

void Sequence::sumDurations() {
    double total = 0;
    for (const Action* a : actions_) total += a->getDuration();
    setDuration(total);
}

std::unique_ptr<Action> Sequence::reverse() const {
    ActionList reversed;
    // The test reads i before lowering it, so an unsigned i visits size - 1 down to 0 and an empty
    // list is passed over.
    for (size_t i = actions_.size(); i-- > 0;) {
        auto r = actions_[i].reverse();
        // One action without a reverse makes the whole sequence irreversible; those reversed so
        // far are freed with the list.
        if (!r) return nullptr;
        reversed.push_back(std::move(r));
    }
    return createWithList(std::move(reversed));
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    currentStart_ = 0;
    currentStarted_ = false;
    setLead(actions_.size() == 0 ? nullptr : &actions_[0]);
}

// Runs as many actions as the elapsed time covers. With durations 1 and 2 and elapsed_ at 1.5, the
// first gets 1.5 and finishes, currentStart_ becomes 1, and the second starts and gets 0.5 in the
// same frame. An empty sequence is done at its first step.
void Sequence::step(double dt) {
    elapsed_ += dt;
    while (index_ < actions_.size()) {
        Action& current = actions_[index_];
        if (!currentStarted_) {
            // Started only when its turn comes, so an action that reads the node's state at its
            // start sees what the earlier ones left.
            current.startWithTarget(target_);
            currentStarted_ = true;
        }
        if (!advanceInner(current, elapsed_ - currentStart_)) return;
        if (!current.isDone()) return;
        current.stop();
        currentStart_ += current.getDuration();
        ++index_;
        currentStarted_ = false;
        setLead(index_ < actions_.size() ? &actions_[index_] : nullptr);
    }
    markDone();
}

void Sequence::stop() {
    // Earlier actions were stopped in step and later ones never started, so at most the current
    // one needs it.
    if (index_ < actions_.size() && currentStarted_) actions_[index_].stop();
}

// ---- Spawn

std::unique_ptr<Spawn> Spawn::createWithList(ActionList actions) {
    return std::make_unique<Spawn>(std::move(actions));
}

Spawn::Spawn(ActionList actions) {
    actions_.take("Spawn", std::move(actions));
    takeLongest();
}

Spawn::Spawn(const Spawn& other) : ActionInterval(other) {
    actions_.cloneFrom(other.actions_);
}

void Spawn::takeLongest() {
    double longest = 0;
    for (const Action* a : actions_) longest = std::max(longest, a->getDuration());
    setDuration(longest);
}

// The order is kept because the reversed actions also start together: beside a 3 second action, a
// 1 second one fills the first second in both directions.
std::unique_ptr<Action> Spawn::reverse() const {
    ActionList reversed;
    for (const Action* a : actions_) {
        auto r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(std::move(r));
    }
    return createWithList(std::move(reversed));
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (Action* a : actions_) a->startWithTarget(target);
}

void Spawn::step(double dt) {
    elapsed_ += dt;
    bool allDone = true;
    for (Action* a : actions_) {
        // An action that ended in an earlier frame was stopped then; skipping it keeps it from
        // being stepped or stopped twice.
        if (a->isDone()) continue;
        if (!advanceInner(*a, elapsed_)) return;
        if (a->isDone()) {
            a->stop();
        } else {
            allDone = false;
        }
    }
    // With no inner actions the flag stays true, so an empty spawn ends at its first step.
    if (allDone) markDone();
}

void Spawn::stop() {
    for (Action* a : actions_) {
        if (!a->isDone()) a->stop();
    }
}

// ---- Repeat

std::unique_ptr<Repeat> Repeat::create(std::unique_ptr<Action> action, unsigned times) {
    if (!action) {
        logLine("Repeat: null action");
        return nullptr;
    }
    return std::make_unique<Repeat>(std::move(action), times);
}

// Reads the duration through inner_, so the action must not be null; create checks that first.
Repeat::Repeat(std::unique_ptr<Action> action, unsigned times) : inner_(std::move(action)), times_(times) {
    setLead(inner_.get());
    setDuration(inner_->getDuration() * times_);
}

Repeat::Repeat(const Repeat& other)
    : ActionInterval(other), inner_(other.inner_->clone()), times_(other.times_) {
    // The lead must be this copy's own clone, not the action owned by other.
    setLead(inner_.get());
}

std::unique_ptr<Action> Repeat::reverse() const {
    auto r = inner_->reverse();
    return r ? create(std::move(r), times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    passes_ = 0;
    // Zero passes end here without starting the inner action, and both step and stop then leave it
    // alone.
    if (times_ == 0) {
        markDone();
        return;
    }
    inner_->startWithTarget(target);
}

void Repeat::step(double dt) {
    elapsed_ += dt;
    if (isDone()) return;
    const double passLength = inner_->getDuration();
    while (true) {
        // Multiplying by the pass count avoids the rounding drift of a running sum. With a 0.5
        // second action, 3 times and elapsed_ at 1.2, the inner action gets 1.2, then 0.7, then
        // 0.2 and stays in its third pass.
        if (!advanceInner(*inner_, elapsed_ - passLength * passes_)) return;
        if (!inner_->isDone()) return;
        inner_->stop();
        if (++passes_ >= times_) {
            markDone();
            return;
        }
        inner_->startWithTarget(target_);
    }
}

void Repeat::stop() {
    if (!isDone() && passes_ < times_) inner_->stop();
}

// ---- RepeatForever

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<Action> action) {
    if (!action) {
        logLine("RepeatForever: null action");
        return nullptr;
    }
    return std::make_unique<RepeatForever>(std::move(action));
}

RepeatForever::RepeatForever(std::unique_ptr<Action> action) : inner_(std::move(action)) {
    setLead(inner_.get());
    setDuration(kForeverSeconds);
}

RepeatForever::RepeatForever(const RepeatForever& other)
    : ActionInterval(other), inner_(other.inner_->clone()) {
    setLead(inner_.get());
}

std::unique_ptr<Action> RepeatForever::reverse() const {
    auto r = inner_->reverse();
    return r ? create(std::move(r)) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    passStart_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::step(double dt) {
    elapsed_ += dt;
    const double passLength = inner_->getDuration();
    while (true) {
        if (!advanceInner(*inner_, elapsed_ - passStart_)) return;
        if (!inner_->isDone()) return;
        inner_->stop();
        passStart_ += passLength;
        inner_->startWithTarget(target_);
        // Without this exit an action of no length would finish and restart endlessly within one
        // step. It has already been restarted, so it is ready for the next frame, and its pass
        // counts from now.
        if (passLength <= kTimeEpsilon) {
            passStart_ = elapsed_;
            return;
        }
    }
}

void RepeatForever::stop() {
    // No check is needed as in Repeat: step restarts the inner action right after each finished
    // pass.
    inner_->stop();
}

// ---- ReverseTime

std::unique_ptr<ReverseTime> ReverseTime::create(std::unique_ptr<Action> action) {
    if (!action) {
        logLine("ReverseTime: null action");
        return nullptr;
    }
    return std::make_unique<ReverseTime>(std::move(action));
}

ReverseTime::ReverseTime(std::unique_ptr<Action> action) : inner_(std::move(action)) {
    setDuration(inner_->getDuration());
}

ReverseTime::ReverseTime(const ReverseTime& other) : ActionInterval(other), inner_(other.inner_->clone()) {}

void ReverseTime::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ReverseTime::update(double t) {
    inner_->update(1.0 - t);
}

void ReverseTime::stop() {
    inner_->stop();
}

}  // namespace engine
