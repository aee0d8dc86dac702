// The login load: ten requests sent at once after the game login, answered in
// order from the player's state, for a fresh and a developed player.

#include <gtest/gtest.h>

#include <set>

#include "RawClient.h"
#include "data/ComponentTable.h"
#include "data/CoreTable.h"
#include "data/ItemTable.h"

using devserver::Server;
using devserver_test::RawClient;
using engine::List;
using engine::Record;

namespace {

// The server reports this plus the test's clock; with `now` at 100, `get_server_time` answers
// 1700000100.
constexpr double kUnixOffset = 1700000000;

devserver::ServerConfig configWithClock() {
    devserver::ServerConfig config = devserver_test::testConfig();
    config.unixTimeOffset = kUnixOffset;
    return config;
}

// One request of the load with the fields its answer must carry. The order of `kLoad` is the order
// of sending, and its message names must differ because the answers are kept by name.
struct LoadStep {
    const char* message;
    std::vector<const char*> fields;  // besides `result`
};

// The answers' fields that the player model reads.
const LoadStep kLoad[] = {
    {"get_player_basic", {"data"}},     {"get_player_core", {"cores"}},
    {"get_player_soul", {"souls"}},     {"get_favor_gift_limit", {"gift_limit"}},
    {"get_player_items", {"items"}},    {"get_player_helpgirl", {"helpgirl"}},
    {"get_player_levelmode", {"mode"}}, {"get_guide_step", {"step"}},
    {"get_server_time", {"time"}},      {"check_system_alert", {"alert_system"}},
};

// Uses EXPECT, so one run reports all the missing names, each with the record it belongs to.
void expectFields(const Record& r, std::initializer_list<const char*> names, const std::string& where) {
    for (const char* name : names) EXPECT_TRUE(r.has(name)) << where << " lacks " << name;
}

// The parameter names the fixture from which the player is made. A new server and client are built
// for each test, and the player has already entered when the body runs.
class DevServerLoginLoad : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        player = server.addPlayer(GetParam());
        // An id of 0 means that no player was made, for instance when the fixture's name is not
        // known.
        ASSERT_NE(player, 0);
        ASSERT_TRUE(client.connect(now));
        ASSERT_TRUE(client.enterAsGuest(now, player));
    }

    // Sends the ten requests before reading anything; the answers by message.
    std::map<std::string, Record> load() {
        // The session numbers in the order of sending; the answers' own numbers are compared with
        // them below.
        std::vector<int64_t> sessions;
        for (const LoadStep& step : kLoad) {
            Record fields;
            // Of the ten requests this one names the player it asks about; the others go out
            // without fields.
            if (std::string(step.message) == "get_player_basic") fields.set("playerid", player);
            sessions.push_back(client.send(step.message, fields));
        }
        std::map<std::string, Record> answers;
        std::vector<int64_t> order;
        // The limit on rounds turns a lost answer into a failed comparison instead of an endless
        // wait.
        for (int round = 0; round < 400 && order.size() < sessions.size(); ++round) {
            client.pump(now, 1);
            while (!client.inbox().empty()) {
                devserver_test::Incoming in = std::move(client.inbox().front());
                client.inbox().pop_front();
                // A push may arrive between the answers. It answers none of the requests, so it is
                // left out of the order.
                if (in.message.kind != engine::Dispatched::Kind::Response) continue;
                order.push_back(*in.message.session);
                answers[in.message.name] = std::move(in.message.fields);
            }
        }
        // One comparison covers missing, repeated and reordered answers, since the two lists must
        // match number by number.
        EXPECT_EQ(order, sessions) << "answered in the order sent";
        return answers;
    }

    // The client refers to the server, so the server has to be declared first: members are built
    // in this order and destroyed in reverse.
    Server server{configWithClock()};
    RawClient client{server};
    int64_t player = 0;
    double now = 100;
};

}  // namespace

