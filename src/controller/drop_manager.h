#pragma once
// Client-side previews of rewards from the drop models of drop_data. The game
// server alone decides what a player receives; these previews show what a
// task, a gift bag or a class advance gives, what a stage can drop and the
// gold of one use of the gold exchange. The service holds no state: each call
// reads one drop model and rolls its chances with the random source it was
// given, so two previews of one model can differ.
//
// A drop id without a row is reported and previews nothing.

#include <cstdint>
#include <vector>

#include "data/StageTables.h"

namespace engine {
class Random;
}

// One reward entry of a preview (previews never set a droporder).
struct DropEntry {
    int dropid = 0;  // item id
    int dropNum = 0;
    bool operator==(const DropEntry&) const = default;
};

// A previewed reward: the three amounts and the items.
struct DropMsg {
    int gold = 0;
    int diamond = 0;
    int exp = 0;
    std::vector<DropEntry> equips;
};

// Where the previews draw their chances.
class DropRandom {
public:
    virtual ~DropRandom() = default;
    virtual double uniform() = 0;                // [0, 1)
    virtual int uniformInt(int lo, int hi) = 0;  // lo..hi, both included
};

// An engine random stream (the Game's stream of drop previews) as a DropRandom.
class EngineDropRandom : public DropRandom {
public:
    explicit EngineDropRandom(engine::Random& random) : random_(random) {}
    double uniform() override;
    int uniformInt(int lo, int hi) override;

private:
    engine::Random& random_;
};

class drop_manager {
public:
    // The Game's service, over its tables and its own random stream.
    static drop_manager& getInstance();

    drop_manager(const data::DropTable& drops, const data::MonsterTable& monsters, DropRandom& random);

    // The model's fixed amounts; 0 when absent.
    int getGold(int dropid) const;
    int getDiamond(int dropid) const;
    int getExp(int dropid) const;

    // A rolled list from the rated entries (one pick per item id, so entries of one item
    // exclude each other) and the weighted entries (exactly one of them).
    std::vector<DropEntry> getEquipDrops(int dropid);
    // Every rated, then every weighted entry, in column order, without rolling.
    std::vector<DropEntry> getEquipAllDrops(int dropid) const;
    // getEquipDrops of the model a monster's kill names.
    std::vector<DropEntry> getEquipDropsByMonsterId(int monsterid);
    // `count` drops of the model at once: whole shares of each entry's chance give its count
    // times the share, the rest comes up by chance with the count 1. Shares are exact: chances
    // are read as the decimals the table wrote, weights are whole (100 x 0.29 is 29 shares).
    std::vector<DropEntry> getEquipDropsByCount(int dropid, int count);
    // The model's own amounts and getEquipDrops.
    DropMsg getNormalDrops(int dropid);
    // One message for each roll of a nested model that came up (one level deep).
    std::vector<DropMsg> getModelDrops(int dropid);
    // The model's own message with the gold, diamonds and items of every nested message
    // added (the nested messages' experience is not).
    DropMsg getDropMsg(int dropid);

private:
    const data::DropRow* row(int dropid) const;  // reports a missing id
    std::vector<DropEntry> rolled(const data::DropRow& model);
    DropMsg normal(const data::DropRow& model);
    std::vector<DropMsg> models(const data::DropRow& model);
    // Index of the entry that a uniform draw picks over chances (exact units) in order; -1 for none.
    int ratedPick(const std::vector<int64_t>& chances);
    // Index of the entry that a draw 1..sum picks over whole weights; -1 when they sum below 1.
    int weightedPick(const std::vector<int>& weights, int dropid);

    const data::DropTable& drops_;
    const data::MonsterTable& monsters_;
    DropRandom& random_;
};
