/*
 * Sends the two task requests and turns their answers into callbacks. A list request runs under
 * the caller's owner, while a reward request runs under the manager's, so crediting does not
 * depend on the screen. The reward path therefore checks the caller's owner itself before each
 * callback.
 */
#include "controller/task_manager.h"

#include <memory>
#include <utility>

#include "controller/global_gain.h"
#include "network/network.h"
#include "proto/Results.h"

task_manager::task_manager(network& session) : session_(session) {}

int64_t task_manager::getTasks(int kind, Owner owner, TasksCallback callback) {
    return session_.rpc<proto::get_tasks>(
        {kind}, std::move(owner), [callback = std::move(callback)](const proto::get_tasks::Answer& a) {
            if (a.result == proto::result::kDone && callback) callback(a.tasks, a.finished);
        });
}

int64_t task_manager::getTaskReward(int64_t taskid, Owner owner, RewardCallback callback,
                                    GiveUpCallback giveUp) {
    // The caller's part lives as long as its owner; the credit as long as the manager.
    auto caller = std::make_shared<std::pair<Owner, RewardCallback>>(std::move(owner), std::move(callback));
    // Both handlers share one caller pair, since either the answer or the give-up may have to test
    // the same owner.
    return session_.rpc<proto::get_task_reward>(
        {taskid}, owner_,
        [caller](const proto::get_task_reward::Answer& a) {
            const bool paid = a.result == proto::result::kDone;
            if (paid) {
                reward_bundle bundle;
                // An amount the answer leaves out keeps the bundle's default.
                if (a.gold) bundle.gold = engine::Value(*a.gold);
                if (a.diamond) bundle.diamond = engine::Value(*a.diamond);
                if (a.honor) bundle.honor = engine::Value(*a.honor);
                bundle.items = a.items;
                global_gain(bundle);
            }
            // Runs after global_gain, so the callback already sees the credited state.
            if (!caller->first.isGone() && caller->second) caller->second(paid ? 1 : 0, a);
        },
        [caller, giveUp = std::move(giveUp)] {
            if (!caller->first.isGone() && giveUp) giveUp();
        });
}
