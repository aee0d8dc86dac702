/*
 * Plays skeleton animations on numbered tracks and keeps the resulting pose for a renderer to
 * read. Setting, queueing and clearing change a track's current entry, queue and pending End and
 * stamp new work with the director's frame number, but raise no event themselves. advanceAnimation
 * then moves each track forward while collecting events in events_, writes the pose into bones_
 * and attachments_, and calls the listeners last. By then the loops over tracks_ have ended, so a
 * listener may change or add tracks.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonCache.h"

namespace engine {
namespace {

// Bounds the work of one advance when dt x time scale spans many loops or many
// short queued entries; what is left is taken up on the next frames.
constexpr int kMaxStepsPerAdvance = 64;

// The result indexes listeners_ directly. An enum can hold any cast integer, so setListener and
// hasListener check its range first.
int code(SkeletonEventType type) {
    return static_cast<int>(type);
}

// The attachment of the last key reached, or nullptr before the first.
const std::string* sampleAttachment(const std::vector<SkeletonData::AttachmentKey>& keys, double frame) {
    const std::string* shown = nullptr;
    // Stopping at the first key not yet reached relies on the keys being sorted by frame.
    for (const auto& k : keys) {
        if (!timeReached(frame, k.frame)) break;
        shown = &k.attachment;
    }
    return shown;
}

}  // namespace

std::unique_ptr<SkeletonNode> SkeletonNode::create(const std::string& dataFile, const std::string& atlasFile,
                                                   float scale, const std::string& clothesAtlasFile) {
    std::unique_ptr<SkeletonNode> node(new SkeletonNode);
    SkeletonCache* cache = SkeletonCache::getInstance();
    node->dataFile_ = dataFile;
    node->atlasFile_ = atlasFile;
    // A NaN or infinite scale would spread into every position returned, so it falls back to 1.
    node->scale_ = std::isfinite(scale) ? scale : 1.0f;
    node->data_ = cache->getSkeletonData(dataFile);
    node->atlas_ = cache->getAtlas(atlasFile);
    // Track 0 exists from the start; higher ones are added by track() when first used.
    node->tracks_.resize(1);
    // Both arrays get their full size here, which is what lets the pose code index them by bone
    // and slot without checks. Without data they stay empty.
    if (node->data_) {
        node->bones_.resize(node->data_->getBones().size());
        node->attachments_.resize(node->data_->getSlots().size());
        node->setToSetupPose();
    }
    if (!clothesAtlasFile.empty()) node->setClothesAtlas(clothesAtlasFile);
    return node;
}

SkeletonNode::~SkeletonNode() = default;

// ---- Tracks

uint64_t SkeletonNode::frameNow() {
    return Director::getInstance()->getTotalFrames();
}

// True when work stamped `frame` was made during the frame now running, and so has to wait.
// Stamped 10, it is held for the rest of frame 10 and let through in frame 11. Outside a frame
// nothing is held.
bool SkeletonNode::bornThisFrame(uint64_t frame) {
    Director* d = Director::getInstance();
    return d->isInFrame() && frame == d->getTotalFrames();
}

SkeletonNode::Track* SkeletonNode::track(int index, const char* caller) {
    if (index < 0 || index >= kMaxTracks) {
        logf("SkeletonNode::%s: \"%s\": no track %d", caller, dataFile_.c_str(), index);
        return nullptr;
    }
    // Using track 5 on a node with one track grows the list to six. Growing may move the tracks,
    // so a Track pointer obtained earlier must not be used after this.
    if (static_cast<size_t>(index) >= tracks_.size()) tracks_.resize(index + 1);
    return &tracks_[index];
}

SkeletonNode::Entry SkeletonNode::makeEntry(const std::string& name, bool loop, const char* caller) const {
    Entry e;
    e.name = name;
    // Points into data_, which the node holds for as long as its entries exist.
    e.animation = data_ ? data_->findAnimation(name) : nullptr;
    e.loop = loop && e.animation;  // an unknown animation has no length to loop over
    e.bornFrame = frameNow();
    if (!e.animation) {
        logf("SkeletonNode::%s: \"%s\" has no animation \"%s\"; it completes at once", caller,
             dataFile_.c_str(), name.c_str());
    }
    return e;
}

bool SkeletonNode::setAnimation(int index, const std::string& name, bool loop) {
    Track* t = track(index, "setAnimation");
    if (!t) return false;
    Entry e = makeEntry(name, loop, "setAnimation");
    // Only a started entry is owed an End. With A playing, setting B and then C in one frame
    // leaves A's pending End in place, drops B without Start or End, and makes C fade from A. No
    // pending End is overwritten here, because startEntry clears it before marking an entry
    // started.
    if (t->current && t->current->started) {
        t->pendingEnd = PendingEnd{t->current->name, t->current->completions, frameNow(), true};
    }
    if (t->pendingEnd && t->pendingEnd->mixable) e.mixFrom = t->pendingEnd->name;
    const bool known = e.animation != nullptr;
    t->current = std::move(e);
    t->queue.clear();
    return known;
}

bool SkeletonNode::addAnimation(int index, const std::string& name, bool loop) {
    Track* t = track(index, "addAnimation");
    if (!t) return false;
    Entry e = makeEntry(name, loop, "addAnimation");
    const bool known = e.animation != nullptr;
    if (t->current) {
        // mixFrom stays empty for now; advanceTrack fills it in at the hand-over, when the
        // predecessor is certain.
        t->queue.push_back(std::move(e));
    } else {
        if (t->pendingEnd && t->pendingEnd->mixable) e.mixFrom = t->pendingEnd->name;
        t->current = std::move(e);
    }
    return known;
}

void SkeletonNode::clearTrack(int index) {
    Track* t = track(index, "clearTrack");
    if (!t) return;
    // If the current entry has not started, the pending End belongs to the one before it. That End
    // is still raised, but whatever is set next no longer fades from it.
    if (t->current && t->current->started) {
        t->pendingEnd = PendingEnd{t->current->name, t->current->completions, frameNow(), false};
    } else if (t->pendingEnd) {
        t->pendingEnd->mixable = false;
    }
    t->current.reset();
    t->queue.clear();
}

void SkeletonNode::clearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
}

std::string SkeletonNode::getCurrentAnimationName(int index) const {
    // Readers test against the tracks that exist, so asking about an unused track neither creates
    // it nor logs.
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size() || !tracks_[index].current) return {};
    return tracks_[index].current->name;
}

std::optional<SkeletonTrackState> SkeletonNode::getTrackState(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size() || !tracks_[index].current)
        return std::nullopt;
    const Entry& e = *tracks_[index].current;
    SkeletonTrackState s;
    s.animation = e.name;
    s.loop = e.loop;
    s.known = e.animation != nullptr;
    s.started = e.started;
    s.finished = e.finished;
    s.time = e.time;
    s.duration = e.duration();
    s.completions = e.completions;
    // mixDuration is 0 until the entry starts, so a fade is not reported before then.
    s.mixingFrom = e.mixDuration > 0 ? e.mixFrom : std::string();
    s.mixDuration = e.mixDuration;
    s.mixTime = e.mixTime;
    return s;
}

size_t SkeletonNode::getQueuedCount(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return 0;
    return tracks_[index].queue.size();
}

bool SkeletonNode::hasAnimation(const std::string& name) const {
    return data_ && data_->findAnimation(name);
}

// ---- Mixes

void SkeletonNode::setMix(const std::string& from, const std::string& to, double seconds) {
    // Written as a negated comparison so that NaN is refused too. Zero is accepted and means no
    // fade.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        logf("SkeletonNode::setMix: \"%s\" -> \"%s\": %g s is not a duration", from.c_str(), to.c_str(),
             seconds);
        return;
    }
    mixes_[{from, to}] = seconds;
}

double SkeletonNode::getMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? 0 : it->second;
}

// ---- Advancing

void SkeletonNode::advanceAnimation(double dt) {
    // A held node still goes through the steps below with dt 0, so new entries start and pending
    // events reach their listeners.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;  // a negative, infinite or NaN time scale holds
    for (size_t i = 0; i < tracks_.size(); ++i) advanceTrack(static_cast<int>(i), tracks_[i], dt);
    applyPose();
    deliverEvents();
}

void SkeletonNode::advanceTrack(int index, Track& t, double dt) {
    if (!t.current) {
        // A cleared track has no next entry to raise the End from startEntry, so it is raised
        // here, one frame after the clear.
        if (t.pendingEnd && !bornThisFrame(t.pendingEnd->frame)) emitPendingEnd(index, t);
        return;
    }
    Entry* e = &*t.current;
    if (!e->started) {
        if (bornThisFrame(e->bornFrame)) return;
        // Entries queued behind one still playing are not held back: they may take over in the
        // same frame.
        startEntry(index, *e);
    } else if (e->finished && !t.queue.empty() && bornThisFrame(t.queue.front().bornFrame)) {
        return;  // queued this frame behind a completed entry: starts next frame
    }
    double remaining = dt;
    // Each pass uses up one entry and hands the rest of the time to the next. At 0.95 s of a 1 s
    // animation, a dt of 0.1 completes it and steps the queued entry by 0.05 s.
    for (int steps = 0; steps < kMaxStepsPerAdvance; ++steps) {
        const double excess = stepEntry(index, *e, remaining, !t.queue.empty());
        // With nothing queued, a completed entry stays current and keeps its last pose.
        if (excess < 0 || t.queue.empty()) break;
        emit(SkeletonEventType::End, index, *e);
        Entry next = std::move(t.queue.front());
        t.queue.pop_front();
        // e still points at the old entry here, so its name has to be taken before t.current is
        // overwritten.
        next.mixFrom = e->name;
        t.current = std::move(next);
        e = &*t.current;
        startEntry(index, *e);
        remaining = excess;
    }
}

void SkeletonNode::startEntry(int index, Entry& e) {
    // Comes first so that the End of the replaced entry precedes the Start of this one.
    emitPendingEnd(index, tracks_[index]);
    e.started = true;
    e.mixDuration = e.mixFrom.empty() ? 0 : getMix(e.mixFrom, e.name);
    emit(SkeletonEventType::Start, index, e);
}

// Advances one entry by dt. Returns the time left over when the entry has reached a point where
// a queued entry takes over (its end, or with stopAtLoopEnd the end of a loop), else -1.
double SkeletonNode::stepEntry(int index, Entry& e, double dt, bool stopAtLoopEnd) {
    // Done before the finished check, so a fade longer than the animation still runs to its end.
    if (e.mixDuration > 0) e.mixTime = std::min(e.mixDuration, e.mixTime + dt);
    const double d = e.duration();
    if (!e.loop) {
        // A completed entry uses no time, so its successor receives the whole dt.
        if (e.finished) return dt;
        e.time += dt;
        // Keyed events go out before Complete, including one keyed on the last frame.
        emitEvents(index, e, 0);
        if (!timeReached(e.time, d)) return -1;
        e.finished = true;
        e.completions = 1;
        emit(SkeletonEventType::Complete, index, e);
        // Kept from going below zero, which the caller would read as no hand-over.
        const double excess = std::max(0.0, e.time - d);
        // Pins the time to the end so that applyPose samples the last frame from now on.
        e.time = d;
        return excess;
    }
    e.time += dt;
    for (int loops = 0; loops < kMaxStepsPerAdvance; ++loops) {
        // For a looping entry, time runs on across loops. With a length of 1 s, 2 completions and
        // time 2.5, this loop began at 2 and is 0.5 s in.
        const double loopStart = e.completions * d;
        emitEvents(index, e, loopStart);
        if (!timeReached(e.time, loopStart + d)) return -1;
        // Counted before the emit, so the first Complete carries a loopCount of 1.
        ++e.completions;
        // Rewinds the event cursor; without this, keyed events would fire in the first loop only.
        e.nextEvent = 0;
        emit(SkeletonEventType::Complete, index, e);
        if (stopAtLoopEnd) return std::max(0.0, e.time - e.completions * d);
    }
    // Reached when the loop limit runs out. time keeps its full value, so the next advance goes on
    // with the remaining loops.
    return -1;
}

void SkeletonNode::emitEvents(int index, Entry& e, double loopStart) {
    if (!e.animation) return;
    const auto& keys = e.animation->events;
    // The cursor makes each key fire once per pass, and one long step raises several keys in
    // order.
    while (e.nextEvent < keys.size() && timeReached(e.time - loopStart, keys[e.nextEvent].time)) {
        emit(SkeletonEventType::Event, index, e, keys[e.nextEvent].name);
        ++e.nextEvent;
    }
}

// END of the entry a set or clear took off the track, raised when the track moves on.
void SkeletonNode::emitPendingEnd(int index, Track& t) {
    if (!t.pendingEnd) return;
    // Only the name and count outlived the entry, which is all that emit reads from it.
    Entry ended;
    ended.name = t.pendingEnd->name;
    ended.completions = t.pendingEnd->completions;
    emit(SkeletonEventType::End, index, ended);
    t.pendingEnd.reset();
}

void SkeletonNode::emit(SkeletonEventType type, int index, const Entry& e, const std::string& name) {
    // Names are copied, so the event stays valid after its entry is replaced.
    events_.push_back(SkeletonEvent{type, index, e.name, e.completions, name});
}

void SkeletonNode::deliverEvents() {
    if (events_.empty()) return;
    // Compared with the state after each listener, so a node advanced while not running still
    // delivers its events.
    const bool wasRunning = isRunning();
    std::vector<SkeletonEvent> batch;
    // Leaves events_ empty during delivery, so events raised by a nested advance do not alter the
    // list being walked.
    batch.swap(events_);
    for (const SkeletonEvent& ev : batch) {
        if (wasRunning && !isRunning()) break;                  // a listener took the node out of the scene
        SkeletonListener listener = listeners_[code(ev.type)];  // a copy: it may replace itself
        if (listener) guard([&] { listener(ev); });
    }
    batch.clear();
    if (events_.empty()) events_.swap(batch);  // keep the capacity for the next frame
}

// ---- Pose

void SkeletonNode::applyPose() {
    if (!data_) return;
    const auto& setup = data_->getBones();
    // Tracks apply in ascending order, so where two key the same bone or slot the higher one wins.
    for (const Track& t : tracks_) {
        // Until a new entry starts, its track writes nothing and the previous pose stays.
        if (!t.current || !t.current->started || !t.current->animation) continue;
        const Entry& e = *t.current;
        const double d = e.duration();
        double local = e.loop ? e.time - e.completions * d : e.time;
        // Needed when the loop limit left completions behind time: local could then exceed the
        // length.
        local = std::clamp(local, 0.0, d);
        const double frame = local * SkeletonData::kFramesPerSecond;
        for (const auto& line : e.animation->bones) {
            const Vec2 offset = sampleTranslate(line.keys, frame);
            // Offsets add to the setup position, not the current one, so they do not build up over
            // frames or tracks.
            bones_[line.bone] = {setup[line.bone].x + offset.x, setup[line.bone].y + offset.y};
        }
        for (const auto& line : e.animation->slots) {
            if (const std::string* shown = sampleAttachment(line.keys, frame))
                attachments_[line.slot] = *shown;
        }
    }
}

void SkeletonNode::setToSetupPose() {
    if (!data_) return;
    // Tracks are left alone, so a playing animation writes its keyed bones and slots again on the
    // next advance.
    const auto& bones = data_->getBones();
    for (size_t i = 0; i < bones.size(); ++i) bones_[i] = {bones[i].x, bones[i].y};
    const auto& slots = data_->getSlots();
    for (size_t i = 0; i < slots.size(); ++i) attachments_[i] = slots[i].attachment;
}

Vec2 SkeletonNode::getRootPosition() const {
    if (bones_.empty()) return {};
    return {bones_[0].x * scale_, bones_[0].y * scale_};
}

std::optional<Vec2> SkeletonNode::getBonePosition(const std::string& bone) const {
    const int i = data_ ? data_->findBone(bone) : -1;
    if (i < 0) return std::nullopt;
    return Vec2(bones_[i].x * scale_, bones_[i].y * scale_);
}

bool SkeletonNode::setAttachment(const std::string& slot, const std::string& attachment) {
    const int i = data_ ? data_->findSlot(slot) : -1;
    if (i < 0) {
        logf("SkeletonNode::setAttachment: \"%s\" has no slot \"%s\"", dataFile_.c_str(), slot.c_str());
        return false;
    }
    attachments_[i] = attachment;
    return true;
}

std::string SkeletonNode::getAttachment(const std::string& slot) const {
    const int i = data_ ? data_->findSlot(slot) : -1;
    return i < 0 ? std::string() : attachments_[i];
}

SkeletonSlotDisplay SkeletonNode::getSlotDisplay(const std::string& slot) const {
    SkeletonSlotDisplay display;
    display.attachment = getAttachment(slot);
    if (display.attachment.empty()) return display;
    // When neither atlas has the region, the attachment name is still returned, with a null region
    // and an empty atlas name.
    if (clothes_) display.region = clothes_->findRegion(display.attachment);
    if (display.region) {
        display.atlasFile = clothesAtlasFile_;
    } else if (atlas_ && (display.region = atlas_->findRegion(display.attachment))) {
        display.atlasFile = atlasFile_;
    }
    return display;
}

void SkeletonNode::setClothesAtlas(const std::string& atlasFile) {
    // The name is kept even when loading gives nullptr; getSlotDisplay then uses the skeleton
    // atlas alone.
    clothesAtlasFile_ = atlasFile;
    clothes_ = atlasFile.empty() ? nullptr : SkeletonCache::getInstance()->getAtlas(atlasFile);
}

// ---- Listeners

void SkeletonNode::setListener(SkeletonEventType type, SkeletonListener listener) {
    const int c = code(type);
    // Codes 1 and 4 have no enumerator but pass this check, since listeners_ has a place for every
    // code from 0 to 5.
    if (c < 0 || c >= kSkeletonEventTypeCount) {
        logf("SkeletonNode::setListener: no event type %d", c);
        return;
    }
    listeners_[c] = std::move(listener);
}

bool SkeletonNode::hasListener(SkeletonEventType type) const {
    const int c = code(type);
    return c >= 0 && c < kSkeletonEventTypeCount && static_cast<bool>(listeners_[c]);
}

}  // namespace engine
