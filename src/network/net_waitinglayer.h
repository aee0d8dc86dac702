#pragma once
// The waiting overlay: a dimmed full-screen panel on the running scene at
// z 10000 that takes every touch, so nothing under it can be touched. It is
// shared by reference count: the first add shows it, the remove that brings
// the count to 0 takes it away.
//
// 0.1 s after it appears it adds its spinner, centred: the armature
// WAITING_SPINNER_NAME of WAITING_SPINNER_FILE playing WAITING_SPINNER_ANIMATION.
//
// Owned by the Game; dropping it takes a shown overlay away.

#include "engine/scene/Node.h"
#include "engine/scene/NodeRef.h"

inline constexpr int WAITING_LAYER_Z = 10000;
inline constexpr const char* WAITING_LAYER_NAME = "net_waitinglayer";
inline constexpr const char* WAITING_SPINNER_NAME = "pangci";
inline constexpr const char* WAITING_SPINNER_FILE = "effect/pangci/pangci.UiJson";
inline constexpr const char* WAITING_SPINNER_ANIMATION = "Animation1";
inline constexpr double WAITING_SPINNER_DELAY = 0.1;  // seconds after the overlay appears

class net_waitinglayer {
public:
    static net_waitinglayer& getInstance();  // the Game's overlay

    void addWaitingLayer();     // shows the overlay on the running scene unless it exists; one reference more
    void removeWaitingLayer();  // one reference less; at 0 the overlay goes
    void clearWaitingLayer();   // count 0 and the overlay goes

    int reference() const { return reference_; }
    // Counts the clears: a holder that took its reference before the last clear holds none now.
    uint64_t generation() const { return generation_; }
    engine::Node* obj() const { return obj_.get(); }  // nullptr when none is shown

    net_waitinglayer() = default;
    ~net_waitinglayer() { removeOverlay(); }
    net_waitinglayer(const net_waitinglayer&) = delete;
    net_waitinglayer& operator=(const net_waitinglayer&) = delete;

private:
    void removeOverlay();

    engine::NodeRef<engine::Node> obj_;
    int reference_ = 0;
    uint64_t generation_ = 0;
};
