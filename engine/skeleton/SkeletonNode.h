#pragma once
// The skeletal-animation runtime node: a skeleton built from a data file and
// its atlas (an optional second, clothes atlas dresses it), animation tracks
// with queues and cross-fades, listeners for its events, and the state a
// renderer needs (pose, slot displays, hit flash; opacity, tint, visibility,
// shader and blend are the Node's own). Headless: nothing draws.
//
// Timing (docs/engine.md, "Skeleton files"): the director advances the node in
// its animation phase by dt x time scale; a frame of an animation is 1/30 s.
// An animation set at frame N (anywhere in that frame or before the next one)
// starts on frame N+1: START fires and its first dt counts. It completes on the
// first frame at which its time reaches its length under the engine's timing
// rule (engine/base/Time.h): 30 frames set at frame N complete on N+60 at time
// scale 1, on N+30 at time scale 2. Events are collected while the tracks
// advance and delivered after the pose is updated, in the order they happened;
// what a listener sets or queues starts on the next frame.
//
// An unknown animation (or any animation of a node whose file is missing or
// refused) logs when it is asked for and then behaves as an animation of
// length 0: START and COMPLETE on the frame it starts, so no caller waits on it.

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/AnimatedNode.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"

namespace engine {

// A read-only view of a track's current entry.
struct SkeletonTrackState {
    std::string animation;
    bool loop = false;
    bool known = false;     // the skeleton has this animation
    bool started = false;   // START has been raised
    bool finished = false;  // a non-looping entry that completed and holds its last pose
    double time = 0;        // seconds of animation time since it started
    double duration = 0;    // seconds; 0 when unknown
    int completions = 0;
    std::string mixingFrom;  // the animation it cross-fades from; "" when none
    double mixDuration = 0;  // seconds
    double mixTime = 0;      // seconds into the cross-fade
    double getMixAlpha() const {
        return mixDuration > 0 && mixTime < mixDuration ? mixTime / mixDuration : 1.0;
    }
};

// Where a slot's picture comes from.
struct SkeletonSlotDisplay {
    std::string attachment;                         // "" shows nothing
    std::string atlasFile;                          // the atlas holding the region; "" when none does
    const SkeletonAtlas::Region* region = nullptr;  // nullptr when no atlas has the region
};

class SkeletonNode : public AnimatedNode {
public:
    static constexpr int kMaxTracks = 8;

    // Builds a node from a data file and an atlas (search paths, cached) at a data scale, with an
    // optional clothes atlas. Never nullptr: a missing or refused data file gives a node without
    // data (logged by the cache); a missing atlas leaves its regions absent.
    static std::unique_ptr<SkeletonNode> create(const std::string& dataFile, const std::string& atlasFile,
                                                float scale = 1, const std::string& clothesAtlasFile = "");
    ~SkeletonNode() override;

    // ---- Tracks, numbered 0 .. kMaxTracks - 1 (other numbers log and do nothing).
    // Sets the track's animation, replacing its current one and anything queued on it.
    // False when the skeleton lacks the name (logged; the entry completes when it starts).
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues an animation behind the track's last entry. It starts when the entry before it
    // completes (a looping one: at the end of the loop in progress) and carries the time left
    // over; on an empty track, or behind an entry that has already completed, it starts on the
    // next frame as a set one does.
    bool addAnimation(int track, const std::string& name, bool loop);
    void clearTrack(int track);  // END of a started entry follows on the next frame
    void clearTracks();
    std::string getCurrentAnimationName(int track = 0) const;  // "" when the track is empty
    std::optional<SkeletonTrackState> getTrackState(int track) const;
    size_t getQueuedCount(int track) const;
    bool hasAnimation(const std::string& name) const;

    // ---- Cross-fade seconds per ordered pair of names, looked up when the second starts after
    // the first (so a mix set after queueing applies). Timing of events is not changed by it.
    void setMix(const std::string& from, const std::string& to, double seconds);
    double getMix(const std::string& from, const std::string& to) const;  // 0 when unset