TEST_P(DevServerLoginLoad, TheTenAnswersCarryWhatThePlayerModelReads) {
    std::map<std::string, Record> a = load();
    // Ten different names must have answered. The lookups with `[]` below would otherwise insert
    // an empty record for a missing one.
    ASSERT_EQ(a.size(), std::size(kLoad));
    for (const LoadStep& step : kLoad) {
        SCOPED_TRACE(step.message);
        const Record& r = a[step.message];
        EXPECT_EQ(r.getInteger("result"), 1);
        for (const char* f : step.fields) EXPECT_TRUE(r.has(f)) << f;
    }

    const Record& basic = a["get_player_basic"].getRecord("data");
    expectFields(basic,
                 {"playerid", "gold", "diamond", "honor", "exp", "grade", "class", "level",
                  "cur_stayin_level", "cur_stayin_mode", "cursoul", "nickname", "head_sculpture",
                  "component_count", "component_limit", "component_smeltnum"},
                 "basic");
    EXPECT_EQ(basic.getInteger("playerid"), player);
    // Gold and experience travel as text, while the player id is an integer; a reader that expects
    // a number would not find them.
    EXPECT_TRUE(basic.get("gold").isText());
    EXPECT_TRUE(basic.get("exp").isText());
    // The assists are left out of this list because a place without one omits the field.
    for (const engine::Value& f : basic.getList("cursoul"))
        expectFields(f.asRecord(), {"pos", "fight_girl"}, "cursoul");

    for (const engine::Value& c : a["get_player_core"].getList("cores")) {
        expectFields(c.asRecord(), {"coreorder", "coreid", "unlocked", "extra"}, "core");
    }
    const List& souls = a["get_player_soul"].getList("souls");
    // A set drops duplicates, so twelve different integers with 1 as the least and 12 as the
    // greatest must be exactly 1 to 12.
    std::set<int64_t> soulIds;
    for (const engine::Value& s : souls) {
        const Record& soul = s.asRecord();
        expectFields(soul,
                     {"soulid", "contract", "soul_clothes", "soul_dress", "soul_config", "soul_wear",
                      "favorlevel", "favordegree"},
                     "soul");
        // The five elements must be filled in for each soul listed, including those the player
        // does not own.
        for (const char* e : {"wind", "fire", "water", "light", "dark"}) {
            EXPECT_TRUE(soul.getRecord("soul_clothes").get(e).isInteger()) << e;
            EXPECT_FALSE(soul.getRecord("soul_dress").getList(e).empty()) << e;
        }
        soulIds.insert(soul.getInteger("soulid"));
    }
    EXPECT_EQ(soulIds.size(), 12u);
    EXPECT_EQ(*soulIds.begin(), 1);
    EXPECT_EQ(*soulIds.rbegin(), 12);

    // A fresh player has no items, so this loop checks nothing for that fixture; the others give
    // it records to look at.
    for (const engine::Value& i : a["get_player_items"].getList("items")) {
        expectFields(i.asRecord(), {"itemid", "itemtype", "itemcount"}, "item");
    }
    for (const engine::Value& h : a["get_player_helpgirl"].getList("helpgirl")) {
        expectFields(h.asRecord(), {"helpgirltype", "id", "attr", "status", "exp", "grade"}, "helpgirl");
    }
    EXPECT_TRUE(a["get_player_levelmode"].getRecord("mode").has("easy"));
    EXPECT_EQ(a["get_server_time"].getText("time"), "1700000100");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DevServerLoginLoad, ::testing::Values("fresh", "developed", "endgame"));

