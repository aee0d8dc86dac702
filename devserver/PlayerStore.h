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
// (PlayerDatabase.h): the store reads every player (and the client sessions
// the server keeps there) when made, and flush() hands the file's writer
// thread (PlayerFileWriter.h) one batch: each player handed out for change
// since the last flush (find, create; the const find hands out for reading
// only) whose state changed, with what the server hands it of its client
// sessions. The server flushes once a pump and lets an
// answer go once the batches holding what it reports are durable; flush()
// does not wait for the file. A commit that fails is logged once with its
// cause, and tried again by the writer until one succeeds (logged too).
//
// Every lookup of a player (find, also the const one, and create) is noted
// until the next flush, so the server can tell which players a request read:
// its answer waits for their writes still on the way to the file.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "devserver/Player.h"
#include "devserver/PlayerDatabase.h"
#include "devserver/PlayerFileWriter.h"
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
    std::vector<int64_t> ids() const;  // rising

    // The fixture as read (player id 0); nullopt, logged, when it cannot be read.
    std::optional<Player> fixture(const std::string& name);

    // What a flush handed to the file: the batch's number (0 when nothing changed) and the client
    // sessions it saves or keeps an answer of.
    struct Flushed {
        uint64_t batch = 0;
        std::vector<int64_t> sessions;
    };
    // Hands the players changed since the last flush and `sessions` to the file's writer, as one
    // batch. `workers` share the comparisons of the players with what was handed before.
    Flushed flush(SessionChanges sessions = {}, WorkerPool* workers = nullptr);
    bool hasDatabase() const { return writer_ != nullptr; }
    // Every batch up to this one is in the file.
    uint64_t durable() const { return writer_ ? writer_->durable() : 0; }
    // The newest batch with a write of `playerid` not in the file yet; 0 when none is on the way.
    uint64_t pendingWrite(int64_t playerid) const;
    // Blocks until every batch handed is in the file, or a commit failed; true in the first case.
    bool drain();
    // Readable after each commit (-1 without a file); takeWake() clears it.
    int wakeHandle() const { return writer_ ? writer_->wakeHandle() : -1; }
    void takeWake();

    // The players looked up since the last flush, in order, repeats allowed.
    const std::vector<int64_t>& lookups() const { return looked_; }
    void forgetLookups() { looked_.clear(); }

    // What the file held of the client sessions when the store was made.
    std::vector<StoredSession> takeStoredSessions() { return std::move(storedSessions_); }
    std::vector<StoredAnswer> takeStoredAnswers() { return std::move(storedAnswers_); }

private:
    void reportHealth();

    std::string fixtureDir_;
    std::map<std::string, Player> fixtures_;
    std::unordered_map<int64_t, Player> players_;  // node-based: references stay valid
    int64_t nextId_ = kFirstPlayerId;
    std::unique_ptr<PlayerFileWriter> writer_;
    std::vector<StoredSession> storedSessions_;
    std::vector<StoredAnswer> storedAnswers_;
    std::vector<int64_t> touched_;         // handed out since the last flush (repeats allowed)
    mutable std::vector<int64_t> looked_;  // looked up since the last flush
    std::map<int64_t, std::shared_ptr<const Player>> saved_;  // each player as last handed to the file
    std::unordered_map<int64_t, uint64_t> written_;           // player -> the newest batch that writes her
    uint64_t failuresSeen_ = 0;
    bool failing_ = false;  // a commit failed and none went through since (logged once)
};

}  // namespace devserver
