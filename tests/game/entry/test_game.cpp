// The Game owns the game's state: two Games in a row share nothing, and the
// given names reach the Game that lives.
#include <gtest/gtest.h>

#include "Game.h"
#include "data/ItemTable.h"
#include "support/GameDriver.h"
#include "support/SessionServer.h"

namespace {

constexpr int kProbeItem = 1000000;  // the first packaged item

// One table row for the probe item, as a hot update would bring it.
const char* kShadowItems = R"([{"id": 1000000, "name": "shadow", "bag_item_type": 1, "equip_quality": 1}])";

TEST(GameState, TwoGamesInARowShareNothing) {
    std::string packagedName;
    {
        rktest::GameDriver game;
        auto* net = game.addExtension<rktest::SessionServer>();
        game.writeWritableFile("res/data/item_data.json", kShadowItems);
        game.boot();
        ASSERT_NE(game.game(), nullptr);
        EXPECT_EQ(Game::current(), game.game());
        EXPECT_EQ(data::item_data().size(), 1u);
        EXPECT_EQ(data::item_data().find(kProbeItem)->name, "shadow");

        network& session = network::getInstance();
        ASSERT_TRUE(session.connect());
        game.advance(1);
        session.set_login_info(LOGININFO_PLAYERID, net->server().addPlayer());
        EXPECT_GT(session.session_id_can_use, 1);
        TextureManager->registerGlobalTexture("bg/a.png");
        audio_manager::getInstance().infight = true;
        storage::keyValues().setBool("probe", true);
        session.events().listen(Owner(), [](const net_event&) {});
        net_requesting::getInstance().registerRequesting(999, "", Owner(), {});
        EXPECT_EQ(session.events().listenerCount(), 3u);  // the feedback's, the player model's and ours
    }
    EXPECT_EQ(Game::current(), nullptr);
    EXPECT_EQ(TextureManager, nullptr);
    EXPECT_EQ(DeviceManager, nullptr);
    {
        rktest::GameDriver game;
        game.boot();
        EXPECT_GT(data::item_data().size(), 1u);
        EXPECT_EQ(data::item_data().find(kProbeItem)->name, "钻石袋");
        network& session = network::getInstance();
        EXPECT_EQ(session.session_id_can_use, 1);
        EXPECT_TRUE(session.login_info(LOGININFO_PLAYERID).isAbsent());
        EXPECT_EQ(session.events().listenerCount(), 2u);  // the feedback's and the player model's only
        EXPECT_EQ(TextureManager->countOf("bg/a.png"), 0);
        EXPECT_FALSE(audio_manager::getInstance().infight);
        EXPECT_FALSE(storage::keyValues().getBool("probe", false));  // a new writable folder
        EXPECT_EQ(net_requesting::getInstance().requestingPool().size(), 0u);
    }
}

}  // namespace
