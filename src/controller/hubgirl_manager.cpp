/*
 * Changes the shown girl once the server agrees and delivers her greeting when a hub is there. The
 * answer stores the girl and leaves her in `greeting_`; a frame timer then waits for setHub to
 * supply a live hub and its callback. Choosing again before that replaces the waiting girl.
 */
#include "controller/hubgirl_manager.h"

#include "engine/director/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"

hubgirl_manager::hubgirl_manager(playermodel& model, network& session,
                                 std::function<engine::KeyValueStore&()> keyValues)
    : model_(model), session_(session), keyValues_(std::move(keyValues)) {}

hubgirl_manager::~hubgirl_manager() {
    watcher_.cancel();
}

void hubgirl_manager::setShowGirl(int girl) {
    session_.rpc<proto::set_sculpture>({girl}, owner_, [this, girl](const proto::set_sculpture::Answer& a) {
        if (a.result != proto::result::kDone) return;
        model_.showgirl = girl;
        model_.head_sculpture = girl;
        keyValues_().setInt(SHOWGIRL_STORAGE_KEY, girl);
        if (girl > 0) {
            awaitHub(girl);
        } else {
            greeting_.reset();  // the lead model does not greet
        }
    });
}

void hubgirl_manager::awaitHub(int girl) {
    greeting_ = girl;
    if (watcher_.isScheduled()) return;  // the one waiting takes the latest girl
    watcher_ = engine::Director::getInstance()->getScheduler()->scheduleEveryFrame([this](double) {
        // Choosing the lead model clears the greeting but leaves the timer, which stops itself
        // here.
        if (!greeting_) {
            watcher_.cancel();
            return;
        }
        // `greet_` may outlast its hub, so the node is checked too.
        if (!hub_ || !greet_) return;
        const int g = *greeting_;
        greeting_.reset();
        watcher_.cancel();
        talkCycle = 1;
        greet_(g);
    });
}

void hubgirl_manager::setHub(engine::Node* hub, std::function<void(int girl)> greet) {
    hub_ = hub;
    greet_ = std::move(greet);
}
