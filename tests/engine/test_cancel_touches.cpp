// Touches in progress hear a cancel when input is about to go off, also when
// input goes off in the same delivery, and the fingers' later events reach nobody.
#include <gtest/gtest.h>

#include <string>

#include "EngineTest.h"

namespace {

using namespace engine;

class CancelTouches : public EngineTest {
protected:
    EventDispatcher* events() { return director()->getEventDispatcher(); }

    void SetUp() override {
        EngineTest::SetUp();
        TouchListener l;
        l.swallowTouches = true;
        l.onTouchBegan = [this](Touch* t, Event*) {
            // The letter marks the phase and the number the touch id, so the log shows which
            // finger heard what. Returning true claims the touch, which is what entitles the
            // listener to its end or cancel.
            log_ += "B" + std::to_string(t->getId());
            return true;
        };
        l.onTouchEnded = [this](Touch* t, Event*) { log_ += "E" + std::to_string(t->getId()); };
        l.onTouchCancelled = [this](Touch* t, Event*) { log_ += "C" + std::to_string(t->getId()); };
        events()->addTouchListenerWithFixedPriority(l, -1);
    }

    std::string log_;
};

TEST_F(CancelTouches, ClaimedTouchesHearACancelAndTheirEndsReachNobody) {
    events()->dispatchTouchBegan(1, win(10, 10));
    events()->dispatchTouchBegan(2, win(20, 20));
    events()->cancelTouches();
    // The fingers lift after the cancel. The claims ended with it, so no E1 or E2 follows C1C2 in
    // the log.
    events()->dispatchTouchEnded(1, win(10, 10));
    events()->dispatchTouchEnded(2, win(20, 20));
    EXPECT_EQ(log_, "B1B2C1C2");
}

TEST_F(CancelTouches, TheCancelIsHeardWhenInputGoesOffInTheSameDelivery) {
    events()->addCustomEventListener("switch", [this](EventCustom*) {
        // Both calls run while "switch" is being delivered, with the cancel asked for first. C1
        // has to reach the log although input is off when the delivery ends.
        events()->cancelTouches();
        events()->setInputEnabled(false);
    });
    events()->dispatchTouchBegan(1, win(10, 10));
    events()->dispatchCustomEvent("switch");
    EXPECT_FALSE(events()->isInputEnabled());
    // Input is back on before the finger lifts, so the missing E1 shows a dropped claim and not
    // merely input being off.
    events()->setInputEnabled(true);
    events()->dispatchTouchEnded(1, win(10, 10));
    EXPECT_EQ(log_, "B1C1");
}

}  // namespace
