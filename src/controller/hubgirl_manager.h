#pragma once
// What the hub girl keeps across hubs for the whole run: the talk cycle and
// the device-clock second of the last tap on her, and the look change - the
// girl the player chose on the roster reported with "set_sculpture", and the
// greeting she gives once the next hub exists. Owned by the Game.
//
// The choice takes effect only when the server accepts it: then the player
// model's showgirl and head_sculpture become the girl, the device store keeps
// her under "showgirlid", and (for a girl, not the lead model) a per-frame
// watcher waits for a hub and has her greet the player there once. A refusal,
// or an answer that never comes, changes nothing.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"
#include "network/net_owner.h"

#include "model/device_keys.h"

class network;
class playermodel;
namespace engine {
class KeyValueStore;
}

inline constexpr const char* RIG2D_STORAGE_KEY = "rig2d";  // the layered lead model is used while on

class hubgirl_manager {
public:
    static hubgirl_manager& getInstance();  // the Game's

    hubgirl_manager(playermodel& model, network& session, std::function<engine::KeyValueStore&()> keyValues);
    ~hubgirl_manager();
    hubgirl_manager(const hubgirl_manager&) = delete;
    hubgirl_manager& operator=(const hubgirl_manager&) = delete;

    // ---- Tap talk, across hubs.
    int talkCycle = 1;               // 1..3 small talk, above 3 the annoyed lines
    std::optional<int64_t> lastTap;  // Unix seconds of the session's clock

    // ---- The look change: `girl` 0 is the lead model.
    void setShowGirl(int girl);
    // The girl waiting to greet the player on the next hub; none when no greeting waits.
    std::optional<int> pendingGreeting() const { return greeting_; }

    // A hub in the scene: it is `hub` while that node lives, and `greet` has its girl greet.
    void setHub(engine::Node* hub, std::function<void(int girl)> greet);

private:
    void awaitHub(int girl);

    playermodel& model_;
    network& session_;
    std::function<engine::KeyValueStore&()> keyValues_;
    OwnerToken owner_;
    std::optional<int> greeting_;
    engine::TimerHandle watcher_;
    engine::NodeRef<engine::Node> hub_;
    std::function<void(int girl)> greet_;
};
