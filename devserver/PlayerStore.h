#pragma once
// Every player the server knows, by player id, and the fixtures new players
// are made from. Fixtures are JSON files named after the fixture
// (players/fresh.json, players/developed.json under the fixture folder) and
// are read once, when first used. "fresh" is what a new player gets; a
// missing or broken fresh fixture is logged and a blank player (Player.h)
// stands in, so guest creation still works.
//
// Player ids start at 100001: a client discards a stored guest id below 50000.
// References handed out stay valid for the store's life (node-based map).
//
// With a database path the players live in that SQLite file between runs
// (PlayerDatabase.h): the store reads every player when made, and flush()
// writes, in one transaction, each player handed out since the last flush
// (find, create) whose state changed, together with what the server hands it
// of its client sessions; the server flushes once a pump, before it lets the
// pump's answers go, and when it goes. A flush that fails keeps everything
// for the next one and is logged once with its cause, until one succeeds.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/Player.h"
#include "devserver/PlayerDatabase.h"
#include "devserver/WorkerPool.h"

namespace devserver {

class PlayerStore {
public:
    static constexpr int64_t kFirstPlayerId = 100001;
    static constexpr const char* kFreshFixture = "fresh";

    explicit PlayerStore(std::string fixtureDir = {}, const std::string& databasePath = {});
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    // A new player made from `fixture`, with the next player id; nullptr
    // (logged) when that fixture cannot be read. The "fresh" fixture never fails.
    Player* create(const std::string& fixture, const std::string& nickname, int64_t unixNow);

    Player* find(int64_t playerid);  // nullptr when unknown
    const Player* find(int64_t playerid) const;
    size_t size() const { return players_.size(); }
    std::vector<int64_t> ids() const;

    // The fixture as read (player id 0); nullopt, logged, when it cannot be read.
    std::optional<Player> fixture(const std::string& name);

    // Writes the players handed out since the last flush and `sessions`; true when they are
    // in the file (or there is no database). On false nothing was written and the players
    // stay to be written by the next flush.
    // `workers` share the comparisons of the players with what the file holds.
    bool flush(const SessionChanges& sessions = {}, WorkerPool* workers = nullptr);
    bool hasDatabase() const { return db_ && db_->isOpen(); }
    PlayerDatabase* database() { return hasDatabase() ? db_.get() : nullptr; }

private:
    std::string fixtureDir_;
    std::map<std::string, Player> fixtures_;
    std::map<int64_t, Player> players_;
    int64_t nextId_ = kFirstPlayerId;
    std::unique_ptr<PlayerDatabase> db_;
    std::vector<int64_t> touched_;     // handed out since the last flush (repeats allowed)
    std::map<int64_t, Player> saved_;  // each player as the file holds it
    bool failing_ = false;             // the last flush failed (logged once)
};

}  // namespace devserver