TEST(DevServerLoginLoadValues, AFreshPlayerStartsAtTheBeginning) {
    Server server(devserver_test::testConfig());
    ASSERT_TRUE(server.start());
    // Without a name the player gets the starting state checked below.
    int64_t player = server.addPlayer();
    RawClient c(server);
    ASSERT_TRUE(c.connect(0));
    ASSERT_TRUE(c.enterAsGuest(0, player));

    Record basic = c.call("get_player_basic", Record{{"playerid", player}}, 0).getRecord("data");
    EXPECT_EQ(basic.getText("gold"), "0");
    EXPECT_EQ(basic.getInteger("grade"), 1);
    EXPECT_EQ(basic.getInteger("class"), 1);
    EXPECT_EQ(basic.getInteger("component_limit"), 200);
    // Whole records are compared, so an extra field, such as an empty assist, would fail here.
    EXPECT_EQ(basic.getList("cursoul"),
              (List{Record{{"pos", 1}, {"fight_girl", 1}}, Record{{"pos", 2}, {"fight_girl", 2}},
                    Record{{"pos", 3}, {"fight_girl", 3}}}));
    EXPECT_EQ(c.call("get_guide_step", {}, 0).getText("step"), "0_0_0");
    EXPECT_TRUE(c.call("get_favor_gift_limit", {}, 0).getList("gift_limit").empty());
    EXPECT_TRUE(c.call("get_player_items", {}, 0).getList("items").empty());
    EXPECT_TRUE(c.call("get_player_helpgirl", {}, 0).getList("helpgirl").empty());
    EXPECT_TRUE(c.call("check_system_alert", {}, 0).getList("alert_system").empty());
    // The answer lists souls that are not owned as well; `contract` tells them apart, and three
    // are owned at the start.
    int owned = 0;
    Record souls = c.call("get_player_soul", {}, 0);
    for (const engine::Value& s : souls.getList("souls")) {
        owned += s.asRecord().getBoolean("contract") ? 1 : 0;
    }
    EXPECT_EQ(owned, 3);
    Record cores = c.call("get_player_core", {}, 0);
    // Locked cores are sent too, so a fresh player gets ten records and not an empty list.
    EXPECT_EQ(cores.getList("cores").size(), 10u);
    for (const engine::Value& core : cores.getList("cores")) {
        EXPECT_FALSE(core.asRecord().getBoolean("unlocked"));
    }
}

TEST(DevServerLoginLoadValues, ADevelopedPlayerCarriesItsFixture) {
    Server server(devserver_test::testConfig());
    ASSERT_TRUE(server.start());
    int64_t player = server.addPlayer("developed");
    RawClient c(server);
    ASSERT_TRUE(c.connect(0));
    ASSERT_TRUE(c.enterAsGuest(0, player));

    Record basic = c.call("get_player_basic", Record{{"playerid", player}}, 0).getRecord("data");
    EXPECT_EQ(basic.getText("gold"), "1234567");
    EXPECT_EQ(basic.getText("exp"), "83266");
    EXPECT_EQ(basic.getInteger("cur_stayin_level"), 34);
    EXPECT_EQ(
        basic.getList("cursoul"),
        (List{Record{{"pos", 1}, {"fight_girl", 1}, {"first_assist", 3040101}, {"second_assist", 3040201}},
              Record{{"pos", 2}, {"fight_girl", 2}, {"first_assist", 3040202}},
              Record{{"pos", 3}, {"fight_girl", 5}}}))
        << "an assist the entry does not have stays absent";

    EXPECT_EQ(c.call("get_favor_gift_limit", {}, 0).getList("gift_limit"),
              (List{Record{{"soulid", 1}, {"limit", 3}}}));
    // Progress is kept per mode, and this compares the whole record of the normal one.
    EXPECT_EQ(c.call("get_player_levelmode", {}, 0).getRecord("mode").getRecord("normal"),
              (Record{{"level", 6}, {"curlevel", 5}, {"status", 100}, {"unlock_level", 6}}));
    EXPECT_EQ(c.call("check_system_alert", {}, 0).getList("alert_system"), (List{1, 7, 8}));

    // A part stack: named by its item id in both fields (readers take the category from their
    // item table), one attribute record per piece.
    const Record* part = nullptr;
    // Kept in a variable because `part` points into it; with a temporary the pointer would dangle
    // after the loop.
    List items = c.call("get_player_items", {}, 0).getList("items");
    for (const engine::Value& i : items) {
        if (i.asRecord().getInteger("itemid") == 5012100) part = &i.asRecord();
    }
    ASSERT_TRUE(part);
    EXPECT_EQ(part->getInteger("itemtype"), 5012100);
    EXPECT_EQ(part->getInteger("itemcount"), 2);
    // Two pieces in the stack mean two attribute records, in bag order: index 1 is the second
    // piece, at level 7 and locked.
    ASSERT_EQ(part->getList("component_attrs").size(), 2u);
    EXPECT_EQ(part->getList("component_attrs")[1].asRecord(),
              (Record{{"effect", 3},
                      {"extra", 7},
                      {"sub_attr", Record{{"critical", 9}, {"spellpower", 11}}},
                      {"lock", true}}));

    const Record* first = nullptr;
    // Named for the same reason as the item list: `first` points into it.
    List souls = c.call("get_player_soul", {}, 0).getList("souls");
    for (const engine::Value& s : souls) {
        if (s.asRecord().getInteger("soulid") == 1) first = &s.asRecord();
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getRecord("soul_clothes"),
              (Record{{"wind", 12}, {"fire", 3}, {"water", -1}, {"light", -1}, {"dark", -1}}));
    // A worn part travels with its soul, in `component`, and not in the item list.
    ASSERT_EQ(first->getList("component").size(), 1u);
    EXPECT_EQ(first->getList("component")[0].asRecord().getInteger("id"), 5011201);
}

