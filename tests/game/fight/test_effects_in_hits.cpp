// The fight events of one hit, in the order damage resolution raises them,
// as the armed statuses of both fighters see them.
#include "fight/DamageResolver.h"
#include "game/fight/EffectsTest.h"

namespace {

using fighttest::unit;

// The real handlers, each run noted as (holder, event) first.
class EventLog : public status_manager {
public:
    EventLog(FightContext& fight, FighterId holder, StatusPool& pool,
             std::vector<std::pair<FighterId, int>>& log)
        : status_manager(fight, holder, pool), holder_(holder), log_(log) {}
    // Wraps the handler the base class builds instead of replacing it, so statuses still take
    // effect while the test listens. The exeType given at arming time is captured here, because
    // the call itself passes just a payload and the other fighter.
    TriggerHandler triggerFunc(int statusId, FighterId source, int exeType, int statusTarget,
                               HaloArea area) override {
        TriggerHandler inner = status_manager::triggerFunc(statusId, source, exeType, statusTarget, area);
        return [this, inner, exeType](TriggerPayload payload, std::optional<FighterId> other) {
            // Noted before the inner handler runs, so an event raised from inside that handler
            // lands after the one that caused it.
            log_.emplace_back(holder_, exeType);
            // The base may hand back an empty function, and calling one throws; the event is
            // logged either way.
            if (inner) inner(payload, other);
        };
    }

private:
    FighterId holder_;
    std::vector<std::pair<FighterId, int>>& log_;
};

class EffectsInHitsTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        FightHooks h = fight().hooks();
        h.damage = std::make_shared<DamageResolver>();
        // Both fighters write to the one log_ of the fixture, which is what makes the order
        // between them comparable.
        h.statusManager = [this](FightContext& fight, FighterId holder, StatusPool& pool) {
            return std::make_unique<EventLog>(fight, holder, pool, log_);
        };
        fight().setHooks(h);
    }
    // Arms a do-nothing status on every event in `events` (exe_type numbers).
    static void armOn(FightCharacter& f, std::initializer_list<int> events) {
        // The event number is the offset of the skill id: event 4 arms 990924, event 11 arms
        // 990931.
        for (int e : events) f.statuspool().registerPassiveskill(990920 + e);
    }
    void hit(FightCharacter& attacker, int skill, FighterId target) {
        HitOrder order;
        order.id = skill;
        order.run_node.fighter = attacker.getId();
        order.assigned_target = target;
        fight().attack(attacker.getId(), order);
    }
    std::vector<std::pair<FighterId, int>> log_;
};

TEST_F(EffectsInHitsTest, ANormalHitThatCritsAndKills) {
    model_manager a = unit(1000, 500);
    a.critical = 1000;  // every roll a critical
    FightCharacter& A = idle("player", 0, a);
    FightCharacter& T = idle("enemy", 100, unit(100, 0));
    // Armed on more than the hit raises: 6, 7 and 10 here and 6 on the target must stay out of the
    // log.
    armOn(A, {1, 4, 5, 6, 7, 10, 11});
    armOn(T, {2, 3, 6, 9});
    hit(A, 990940, T.getId());
    ASSERT_EQ(T.getStatus(), data::STATUS_DIED);
    const FighterId a_ = A.getId(), t_ = T.getId();
    using E = std::pair<FighterId, int>;
    EXPECT_EQ(log_, (std::vector<E>{{a_, 1}, {t_, 2}, {a_, 11}, {a_, 5}, {t_, 9}, {t_, 3}, {a_, 4}}));
}

TEST_F(EffectsInHitsTest, AnXPHitThatKills) {
    FightCharacter& A = idle("player", 0, unit(1000, 500));
    FightCharacter& T = idle("enemy", 100, unit(100, 0));
    armOn(A, {1, 4, 5, 10, 11});
    armOn(T, {2, 3, 9});
    hit(A, 990941, T.getId());  // 1 x the attacker's damage
    ASSERT_EQ(T.getStatus(), data::STATUS_DIED);
    const FighterId a_ = A.getId(), t_ = T.getId();
    using E = std::pair<FighterId, int>;
    // Events 1 and 5 of the attacker and 2 of the target are armed too, so their absence is part
    // of the check; 10 now comes first.
    EXPECT_EQ(log_, (std::vector<E>{{a_, 10}, {a_, 11}, {t_, 9}, {t_, 3}, {a_, 4}}));
}

}  // namespace
