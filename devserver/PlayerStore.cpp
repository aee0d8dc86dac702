#include "devserver/PlayerStore.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"

namespace devserver {

namespace {

bool isPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

PlayerStore::PlayerStore(std::string fixtureDir, const std::string& databasePath)
    : fixtureDir_(std::move(fixtureDir)) {
    if (databasePath.empty()) return;
    auto db = std::make_unique<PlayerDatabase>(databasePath);
    if (!db->isOpen()) return;
    for (Player& p : db->loadAll()) {
        nextId_ = std::max(nextId_, p.playerid + 1);
        const int64_t id = p.playerid;
        saved_.emplace(id, std::make_shared<const Player>(p));
        players_.emplace(id, std::move(p));
    }
    nextId_ = std::max(nextId_, db->nextPlayerId().value_or(kFirstPlayerId));
    storedSessions_ = db->loadSessions();
    storedAnswers_ = db->loadAnswers();
    writer_ = std::make_unique<PlayerFileWriter>(std::move(db));  // from now on the file is the writer's
}

PlayerStore::~PlayerStore() {
    flush();  // the writer makes its last try as it goes
}

PlayerStore::Flushed PlayerStore::flush(SessionChanges sessions, WorkerPool* workers) {
    Flushed out;
    if (!hasDatabase()) return out;
    reportHealth();
    if (touched_.empty() && sessions.empty()) return out;
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    // A player handed out is often only read: compared with what was handed before, it is not written.
    // Each comparison (and the copy of a changed player the writer gets) reads one player only: they
    // run side by side when there are workers.
    std::vector<std::shared_ptr<const Player>> states(touched_.size());
    auto compare = [&](size_t i) {
        const int64_t id = touched_[i];
        auto it = players_.find(id);
        if (it == players_.end()) return;
        auto saved = saved_.find(id);
        if (saved == saved_.end() || !(*saved->second == it->second))
            states[i] = std::make_shared<const Player>(it->second);
    };
    if (workers) {
        workers->run(touched_.size(), compare);
    } else {
        for (size_t i = 0; i < touched_.size(); ++i) compare(i);
    }
    PlayerBatch batch;
    std::vector<int64_t> ids;  // in player order
    for (size_t i = 0; i < touched_.size(); ++i) {
        if (!states[i]) continue;
        ids.push_back(touched_[i]);
        batch.players.push_back(std::move(states[i]));
    }
    touched_.clear();
    // An answer is kept only when the request changed its player: one that changed nothing gives
    // the same outcome when a resend after a restart runs it again.
    batch.sessions = std::move(sessions);
    std::erase_if(batch.sessions.answers, [&](const StoredAnswer& a) {
        return !std::binary_search(ids.begin(), ids.end(), a.playerid);
    });
    if (ids.empty() && batch.sessions.empty()) return out;
    batch.nextId = nextId_;
    const SessionChanges& kept = batch.sessions;
    // What a session's answers may report: the session as opened or bound, and the answers kept
    // (a trim of old answers or a forgotten session reports nothing).
    for (const StoredSession& s : kept.saved) out.sessions.push_back(s.id);
    for (const StoredAnswer& a : kept.answers) out.sessions.push_back(a.session);
    // What was handed is what the file will hold: the next flush compares with it.
    for (size_t i = 0; i < ids.size(); ++i) saved_.insert_or_assign(ids[i], batch.players[i]);
    out.batch = writer_->submit(std::move(batch));
    const uint64_t durable = writer_->durable();
    if (written_.size() > 2 * ids.size() + 1024)
        std::erase_if(written_, [&](const auto& w) { return w.second <= durable; });
    for (int64_t id : ids) written_[id] = out.batch;
    return out;
}

uint64_t PlayerStore::pendingWrite(int64_t playerid) const {
    auto it = written_.find(playerid);
    return it != written_.end() && it->second > durable() ? it->second : 0;
}

bool PlayerStore::drain() {
    if (!writer_) return true;
    const bool done = writer_->drain();
    reportHealth();
    return done;
}

void PlayerStore::takeWake() {
    if (writer_) writer_->takeWake();
}

// The writer's commits as the log tells them: the first failure with its cause, and the commit
// that goes through after failures.
void PlayerStore::reportHealth() {
    const PlayerFileWriter::Health health = writer_->health();
    if (health.failures > failuresSeen_ && !failing_) {
        engine::logf("devserver: the player file %s cannot be written (%s); answers wait until it can",
                     writer_->path().c_str(), health.error.c_str());
        failing_ = true;
    }
    failuresSeen_ = health.failures;
    if (failing_ && !health.failing) {
        engine::logf("devserver: the player file %s is written again", writer_->path().c_str());
        failing_ = false;
    }
}

std::optional<Player> PlayerStore::fixture(const std::string& name) {
    if (auto it = fixtures_.find(name); it != fixtures_.end()) return it->second;
    // Fixture names come from callers (tests, settings): keep them inside the folder.
    if (!isPlainName(name)) {
        engine::logf("devserver: fixture name '%s' is not a plain name", name.c_str());
        return std::nullopt;
    }
    std::string path = fixtureDir_ + "/players/" + name + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::logf("devserver: cannot read the player fixture %s", path.c_str());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        Player p = playerFromJson(nlohmann::json::parse(text.str()));
        fixtures_.emplace(name, p);
        return p;
    } catch (const std::exception& e) {
        engine::logf("devserver: player fixture %s is broken: %s", path.c_str(), e.what());
        return std::nullopt;
    }
}

Player* PlayerStore::create(const std::string& fixtureName, const std::string& nickname, int64_t unixNow) {
    std::optional<Player> base = fixture(fixtureName);
    if (!base) {
        if (fixtureName != kFreshFixture) return nullptr;
        base = blankPlayer();
        fixtures_.emplace(fixtureName, *base);  // report the broken fresh fixture once
    }
    Player p = std::move(*base);
    p.playerid = nextId_++;
    if (!nickname.empty()) p.nickname = nickname;
    p.create_time = unixNow;
    p.last_login_time = unixNow;
    auto [it, inserted] = players_.emplace(p.playerid, std::move(p));
    if (writer_) {
        touched_.push_back(it->first);
        looked_.push_back(it->first);
    }
    return &it->second;
}

Player* PlayerStore::find(int64_t playerid) {
    auto it = players_.find(playerid);
    if (it == players_.end()) return nullptr;
    if (writer_) {
        touched_.push_back(playerid);  // the caller may change it
        looked_.push_back(playerid);
    }
    return &it->second;
}

const Player* PlayerStore::find(int64_t playerid) const {
    auto it = players_.find(playerid);
    if (it == players_.end()) return nullptr;
    if (writer_) looked_.push_back(playerid);
    return &it->second;
}

std::vector<int64_t> PlayerStore::ids() const {
    std::vector<int64_t> out;
    out.reserve(players_.size());
    for (const auto& [id, p] : players_) out.push_back(id);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace devserver