TEST(DevServerLoginLoadValues, ASessionReadsOnlyItsOwnPlayer) {
    Server server(devserver_test::testConfig());
    ASSERT_TRUE(server.start());
    int64_t mine = server.addPlayer();
    int64_t theirs = server.addPlayer("developed");
    RawClient c(server);
    ASSERT_TRUE(c.connect(0));
    ASSERT_TRUE(c.enterAsGuest(0, mine));
    // Another player's id is answered with the default values, so nothing of the developed player,
    // not even its id, comes back.
    EXPECT_EQ(c.call<proto::get_player_basic>({theirs}, 0), proto::get_player_basic::Answer{});
    // A request without a player id is refused too; it does not fall back to the session's own
    // player.
    EXPECT_EQ(c.call("get_player_basic", Record{}, 0).getInteger("result"), 0);
    EXPECT_EQ(c.call("get_player_basic", Record{}, 0).getRecord("data").getInteger("playerid"), 0);
    // The same request with the session's own id succeeds, so the refusals above come from the id
    // and not from the session.
    EXPECT_EQ(c.call("get_player_basic", Record{{"playerid", mine}}, 0).getInteger("result"), 1);
}

// The fixtures are written by hand: every id in them must name a row.
TEST(DevServerLoginLoadValues, FixturesNameRowsOfTheTables) {
    // Reads the fixture files straight from the resource directory; no server is needed to check
    // the ids.
    devserver::PlayerStore store(std::string(RK_RES_DIR) + "/devserver");
    for (const char* name : {"fresh", "developed"}) {
        SCOPED_TRACE(name);
        std::optional<devserver::Player> p = store.fixture(name);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->souls.size(), 12u);
        for (const auto& [id, stack] : p->items) {
            EXPECT_TRUE(data::item_data().contains(static_cast<int>(id))) << id;
            // Attributes mark a stack of parts. Such an item needs a row in the part table as
            // well, and one attribute record for each piece counted.
            if (!stack.component_attrs.empty()) {
                EXPECT_TRUE(data::component_data().tryFind(static_cast<int>(id))) << id;
                EXPECT_EQ(static_cast<int64_t>(stack.component_attrs.size()), stack.itemcount) << id;
            }
        }
        for (const auto& [id, soul] : p->souls) {
            // Worn parts are not in the bag, so the loop over the items does not reach them.
            for (const devserver::SoulComponent& c : soul.component) {
                EXPECT_TRUE(data::component_data().tryFind(static_cast<int>(c.id))) << c.id;
            }
        }
        for (const devserver::Core& core : p->cores) {
            EXPECT_TRUE(data::core_data().contains(static_cast<int>(core.coreid))) << core.coreid;
        }
    }
}
