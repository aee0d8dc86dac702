#pragma once
// The server's state of one player's services: the mailbox, what the tasks
// count and which were claimed, today's signs, the events panel's claims, the
// share count and the redeem codes used. Plain data kept in Player::services;
// ServiceRules.h changes it. Days are numbers of the server's local day
// (ServiceRules' localDay), times Unix seconds of the server's clock.
//
// Fixture key "services" (every key optional):
//   {"mails": [{"template": 16000001, "title": "...", "info": "...", "target": "",
//               "gold": 0, "diamond": 100, "honor": 0, "items": [{"id": 3200201, "count": 1}],
//               "sent": 1700000000}],
//    "share_times": 3, "activity_claimed": [4],
//    "tasks_claimed": [8010001], "kills": 120, "arena_best_rank": 0,
//    "daily": {"day": 19700, "counts": {"12": 1}, "claimed": [8100002], "idle_minute": 0},
//    "sign": {"day": 19700, "hours": [9]},
//    "codes_used": ["ABC"], "code_kinds": [1]}
// Mails from a fixture get their ids when the player is made or read (ServiceRules).

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

struct Mail {
    std::string mailid;  // "<player id>_<template id>_<serial>"; empty until numbered
    int64_t template_id = 0;
    std::string title;   // empty: the template's name
    std::string info;    // empty: the template's info
    std::string target;  // the other player's name (raid and friend notices)
    int64_t gold = 0;
    int64_t diamond = 0;
    int64_t honor = 0;
    std::map<int64_t, int64_t> items;  // item id -> count
    int64_t sent = 0;                  // 0: when the player is first read
    bool operator==(const Mail&) const = default;
};

struct ServicesState {
    std::vector<Mail> mails;  // oldest first
    int64_t next_mail = 1;    // the serial of the next mail's id

    // --- tasks
    std::set<int64_t> tasks_claimed;  // common tasks and achievements, for good
    int64_t kills = 0;                // monsters killed, ever
    int64_t arena_best_rank = 0;      // 0: never ranked
    int64_t daily_day = 0;            // the day the daily counts are of
    std::map<int64_t, int64_t> daily_counts;  // by the daily tasks' needs_type
    std::set<int64_t> daily_claimed;          // daily tasks claimed that day
    int64_t idle_minute = 0;                  // the last minute of fighting counted that day

    // --- sign-in
    int64_t sign_day = 0;             // the day the hours are of
    std::vector<int64_t> sign_hours;  // the server's hour of each sign that day

    // --- events panel, share, redeem codes
    std::set<int64_t> activity_claimed;   // panels 1..4
    int64_t share_times = 0;
    std::vector<std::string> codes_used;  // each code once, for every player
    std::set<int64_t> code_kinds;         // each kind of gift once per player
    bool operator==(const ServicesState&) const = default;
};

// Reads the fixture object at `path` over `state`; throws std::invalid_argument (with the
// key's path) on a value of the wrong kind.
void readServicesState(const nlohmann::json& j, ServicesState& state, const std::string& path);
nlohmann::json servicesStateJson(const ServicesState& state);

}  // namespace devserver
