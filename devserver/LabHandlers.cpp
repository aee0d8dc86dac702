// The labs' ten requests, answered by the rules of LabRules.h on the
// player's lab state at the server's Unix time.

#include "data/constants.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/LabRules.h"
#include "devserver/Server.h"
#include "proto/Results.h"

namespace devserver {

namespace {

namespace r = proto::result;

// Copies the lab-state fields into an answer that carries them.
template <class Answer>
void fillState(Answer& a, const labs::StateFields& s) {
    // Takes fields already worked out by stateOf, which only reads, so a caller has to settle the
    // player first. levelup_lab stays empty when no upgrade runs.
    a.status = s.status;
    a.levelup_lab = s.levelup_lab;
    a.remain_time = s.remain_time;
    a.rooms = s.rooms;
}

// Settles before reading the state, so an upgrade that has come due is shown as ended, with its
// room at the new level.
proto::get_lab_info::Answer getLabInfo(Context& ctx, const proto::get_lab_info::Request&) {
    Player& p = ctx.player();
    labs::settle(p, ctx.unixTime());
    proto::get_lab_info::Answer a;
    a.result = r::kDone;
    fillState(a, labs::stateOf(p, ctx.unixTime()));
    return a;
}

// startUpgrade sets the seconds only when it succeeds, so on a refusal remain_time keeps its
// default.
proto::start_lab_levelup::Answer startLevelup(Context& ctx, const proto::start_lab_levelup::Request& req) {
    proto::start_lab_levelup::Answer a;
    int64_t seconds = 0;
    a.result = labs::startUpgrade(ctx.player(), req, ctx.unixTime(), seconds);
    if (a.result == r::kDone) a.remain_time = seconds;
    return a;
}

// checkUpgrade settles the player, so the state read after it already holds a raised level. The
// state goes out with refusals as well as with success.
proto::check_lab_levelup_complete::Answer checkLevelup(
    Context& ctx, const proto::check_lab_levelup_complete::Request& req) {
    Player& p = ctx.player();
    proto::check_lab_levelup_complete::Answer a;
    a.result = labs::checkUpgrade(p, req.labtype, ctx.unixTime());
    fillState(a, labs::stateOf(p, ctx.unixTime()));
    return a;
}

// quickComplete does the settling and, on success, ends the upgrade, so the state has to be read
// after it.
proto::quick_complete_lab_levelup::Answer quickLevelup(
    Context& ctx, const proto::quick_complete_lab_levelup::Request& req) {
    Player& p = ctx.player();
    proto::quick_complete_lab_levelup::Answer a;
    int64_t spent = 0;
    a.result = labs::quickComplete(p, req.labtype, ctx.unixTime(), spent);
    if (a.result == r::kDone) a.diamond = spent;
    // Too few diamonds is the one result answered without the state; an upgrade already done or a
    // different room still gets it.
    if (a.result != r::quick_complete_lab_levelup::kTooFewDiamonds)
        fillState(a, labs::stateOf(p, ctx.unixTime()));
    return a;
}

// An empty store still counts as done, with gold 0; a locked room is refused and gold keeps its
// default.
proto::harvest_gold_lab::Answer harvestGold(Context& ctx, const proto::harvest_gold_lab::Request&) {
    proto::harvest_gold_lab::Answer a;
    int64_t gold = 0;
    a.result = labs::harvestGold(ctx.player(), ctx.unixTime(), gold);
    if (a.result == r::kDone) a.gold = gold;
    return a;
}

// storedGold settles first, so the level read afterwards is the one after any due upgrade. For a
// locked room the answer goes back as it was constructed.
proto::get_gold_lab_info::Answer goldInfo(Context& ctx, const proto::get_gold_lab_info::Request&) {
    Player& p = ctx.player();
    proto::get_gold_lab_info::Answer a;
    const std::optional<int64_t> stored = labs::storedGold(p, ctx.unixTime());
    if (!stored) return a;
    a.result = r::kDone;
    a.gold = *stored;
    a.level = p.lab.room(data::LAB_TYPE_GOLD)->level;
    return a;
}

// compoundInfo only reads, hence the settle here. The status test comes after it, and a locked
// room gets the answer as constructed.
proto::get_compound_lab_info::Answer compoundInfo(Context& ctx,
                                                  const proto::get_compound_lab_info::Request&) {
    Player& p = ctx.player();
    labs::settle(p, ctx.unixTime());
    proto::get_compound_lab_info::Answer a;
    if (p.lab.room(data::LAB_TYPE_COMPOUND)->status == 0) return a;
    a.result = r::kDone;
    a.info = labs::compoundInfo(p, ctx.unixTime());
    return a;
}

// The price is copied only on success, since startCompound leaves cost untouched when it refuses.
proto::start_crystal_compound::Answer startCompound(Context& ctx,
                                                    const proto::start_crystal_compound::Request& req) {
    proto::start_crystal_compound::Answer a;
    int64_t cost = 0;
    a.result = labs::startCompound(ctx.player(), req.crystal, req.scroll, ctx.unixTime(), cost);
    if (a.result == r::kDone) a.costgold = cost;
    return a;
}

// The rule writes straight into the answer: a finished synthesis fills crystal, a running one
// fills remain_time, and an idle room fills neither.
proto::harvest_crystal_compound::Answer harvestCompound(Context& ctx,
                                                        const proto::harvest_crystal_compound::Request&) {
    proto::harvest_crystal_compound::Answer a;
    a.result = labs::harvestCompound(ctx.player(), ctx.unixTime(), a.crystal, a.remain_time);
    return a;
}

// A synthesis already finished costs nothing, so a successful answer can carry diamond 0.
proto::quick_harvest_crystal_compound::Answer quickHarvest(
    Context& ctx, const proto::quick_harvest_crystal_compound::Request&) {
    proto::quick_harvest_crystal_compound::Answer a;
    int64_t spent = 0;
    a.result = labs::quickHarvestCompound(ctx.player(), ctx.unixTime(), spent, a.crystal);
    if (a.result == r::kDone) a.diamond = spent;
    return a;
}

}  // namespace

// Ties each message type to its handler. The handlers go straight to ctx.player(), so they count
// on a session that has a player.
void registerLabHandlers(Server& server) {
    server.on<proto::get_lab_info>(getLabInfo);
    server.on<proto::start_lab_levelup>(startLevelup);
    server.on<proto::check_lab_levelup_complete>(checkLevelup);
    server.on<proto::quick_complete_lab_levelup>(quickLevelup);
    server.on<proto::harvest_gold_lab>(harvestGold);
    server.on<proto::get_gold_lab_info>(goldInfo);
    server.on<proto::get_compound_lab_info>(compoundInfo);
    server.on<proto::start_crystal_compound>(startCompound);
    server.on<proto::harvest_crystal_compound>(harvestCompound);
    server.on<proto::quick_harvest_crystal_compound>(quickHarvest);
}

}  // namespace devserver
