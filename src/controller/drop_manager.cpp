#include "controller/drop_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/platform/Random.h"

namespace {

// Chances are exact decimals in units of 10^-15. The drop table writes them as decimal texts
// ("0.29") and the table reader keeps the nearest double; the shortest decimal that reads back as
// that double is the text again, so the units come from it and never from the binary value
// (0.29 is 0.28999999999999998 in binary, and 100 x 0.29 in doubles is 28.999999999999996).
constexpr int64_t kChanceUnit = 1'000'000'000'000'000;
constexpr double kLargestChance = 1e3;  // beyond it a chance is read as 1000 (or -1000)

int64_t chanceUnits(double rate) {
    if (std::isnan(rate) || std::fabs(rate) < 5e-16) return 0;  // below half a unit
    rate = std::clamp(rate, -kLargestChance, kLargestChance);
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, rate, std::chars_format::fixed);
    if (written.ec != std::errc()) return 0;
    const char* c = text;
    const bool negative = *c == '-';
    if (negative) ++c;
    int64_t units = 0;
    for (; c < written.ptr && *c != '.'; ++c) units = units * 10 + (*c - '0');
    units *= kChanceUnit;
    if (c < written.ptr) ++c;  // the point
    int64_t place = kChanceUnit / 10;
    for (; c < written.ptr && place > 0; ++c, place /= 10) units += (*c - '0') * place;
    if (c < written.ptr && *c >= '5') ++units;  // digits past 10^-15 round to the nearest unit
    return negative ? -units : units;
}

// Whether a draw u from [0, 1) is at most num / den (den > 0), exactly. Only doubles are drawn,
// so u <= num / den holds exactly when u is at most the largest double not above num / den: the
// quotient rounded to nearest, one step lower when it rounded up (fma gives the exact sign of
// quotient x den - num; num and den are whole numbers below 2^53 here).
bool drawWithin(double u, int64_t num, int64_t den) {
    if (num >= den) return true;
    if (num < 0) return false;
    const double q = static_cast<double>(num) / static_cast<double>(den);
    const double below =
        std::fma(q, static_cast<double>(den), -static_cast<double>(num)) > 0 ? std::nextafter(q, 0.0) : q;
    return u <= below;
}

}  // namespace

double EngineDropRandom::uniform() {
    return random_.nextDouble();
}

int EngineDropRandom::uniformInt(int lo, int hi) {
    return static_cast<int>(random_.nextInt(lo, hi));
}

drop_manager::drop_manager(const data::DropTable& drops, const data::MonsterTable& monsters,
                           DropRandom& random)
    : drops_(drops), monsters_(monsters), random_(random) {}

const data::DropRow* drop_manager::row(int dropid) const {
    return drops_.find(dropid);
}

int drop_manager::getGold(int dropid) const {
    const data::DropRow* d = row(dropid);
    return d ? d->gold : 0;
}

int drop_manager::getDiamond(int dropid) const {
    const data::DropRow* d = row(dropid);
    return d ? d->diamond : 0;
}

int drop_manager::getExp(int dropid) const {
    const data::DropRow* d = row(dropid);
    return d ? d->exp : 0;
}

int drop_manager::ratedPick(const std::vector<int64_t>& chances) {
    double u = random_.uniform();
    int64_t sum = 0;
    for (size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        if (drawWithin(u, sum, kChanceUnit)) return static_cast<int>(i);
    }
    return -1;
}

int drop_manager::weightedPick(const std::vector<int>& weights, int dropid) {
    long long total = 0;
    for (int w : weights) total += w;
    if (total < 1) {
        // A weighted family must weigh at least 1; a draw from 1 to 0 has no meaning.
        engine::logf("drop: weights of drop %d add up to %lld; nothing picked", dropid, total);
        return -1;
    }
    int r = random_.uniformInt(1, static_cast<int>(total));
    long long running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running >= r) return static_cast<int>(i);
    }
    return -1;
}

std::vector<DropEntry> drop_manager::getEquipDrops(int dropid) {
    const data::DropRow* d = row(dropid);
    return d ? rolled(*d) : std::vector<DropEntry>{};
}