    // ---- Pose. Bones keep their last keyed values until keyed again or reset.
    void setToSetupPose();         // bones and slot displays as the data file sets them up
    Vec2 getRootPosition() const;  // the root bone, skeleton units x data scale, before the node's scale
    std::optional<Vec2> getBonePosition(const std::string& bone) const;  // relative to its parent
    // Replaces what a slot shows ("" hides it) until the slot is keyed or reset; false for an unknown slot.
    bool setAttachment(const std::string& slot, const std::string& attachment);
    std::string getAttachment(const std::string& slot) const;
    SkeletonSlotDisplay getSlotDisplay(const std::string& slot) const;

    // ---- The clothes atlas: its regions win over the skeleton atlas's of the same name. "" drops it.
    void setClothesAtlas(const std::string& atlasFile);
    const std::string& getClothesAtlasFile() const { return clothesAtlasFile_; }

    // ---- Hit flash: while on, a renderer draws the skeleton flashed.
    void setHitFlash(bool on) { hitFlash_ = on; }
    bool isHitFlash() const { return hitFlash_; }

    // ---- Listeners: one per event type; setting one replaces the previous, an empty one removes it.
    void setListener(SkeletonEventType type, SkeletonListener listener);
    void removeListener(SkeletonEventType type) { setListener(type, nullptr); }
    bool hasListener(SkeletonEventType type) const;

    // ---- The pose by index, for a renderer: local bone positions (skeleton units, before the
    // data scale) by bone index, what each slot shows by slot index, and the atlases as loaded
    // (nullptr when missing or refused). Empty without data.
    const std::vector<Vec2>& getBonePositions() const { return bones_; }
    const std::vector<std::string>& getSlotAttachments() const { return attachments_; }
    const SkeletonAtlas* getAtlas() const { return atlas_.get(); }
    const SkeletonAtlas* getClothesAtlas() const { return clothes_.get(); }

    // ---- Files.
    bool hasData() const { return data_ != nullptr; }
    const SkeletonData* getData() const { return data_.get(); }
    const std::string& getDataFile() const { return dataFile_; }
    const std::string& getAtlasFile() const { return atlasFile_; }
    float getDataScale() const { return scale_; }

    // Called by the director's animation phase with dt x time scale (a negative one counts as 0).
    void advanceAnimation(double dt) override;

private:
    struct Entry {
        std::string name;
        const SkeletonData::Animation* animation = nullptr;  // nullptr: unknown
        bool loop = false;
        bool started = false;
        bool finished = false;
        double time = 0;
        int completions = 0;
        size_t nextEvent = 0;
        uint64_t bornFrame = 0;
        std::string mixFrom;
        double mixDuration = 0;
        double mixTime = 0;
        double duration() const { return animation ? animation->duration : 0; }
    };
    struct PendingEnd {
        std::string name;
        int completions = 0;
        uint64_t frame = 0;
        bool mixable = true;  // false after a clear: what follows does not fade from it
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
        std::optional<PendingEnd> pendingEnd;
    };

    SkeletonNode() = default;
    Track* track(int index, const char* caller);
    Entry makeEntry(const std::string& name, bool loop, const char* caller) const;
    static uint64_t frameNow();
    static bool bornThisFrame(uint64_t frame);

    void advanceTrack(int index, Track& t, double dt);
    void startEntry(int index, Entry& e);
    double stepEntry(int index, Entry& e, double dt, bool stopAtLoopEnd);  // < 0: no hand-over due
    void emitEvents(int index, Entry& e, double loopStart);
    void emitPendingEnd(int index, Track& t);
    void emit(SkeletonEventType type, int index, const Entry& e, const std::string& name = {});
    void applyPose();
    void deliverEvents();

    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const SkeletonAtlas> atlas_;
    std::shared_ptr<const SkeletonAtlas> clothes_;
    std::string dataFile_, atlasFile_, clothesAtlasFile_;
    float scale_ = 1;

    std::vector<Track> tracks_;
    std::map<std::pair<std::string, std::string>, double> mixes_;
    std::vector<Vec2> bones_;               // local positions, unscaled
    std::vector<std::string> attachments_;  // per slot
    bool hitFlash_ = false;

    std::array<SkeletonListener, kSkeletonEventTypeCount> listeners_;
    std::vector<SkeletonEvent> events_;  // collected during an advance
};

}  // namespace engine
