#pragma once
// The monsters' kill reports sent as "pass_level" through parse_server; a
// granted kill hands the fight its drops for the pickups. A refusal calls
// nothing back (the corpse gives up waiting by itself). Each report is
// logged with the kill count of the run, so the server's request log can be
// checked against it.

#include "fight/FightKillReport.h"

class parse_server;

class kill_report final : public FightKillReport {
public:
    explicit kill_report(parse_server& progress) : progress_(progress) {}

    void passMonster(int mode, int level, int monster,
                     std::function<void(int result, const std::vector<FightDrop>& drops)> done) override;

    int reported() const { return reported_; }

private:
    parse_server& progress_;
    int reported_ = 0;
};
