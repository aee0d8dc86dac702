#include "devserver/AssistRules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "data/Element.h"
#include "devserver/PlayerRules.h"
#include "devserver/ServiceRules.h"

namespace devserver::assist {

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kRenewalHours[] = {0, 12, 18};  // 24:00 is the next day's 0:00

int64_t drawTask(engine::Random& rng) {
    int64_t total = 0;
    for (const data::AdventureTaskRow& t : data::adventure_task_data())
        total += std::max(0, t.weight.value_or(0));
    if (total <= 0) return 0;
    int64_t pick = rng.nextInt(1, total);
    for (const data::AdventureTaskRow& t : data::adventure_task_data()) {
        pick -= std::max(0, t.weight.value_or(0));
        if (pick <= 0) return t.id;
    }
    return 0;
}

}  // namespace

int64_t lastRenewal(int64_t unixTime, int zoneSeconds) {
    const int64_t day = services::localMidnight(unixTime, zoneSeconds);
    int64_t last = day;
    for (int64_t h : kRenewalHours)
        if (day + h * 3600 <= unixTime) last = day + h * 3600;
    return last;
}

int64_t nextRenewal(int64_t unixTime, int zoneSeconds) {
    const int64_t day = services::localMidnight(unixTime, zoneSeconds);
    for (int64_t h : kRenewalHours)
        if (day + h * 3600 > unixTime) return day + h * 3600;
    return day + kDay;
}

void renewFreeSlots(Player& player, int64_t unixTime) {
    engine::Random rng = rules::playerRolls(player);
    for (AssistJob& job : player.assist_jobs) {
        if (job.status != 0) continue;
        job.id = drawTask(rng);
        job.helpgirls.clear();
        job.end_time = 0;
    }
    player.assist_jobs_renewed = unixTime;
}

void renewSlot(Player& player, AssistJob& job) {
    engine::Random rng = rules::playerRolls(player);
    job.id = drawTask(rng);
    job.status = 0;
    job.helpgirls.clear();
    job.end_time = 0;
}

void settleBoard(Player& player, int64_t unixTime, int zoneSeconds) {
    if (player.assist_jobs.empty()) {
        for (int order = 1; order <= kBoardSlots; ++order) {
            AssistJob job;
            job.order = order;
            player.assist_jobs.push_back(job);
        }
        renewFreeSlots(player, unixTime);
    } else if (player.assist_jobs_renewed < lastRenewal(unixTime, zoneSeconds)) {
        renewFreeSlots(player, unixTime);
    }
    for (AssistJob& job : player.assist_jobs)
        if (job.status == 1 && job.end_time <= unixTime) job.status = 2;
}

std::vector<proto::assist_job> boardRecords(const Player& player, int64_t unixTime) {
    std::vector<proto::assist_job> out;
    for (const AssistJob& job : player.assist_jobs) {
        proto::assist_job r;
        r.order = job.order;
        r.id = job.id;
        r.status = job.status;
        r.time = job.status == 1 ? std::max<int64_t>(0, job.end_time - unixTime) : 0;
        r.worktbl = job.helpgirls;
        out.push_back(std::move(r));
    }
    return out;
}

AssistJob* jobAt(Player& player, int64_t order) {
    for (AssistJob& job : player.assist_jobs)
        if (job.order == order) return &job;
    return nullptr;
}

bool teamFits(const Player& player, const std::vector<int64_t>& families,
              const data::AdventureTaskRow& task) {
    if (families.size() > task.slots.size()) return false;
    std::vector<bool> taken(task.slots.size(), false);
    // Few girls and slots (three at most): try every placement.
    std::function<bool(size_t)> place = [&](size_t i) {
        if (i == families.size()) return true;
        auto girl = player.helpgirls.find(families[i]);
        if (girl == player.helpgirls.end()) return false;
        const data::HelpGirlRow* row = data::HelpGirl_data().find(static_cast<int>(girl->second.id));
        if (!row) return false;
        for (size_t s = 0; s < task.slots.size(); ++s) {
            if (taken[s] || !task.slots[s].accepts(row->element, row->class_)) continue;
            taken[s] = true;
            if (place(i + 1)) return true;
            taken[s] = false;
        }
        return false;
    };
    return place(0);
}

int64_t quickFinishCost(int64_t secondsLeft) {
    if (secondsLeft <= 0) return 0;
    return (secondsLeft + kSecondsPerQuickDiamond - 1) / kSecondsPerQuickDiamond;
}

void addAssistExp(HelpGirl& girl, int64_t exp) {
    const data::HelpGirlLevelTable& levels = data::HelpGirl_level_data();
    girl.exp += std::max<int64_t>(0, exp);
    while (girl.grade < kTopGrade) {
        const data::HelpGirlLevelRow* row = levels.tryFind(static_cast<int>(girl.grade));
        if (!row || girl.exp < row->exp) break;
        girl.exp -= row->exp;
        ++girl.grade;
    }
    if (girl.grade >= kTopGrade) {
        const data::HelpGirlLevelRow* before = levels.tryFind(static_cast<int>(kTopGrade - 1));
        if (before) girl.exp = std::min<int64_t>(girl.exp, before->exp);
    }
}

}  // namespace devserver::assist
