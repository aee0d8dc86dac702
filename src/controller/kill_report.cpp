/*
 * Turns each kill into a progress request and converts the granted drops into the fight's own drop
 * type before passing them on.
 */
#include "controller/kill_report.h"

#include "controller/global_log.h"
#include "controller/parse_server.h"

void kill_report::passMonster(int mode, int level, int monster,
                              std::function<void(int, const std::vector<FightDrop>&)> done) {
    // Counted before the request goes out, so a refused report keeps its number too.
    ++reported_;
    cclog("kill_report: kill %d reported (monster %d on %d-%d)", reported_, monster, mode, level);
    progress_.passMonster(mode, level, monster, [done = std::move(done)](const std::vector<drop_entry>& drops) {
        std::vector<FightDrop> got;
        got.reserve(drops.size());
        for (const drop_entry& d : drops) got.push_back(FightDrop{d.dropid, static_cast<int>(d.dropNum)});
        if (done) done(FightKillReport::kGranted, got);
    });
}
