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
    db_ = std::make_unique<PlayerDatabase>(databasePath);
    for (Player& p : db_->loadAll()) {
        nextId_ = std::max(nextId_, p.playerid + 1);
        const int64_t id = p.playerid;
        saved_.emplace(id, p);
        players_.emplace(id, std::move(p));
    }
    nextId_ = std::max(nextId_, db_->nextPlayerId().value_or(kFirstPlayerId));
}

PlayerStore::~PlayerStore() {
    flush();
}

bool PlayerStore::flush(const SessionChanges& sessions, WorkerPool* workers) {
    if (!hasDatabase() || (touched_.empty() && sessions.empty() && !failing_)) return true;
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    // A player handed out is often only read: compared with what the file holds, it is not written.
    // Each comparison (and the text of a changed player) reads one player only: they run side by
    // side when there are workers.
    std::vector<std::optional<std::string>> states(touched_.size());
    auto compare = [&](size_t i) {
        const int64_t id = touched_[i];
        auto it = players_.find(id);
        if (it == players_.end()) return;
        auto saved = saved_.find(id);
        if (saved == saved_.end() || !(saved->second == it->second))
            states[i] = playerToJson(it->second).dump();
    };
    if (workers) {
        workers->run(touched_.size(), compare);
    } else {
        for (size_t i = 0; i < touched_.size(); ++i) compare(i);
    }
    std::vector<PlayerRow> changed;
    for (size_t i = 0; i < touched_.size(); ++i) {
        if (states[i]) changed.push_back(PlayerRow{touched_[i], std::move(*states[i])});
    }
    // An answer is kept only when the request changed its player: one that changed nothing gives
    // the same outcome when a resend after a restart runs it again.
    SessionChanges kept = sessions;
    std::erase_if(kept.answers, [&](const StoredAnswer& a) {  // `changed` is in player order
        auto it = std::lower_bound(changed.begin(), changed.end(), a.playerid,
                                   [](const PlayerRow& row, int64_t id) { return row.playerid < id; });
        return it == changed.end() || it->playerid != a.playerid;
    });
    if (changed.empty() && kept.empty() && !failing_) {
        touched_.clear();
        return true;
    }
    if (!db_->save(changed, nextId_, kept)) {
        if (!failing_) {
            engine::logf("devserver: the player file %s cannot be written (%s); answers wait until it can",
                         db_->path().c_str(), db_->lastError().c_str());
        }
        failing_ = true;
        return false;
    }
    if (failing_) engine::logf("devserver: the player file %s is written again", db_->path().c_str());
    failing_ = false;
    for (const PlayerRow& row : changed) saved_.insert_or_assign(row.playerid, players_.at(row.playerid));
    touched_.clear();
    return true;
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
    if (db_) touched_.push_back(it->first);
    return &it->second;
}

Player* PlayerStore::find(int64_t playerid) {
    auto it = players_.find(playerid);
    if (it == players_.end()) return nullptr;
    if (db_) touched_.push_back(playerid);  // the caller may change it
    return &it->second;
}

const Player* PlayerStore::find(int64_t playerid) const {
    auto it = players_.find(playerid);
    return it == players_.end() ? nullptr : &it->second;
}

std::vector<int64_t> PlayerStore::ids() const {
    std::vector<int64_t> out;
    out.reserve(players_.size());
    for (const auto& [id, p] : players_) out.push_back(id);
    return out;
}

}  // namespace devserver
