#pragma once
// The task requests: a kind's list and a task's reward. A list belongs to the
// screen that asks (owner); a paid reward is credited (global_gain: the player
// model, the bag, the top bar and the reward pop-up) under the manager's own
// owner, so it lands even when the screen has closed, and only then is the
// caller told. Owned by the Game; no state of its own.

#include <cstdint>
#include <functional>
#include <vector>

#include "network/net_owner.h"
#include "network/net_requesting.h"
#include "proto/Messages.h"

class network;

class task_manager {
public:
    static task_manager& getInstance();  // the Game's

    explicit task_manager(network& session);
    task_manager(const task_manager&) = delete;
    task_manager& operator=(const task_manager&) = delete;

    using TasksCallback =
        std::function<void(const std::vector<proto::task_entry>& tasks, const std::vector<int64_t>& finished)>;
    // 1 with the credited answer; 0 for a refusal.
    using RewardCallback = std::function<void(int result, const proto::get_task_reward::Answer& answer)>;

    // "get_tasks" of a kind (TASK_TYPE_*); the callback runs on result 1 only, while `owner` lives.
    int64_t getTasks(int kind, Owner owner, TasksCallback callback);
    // "get_task_reward": on result 1 the reward is credited, then the callback runs with 1 while
    // `owner` lives; on another result it runs with 0. `giveUp` runs when the request is dropped.
    int64_t getTaskReward(int64_t taskid, Owner owner, RewardCallback callback, GiveUpCallback giveUp = {});

private:
    network& session_;
    OwnerToken owner_;
};