std::vector<DropEntry> drop_manager::rolled(const data::DropRow& model) {
    std::vector<DropEntry> out;
    // Rated entries in groups by item id, the groups in the order their items first appear.
    std::vector<int> items;
    for (const auto& e : model.rated)
        if (std::find(items.begin(), items.end(), e.id) == items.end()) items.push_back(e.id);
    for (int item : items) {
        std::vector<int64_t> chances;
        std::vector<int> counts;
        for (const auto& e : model.rated) {
            if (e.id != item) continue;
            chances.push_back(chanceUnits(e.rate));
            counts.push_back(e.num);
        }
        int picked = ratedPick(chances);
        int count = picked < 0 ? 0 : counts[picked];
        if (count > 0) out.push_back({item, count});
    }
    if (!model.weighted.empty()) {
        std::vector<int> weights;
        for (const auto& e : model.weighted) weights.push_back(e.weight);
        int picked = weightedPick(weights, model.id);
        if (picked >= 0) out.push_back({model.weighted[picked].id, model.weighted[picked].num});
    }
    return out;
}

std::vector<DropEntry> drop_manager::getEquipAllDrops(int dropid) const {
    std::vector<DropEntry> out;
    const data::DropRow* d = row(dropid);
    if (!d) return out;
    for (const auto& e : d->rated) out.push_back({e.id, e.num});
    for (const auto& e : d->weighted) out.push_back({e.id, e.num});
    return out;
}

std::vector<DropEntry> drop_manager::getEquipDropsByMonsterId(int monsterid) {
    const data::MonsterRow* monster = monsters_.find(monsterid);
    if (!monster) return {};
    return getEquipDrops(monster->equip_drop);
}

std::vector<DropEntry> drop_manager::getEquipDropsByCount(int dropid, int count) {
    std::vector<DropEntry> out;
    const data::DropRow* d = row(dropid);
    if (!d) return out;
    // A share of n x chance, exactly num / den: its whole part multiplies the count, a share
    // below 1 comes up by chance, and then always with the count 1.
    auto roll = [&](int item, int num, __int128 share, int64_t den) {
        const __int128 whole = share / den;
        if (whole > 0) {
            out.push_back({item, static_cast<int>(num * whole)});
        } else if (drawWithin(random_.uniform(), share < 0 ? -1 : static_cast<int64_t>(share), den)) {
            out.push_back({item, 1});
        }
    };
    for (const auto& e : d->rated)
        roll(e.id, e.num, static_cast<__int128>(count) * chanceUnits(e.rate), kChanceUnit);
    if (!d->weighted.empty()) {
        long long total = 0;
        for (const auto& e : d->weighted) total += e.weight;
        if (total < 1) {
            engine::logf("drop: weights of drop %d add up to %lld; nothing picked", dropid, total);
            return out;
        }
        for (const auto& e : d->weighted) roll(e.id, e.num, static_cast<__int128>(count) * e.weight, total);
    }
    return out;
}

DropMsg drop_manager::getNormalDrops(int dropid) {
    const data::DropRow* d = row(dropid);
    return d ? normal(*d) : DropMsg{};
}

DropMsg drop_manager::normal(const data::DropRow& model) {
    DropMsg msg;
    msg.gold = model.gold;
    msg.diamond = model.diamond;
    msg.exp = model.exp;
    msg.equips = rolled(model);
    return msg;
}

std::vector<DropMsg> drop_manager::getModelDrops(int dropid) {
    const data::DropRow* d = row(dropid);
    return d ? models(*d) : std::vector<DropMsg>{};
}

std::vector<DropMsg> drop_manager::models(const data::DropRow& model) {
    std::vector<DropMsg> out;
    for (const auto& nested : model.nested) {
        if (!drawWithin(random_.uniform(), chanceUnits(nested.rate), kChanceUnit)) continue;
        for (int n = 0; n < nested.num; ++n) out.push_back(getNormalDrops(nested.drop));
    }
    if (!model.weightedNested.empty()) {
        std::vector<int> weights;
        for (const auto& nested : model.weightedNested)
            weights.push_back(static_cast<int>(std::lround(nested.rate)));
        int picked = weightedPick(weights, model.id);
        if (picked >= 0) {
            const auto& nested = model.weightedNested[picked];
            for (int n = 0; n < nested.num; ++n) out.push_back(getNormalDrops(nested.drop));
        }
    }
    return out;
}

DropMsg drop_manager::getDropMsg(int dropid) {
    const data::DropRow* d = row(dropid);
    if (!d) return {};
    DropMsg msg = normal(*d);
    for (const auto& nested : models(*d)) {
        msg.gold += nested.gold;
        msg.diamond += nested.diamond;
        msg.equips.insert(msg.equips.end(), nested.equips.begin(), nested.equips.end());
    }
    return msg;
}
