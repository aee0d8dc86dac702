// The screen base: widgets by path with a stand-in for a miss, the current
// instance, textures released with the screen, and a request's button dimmed
// until its answer or the pool's give-up, whoever owns the answer.
#include <gtest/gtest.h>

#include "../network/SessionFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

namespace {

using proto::get_server_time;

const char* kLayoutFile = "StageRes/probe_screen.UiJson";
const char* kLayout = R"({"version": 1, "root": {"type": "Layout", "name": "probe_root", "size": [640, 1136],
  "children": [{"type": "Layout", "name": "panel", "size": [600, 900], "children": [
    {"type": "Button", "name": "btn_send", "position": [300, 60], "size": [200, 80]},
    {"type": "Button", "name": "btn_ask", "position": [300, 400], "size": [200, 80]},
    {"type": "Text", "name": "label", "position": [300, 200]}]}]}})";

class ProbeLayer : public Screen<ProbeLayer> {
public:
    ProbeLayer() : Screen("ProbeLayer", kLayoutFile) {
        onClick(require<engine::Button>("panel/btn_send"), [this](engine::Widget*) {
            rpc<get_server_time>({}, [this](const get_server_time::Answer&) { ++answers; });
        });
        // As a screen asks a manager: the answer belongs to the manager's owner.
        engine::Widget* ask = require<engine::Button>("panel/btn_ask");
        ask->addClickEventListener([this](engine::Widget* sender) {
            sendFrom(sender, [this, sender] {
                engine::NodeRef<engine::Widget> ref(sender);
                network::getInstance().rpc<get_server_time>({}, *manager, [ref](const auto&) {
                    if (ref) brightOnAnswer = ref->isBright();
                    ++managerAnswers;
                });
                network::getInstance().rpc<get_server_time>({});  // awaits nothing: dims nothing
            });
        });
    }
    int answers = 0;
    OwnerToken* manager = nullptr;
    inline static int managerAnswers = 0;
    inline static bool brightOnAnswer = false;
};

class ScreenLayerTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        game_.writeWritableFile("res/StageRes/probe_screen.UiJson", kLayout);
    }
    ProbeLayer* show() { return game_.scene()->addChild(std::make_unique<ProbeLayer>()); }
};

TEST_F(ScreenLayerTest, RequireFindsWidgetsAndAMissGivesAReportedStandIn) {
    ProbeLayer* screen = show();
    engine::Button* send = screen->require<engine::Button>("panel/btn_send");
    EXPECT_EQ(send, game_.find("ProbeLayer/probe_root/panel/btn_send"));
    EXPECT_EQ(screen->require<engine::Text>("label"), game_.find("panel/label"));

    struct Miss {
        const char* path;
    };
    for (const Miss miss : {Miss{"panel/btn_gone"}, Miss{"label/deeper"}, Miss{"panel/label"}}) {
        SCOPED_TRACE(miss.path);
        engine::Button* standIn = screen->require<engine::Button>(miss.path);  // "panel/label" is a Text
        ASSERT_NE(standIn, nullptr);
        standIn->setTitleText("harmless");
        EXPECT_EQ(standIn->getParent(), nullptr);  // never shown
        EXPECT_TRUE(game_.log().contains(std::string("ProbeLayer: ") + kLayoutFile +
                                         " has no widget of the wanted type at \"" + miss.path + "\""));
    }
}

TEST_F(ScreenLayerTest, TheCurrentInstanceLivesWhileTheScreenIsShownAndItsTexturesGoWithIt) {
    EXPECT_EQ(ProbeLayer::getInstance(), nullptr);
    ProbeLayer* screen = show();
    EXPECT_EQ(ProbeLayer::getInstance(), screen);
    screen->registerTexture({"bg/probe.png", "bg/probe.png"});
    TextureManager->registerTexture("OtherLayer", {"bg/probe.png"});
    EXPECT_EQ(TextureManager->countOf("bg/probe.png"), 2);
    screen->removeFromParent();
    EXPECT_EQ(ProbeLayer::getInstance(), nullptr);
    EXPECT_EQ(TextureManager->countOf("bg/probe.png"), 1);
}

// The button stays dim from the tap to the answer; unanswered, until the pool
// gives up after its fifth send (30 pool ticks).
TEST_F(ScreenLayerTest, TheSendingButtonIsDimUntilTheAnswerOrThePoolsGiveUp) {
    connect();
    server().stopHeartbeats();
    ProbeLayer* screen = show();
    game_.stepFrames(1);
    auto* send = screen->require<engine::Button>("panel/btn_send");
    ASSERT_TRUE(game_.tap("ProbeLayer/probe_root/panel/btn_send"));
    EXPECT_FALSE(send->isBright());
    EXPECT_FALSE(send->isEnabled());
    EXPECT_TRUE(screen->isDimmed(send));
    game_.tap("ProbeLayer/probe_root/panel/btn_send");  // a dim button sends nothing more
    ASSERT_TRUE(runUntil([&] { return screen->answers == 1; }));
    EXPECT_TRUE(send->isBright());
    EXPECT_TRUE(send->isEnabled());
    EXPECT_EQ(received("get_server_time").size(), 1u);

    server().dropNextAnswers(5);
    game_.tap("ProbeLayer/probe_root/panel/btn_send");
    game_.advance(28);
    EXPECT_FALSE(send->isBright());
    game_.advance(3);
    EXPECT_TRUE(send->isBright());
    EXPECT_TRUE(send->isEnabled());
    EXPECT_EQ(screen->answers, 1);
}

// A request a manager sends for the screen dims the sender the same way, is bright
// again before the manager's callback runs, and still lands once the screen is gone.
TEST_F(ScreenLayerTest, AManagersRequestSentFromAScreenDimsItsSenderAndOutlivesTheScreen) {
    connect();
    server().stopHeartbeats();
    OwnerToken manager;
    ProbeLayer* screen = show();
    screen->manager = &manager;
    ProbeLayer::managerAnswers = 0;
    game_.stepFrames(1);
    auto* ask = screen->require<engine::Button>("panel/btn_ask");
    ASSERT_TRUE(game_.tap("ProbeLayer/probe_root/panel/btn_ask"));
    EXPECT_FALSE(ask->isBright());
    EXPECT_TRUE(screen->isDimmed(ask));
    ASSERT_TRUE(runUntil([&] { return ProbeLayer::managerAnswers == 1; }));
    EXPECT_TRUE(ProbeLayer::brightOnAnswer);
    EXPECT_TRUE(ask->isEnabled());

    server().dropNextAnswers(5);
    game_.tap("ProbeLayer/probe_root/panel/btn_ask");
    game_.advance(31);  // given up
    EXPECT_TRUE(ask->isBright());

    game_.tap("ProbeLayer/probe_root/panel/btn_ask");
    screen->removeFromParent();
    ASSERT_TRUE(runUntil([&] { return ProbeLayer::managerAnswers == 2; }));
}

// Removed with its request out, the screen is never called back; the answer
// is read and the next request of another owner still lands.
TEST_F(ScreenLayerTest, AScreenRemovedWithItsRequestOutIsNeverCalled) {
    connect();
    ProbeLayer* screen = show();
    game_.stepFrames(1);
    ASSERT_TRUE(game_.tap("ProbeLayer/probe_root/panel/btn_send"));
    screen->removeFromParent();
    int later = 0;
    session().rpc<get_server_time>({}, Owner(), [&](const get_server_time::Answer&) { ++later; });
    ASSERT_TRUE(runUntil([&] { return later == 1; }));
    EXPECT_TRUE(pool().requestingPool().empty());
}

}  // namespace
