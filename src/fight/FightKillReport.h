#pragma once
// The seam of the kill report: what a monster's death asks of the server
// ("pass_level" through parse_server's passMonster). The player's side
// (parse_server, or an adapter over it) implements it and is wired through
// FightHooks::killReport; without one a kill reports nothing and grants nothing.

#include <functional>
#include <vector>

// One item a granted kill added: the item id and the count gained.
struct FightDrop {
    int dropid = 0;
    int dropNum = 0;
    bool operator==(const FightDrop&) const = default;
};

class FightKillReport {
public:
    virtual ~FightKillReport() = default;

    static constexpr int kGranted = 1;
    static constexpr int kLost = -1;  // no answer came (the request was given up)

    // Reports the kill of `monster` on the story stage (mode, level). Once the reward is credited,
    // `done` runs once with kGranted and the drops in answer order; a refusal may run it with its
    // result, a request given up with kLost, each with no drops. `done` may never run at all: the
    // monster then gives up waiting by itself.
    virtual void passMonster(int mode, int level, int monster,
                             std::function<void(int result, const std::vector<FightDrop>& drops)> done) = 0;
};
