// Skill-animation configurations: what a file says once read, every file of
// the content validating, and broken files refused whole with one log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "fight/skel/SkillConfig.h"
#include "game/fight/FightTestSupport.h"

namespace {

// Configuration text goes into SkillConfig::parse together with a name, and the result carries
// either the data that was read or the reason for its refusal, told apart by ok(). The first four
// tests take that route, with text from the resource folder or from literals in the code. The last
// one goes through SkillConfigs, which stores configurations by name and hands out the same object
// on later lookups. Failures come back as values and log lines, so the tests check ok() before
// they look at any content.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SkillConfigTest : public ::testing::Test {
protected:
    // No test body names this member. gtest builds a new fixture object for each test, so the
    // tables are constructed before the body runs and live until it ends.
    fighttest::FightTables tables_;
};

TEST_F(SkillConfigTest, TheExampleReadsAsWritten) {
    // This is a real content file, not a fixture, so a change to cfg_201.json can make the values
    // below fail although the parser is unchanged.
    const auto path = std::filesystem::path(RK_RES_DIR) / "fight/skel/cfg_201.json";
    const SkillConfig c = SkillConfig::parse(readFile(path), "cfg_201");
    // ASSERT leaves the test here, because a refused configuration holds no entries for the
    // indexing below.
    ASSERT_TRUE(c.ok()) << c.error();

    const SkillState& attack = c.attack();
    EXPECT_EQ(attack.animation, "attack");
    EXPECT_EQ(attack.totalframe, 30);
    ASSERT_EQ(attack.exe_tbl.size(), 1u);
    EXPECT_EQ(attack.exe_tbl[0].frame, 16);
    EXPECT_EQ(attack.exe_tbl[0].id, 2010101);
    EXPECT_EQ(attack.exe_tbl[0].sound->name, "horn_fire");
    EXPECT_DOUBLE_EQ(attack.exe_tbl[0].sound->volume, 0.4);

    // xp is a list of alternatives and each alternative is a list of actions, so [0][0] is the
    // first action of the first alternative. Its state is a name to be looked up with state(), as
    // the next block does.
    ASSERT_EQ(c.xp().size(), 1u);
    ASSERT_EQ(c.xp()[0].size(), 1u);
    EXPECT_EQ(c.xp()[0][0].method, SkillPrimitive::useSkill);
    EXPECT_EQ(c.xp()[0][0].state, "xp_begin");

    const SkillState* begin = c.state("xp_begin");
    ASSERT_NE(begin, nullptr);
    EXPECT_TRUE(begin->nextani);
    EXPECT_TRUE(begin->turnbacklimit);
    // The lock is optional in a state, so its presence is asserted before it is read through.
    // Frames 0 to 15 are half a second at 30 frames a second.
    ASSERT_TRUE(begin->lock_screen);
    EXPECT_EQ(begin->lock_screen->startframe, 0);
    EXPECT_EQ(begin->lock_screen->lastframe, 15);
    EXPECT_DOUBLE_EQ(begin->exe_tbl[0].sound->volume, 0.5);  // a text alone plays at 0.5
    // An entry may carry a sound and no hit. Its id then stays unset, which differs from an id of
    // 0.
    EXPECT_FALSE(begin->exe_tbl[0].id);

    const SkillState* hit = c.state("xp_attack");
    ASSERT_NE(hit, nullptr);
    ASSERT_TRUE(hit->action_on_start);
    // The assertion above covers the optional list, so this can dereference it and take its first
    // action. The action's parameters are read into plain fields such as frame and posx.
    const SkillAction& rush = (*hit->action_on_start)[0];
    EXPECT_EQ(rush.method, SkillPrimitive::rush_to_target);
    EXPECT_EQ(rush.frame, 2);
    EXPECT_DOUBLE_EQ(rush.posx, 80);
    // back() takes the entry listed last, so these checks also need the parser to keep the order
    // of the file.
    const HitEntry& last = hit->exe_tbl.back();
    EXPECT_EQ(last.frame, 24);
    ASSERT_EQ(last.force.size(), 1u);
    EXPECT_FALSE(last.force[0].onSelf);
    EXPECT_DOUBLE_EQ(last.force[0].distance, 100);
    EXPECT_TRUE(last.force[0].shutdown);
    EXPECT_EQ(last.behitted, "hit");
    EXPECT_EQ(c.state("attack"), nullptr);  // the normal attack is not an XP state
}

TEST_F(SkillConfigTest, EveryFileOfTheContentValidates) {
    const auto folder = std::filesystem::path(RK_RES_DIR) / "fight/skel";
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
        // Other files may lie in the folder. They are passed over before the count, so files holds
        // only what was really parsed.
        if (f.path().extension() != ".json") continue;
        ++files;
        const SkillConfig c = SkillConfig::parse(readFile(f.path()), f.path().filename().string());
        // EXPECT instead of ASSERT lets the loop go on after a bad file, so one run names all of
        // them with their reasons.
        EXPECT_TRUE(c.ok()) << f.path() << ": " << c.error();
    }
    // A folder without any .json file would let the loop pass with nothing checked; this turns
    // that case into a failure.
    EXPECT_GT(files, 0);
}

// A projectile, its defaults and its three motions.
TEST_F(SkillConfigTest, ProjectilesReadByMotion) {
    // The key "attack" stands at three levels here: the normal attack state, a projectile under
    // extra, and the state inside each projectile with its own totalframe. bullet() looks among
    // the projectiles and attack() gives the normal attack, so the equal names do not clash. Each
    // name used as "bullet" in an exe_tbl has its entry in extra, without which the file would be
    // refused.
    const SkillConfig c = SkillConfig::parse(R"({
      "attack": {"animation": "attack", "totalframe": 20, "exe_tbl": [{"frame": 8, "bullet": "attack"}]},
      "xp": [[{"method": "useSkill", "param": "usexp"}]],
      "usexp": {"animation": "xp", "totalframe": 30, "exe_tbl": [{"frame": 10, "bullet": "xp"}, {"frame": 12, "bullet": "far"}]},
      "extra": {
        "attack": {"filename": "21200_effect", "movingtype": "locktarget", "movingani": "run", "speed": 1000,
                   "maxdistance": 640, "offsetZ": 1, "initpos": {"object": "self", "offsetX": 1.5, "offsetY": 0.35},
                   "finalpos": {"object": "target", "offsetX": 0.5, "offsetY": 0.5},
                   "attack": {"animation": "attack", "totalframe": 7, "exe_tbl": [{"frame": 1, "id": 2120101}],
                              "action_on_complete": [{"method": "catapult_next_target",
                                                      "param": {"area": 600, "condition": "next", "maxcatapult": 2}}]}},
        "xp": {"filename": "21200_effect2", "movingtype": "lockdirection", "speed": 1200, "maxdistance": 1000,
               "size": {"width": 80, "height": 100}, "initpos": {"object": "self", "offsetX": 1.5, "offsetY": 0.35},
               "finalpos": {"direction": 1, "crashtype": "once", "targettype": "oponent"},
               "attack": {"animation": "attack", "totalframe": 10, "exe_tbl": [{"frame": 1, "id": 2120101}]}},
        "far": {"filename": "f", "movingtype": "lockposition", "speed": 500, "maxdistance": 1000,
                "initpos": {"object": "target"}, "finalpos": {"pos": -300},
                "attack": {"animation": "attack", "totalframe": 5}}
      }})",
                                             "projectiles");
    ASSERT_TRUE(c.ok()) << c.error();
    const BulletConfig* homing = c.bullet("attack");
    ASSERT_NE(homing, nullptr);
    EXPECT_EQ(homing->movingtype, BulletMotion::locktarget);
    EXPECT_DOUBLE_EQ(homing->width, 50);  // the default box
    // The aim comes from the object in finalpos, here "target", while initpos names "self". The
    // two flags differ, so swapping the two blocks would show.
    EXPECT_TRUE(homing->aim.onTarget);
    EXPECT_FALSE(homing->initpos.onTarget);
    // The count is nested under "param" in the text but is read as a field of the action itself.
    EXPECT_EQ(homing->attack.action_on_complete->at(0).maxcatapult, 2);
    const BulletConfig* line = c.bullet("xp");
    EXPECT_EQ(line->movingtype, BulletMotion::lockdirection);
    // What finalpos holds depends on the motion: an object for locktarget, a direction with a
    // crashtype for lockdirection, and a pos for lockposition.
    EXPECT_EQ(line->crashtype, "once");
    // This projectile gives a size of 80 by 100, so its own width replaces the 50 seen on the
    // homing one.
    EXPECT_DOUBLE_EQ(line->width, 80);
    const BulletConfig* far = c.bullet("far");
    EXPECT_EQ(far->movingtype, BulletMotion::lockposition);
    // A negative pos is accepted and keeps its sign.
    EXPECT_DOUBLE_EQ(far->pos, -300);
    EXPECT_TRUE(far->initpos.onTarget);
    // A projectile's state may leave out exe_tbl; the list is then empty and the file still
    // passes.
    EXPECT_TRUE(far->attack.exe_tbl.empty());
}

// A well-formed base and the one change that breaks it; each is refused whole, with one line.
TEST_F(SkillConfigTest, BrokenFilesAreRefusedWhole) {
    // The fragments are members without the outer braces. A row joins them with commas and swaps
    // or drops one, so the rest of its text stays valid.
    const std::string atk =
        R"("attack": {"animation": "attack", "totalframe": 30, "exe_tbl": [{"frame": 16, "id": 2010101}]})";
    const std::string xp = R"("xp": [[{"method": "useSkill", "param": "usexp"}]])";
    const std::string usexp = R"("usexp": {"animation": "xp", "totalframe": 30})";
    // A complete homing projectile, offsetZ included. The rows that break a projectile write
    // theirs out in full, so this one serves only the last row, which must pass.
    const std::string bullet =
        R"("b": {"filename": "e", "movingtype": "locktarget", "speed": 600, "maxdistance": 640, "offsetZ": 1,
                 "initpos": {"object": "self"}, "finalpos": {"object": "target"},
                 "attack": {"animation": "attack", "totalframe": 4}})";
    struct Row {
        const char* why;
        std::string text;
        // Null means that the text must be accepted; the loop below branches on it.
        const char* message;  // part of the log line
    };
    // The first and last rows prove the fragments valid, so a refusal in between comes from the
    // row's own change. Each message is specific for the same reason: a file refused for some
    // other cause fails its row. The row "bad motion" also lacks a speed and both positions, yet
    // the error has to speak of the movingtype.
    const Row rows[] = {
        {"well formed", "{" + atk + "," + xp + "," + usexp + "}", nullptr},
        {"not JSON", "{" + atk + ",", "not valid JSON"},
        {"no attack", "{" + xp + "," + usexp + "}", "no attack state"},
        {"no xp", "{" + atk + "," + usexp + "}", "no xp alternatives"},
        {"empty xp", "{" + atk + R"(, "xp": [], )" + usexp + "}", "xp is not a list"},
        {"zero frames", "{" + atk + "," + xp + R"(, "usexp": {"animation": "xp", "totalframe": 0}})",
         "totalframe is not above 0"},
        {"hit at frame 0",
         R"({"attack": {"animation": "attack", "totalframe": 30, "exe_tbl": [{"frame": 0, "id": 2010101}]},)" +
             xp + "," + usexp + "}",
         "frame is not above 0"},
        {"timed hit without frame",
         R"({"attack": {"animation": "attack", "totalframe": 30, "exe_tbl": [{"id": 2010101}]},)" + xp + "," +
             usexp + "}",
         "frame is missing"},
        {"unknown skill id",
         R"({"attack": {"animation": "attack", "totalframe": 30, "exe_tbl": [{"frame": 3, "id": 999}]},)" +
             xp + "," + usexp + "}",
         "skill 999 is not in skill_data"},
        {"unknown state",
         "{" + atk + R"(, "xp": [[{"method": "useSkill", "param": "nope"}]], )" + usexp + "}",
         "names the state nope"},
        {"unknown action", "{" + atk + R"(, "xp": [[{"method": "fly"}]], )" + usexp + "}", "no action fly"},
        {"unknown bullet",
         R"({"attack": {"animation": "attack", "totalframe": 30, "exe_tbl": [{"frame": 3, "bullet": "b"}]},)" +
             xp + "," + usexp + "}",
         "projectile b is not in extra"},
        {"nextani without action_on_complete",
         "{" + atk + "," + xp + R"(, "usexp": {"animation": "xp", "totalframe": 30, "nextani": true}})",
         "nextani while not having action_on_complete"},
        {"unknown key",
         "{" + atk + "," + xp + R"(, "usexp": {"animation": "xp", "totalframe": 30, "frames": 3}})",
         "frames is an unknown key"},
        {"XP field in the normal attack",
         R"({"attack": {"animation": "attack", "totalframe": 30, "nextani": true},)" + xp + "," + usexp + "}",
         "read only in XP states"},
        {"held state without an end",
         "{" + atk + "," + xp +
             R"(, "usexp": {"animation": "xp", "totalframe": 30, "anitype": "continued"}})",
         "needs continue_time"},
        {"bad contact kind",
         "{" + atk + "," + xp + R"(, "usexp": {"animation": "xp", "totalframe": 30, "exe_type": "touch"}})",
         "exe_type touch"},
        {"bad motion",
         "{" + atk + "," + xp + "," + usexp + R"(, "extra": {"b": {"filename": "e", "movingtype": "fly"}}})",
         "movingtype fly"},
        {"homing without offsetZ",
         "{" + atk + "," + xp + "," + usexp +
             R"(, "extra": {"b": {"filename": "e", "movingtype": "locktarget", "speed": 600, "maxdistance": 640,
                 "initpos": {"object": "self"}, "finalpos": {"object": "target"},
                 "attack": {"animation": "attack", "totalframe": 4}}}})",
         "offsetZ is missing"},
        {"bad bounce condition",
         "{" + atk + "," + xp + "," + usexp +
             R"(, "extra": {"b": {"filename": "e", "movingtype": "locktarget", "speed": 600, "maxdistance": 640,
                 "offsetZ": 1, "initpos": {"object": "self"}, "finalpos": {"object": "target"},
                 "attack": {"animation": "attack", "totalframe": 4, "action_on_complete":
                   [{"method": "catapult_next_target", "param": {"area": 600, "condition": "far", "maxcatapult": 2}}]}}}})",
         "condition far"},
        {"volume above 1",
         R"({"attack": {"animation": "attack", "totalframe": 30, "exe_tbl": [{"frame": 3, "sound": ["a", 4]}]},)" +
             xp + "," + usexp + "}",
         "volume is not within 0 and 1"},
        {"well formed with a projectile",
         R"({"attack": {"animation": "attack", "totalframe": 30, "exe_tbl": [{"frame": 3, "bullet": "b"}]},)" +
             xp + "," + usexp + R"(, "extra": {)" + bullet + "}}",
         nullptr},
    };
    for (const Row& row : rows) {
        // All rows share the checks below, so a failure needs the row's name to be traceable.
        SCOPED_TRACE(row.why);
        // Created for each row and ahead of parse, so that the line count below belongs to this
        // row alone.
        engine::LogCapture log;
        const SkillConfig c = SkillConfig::parse(row.text, "case");
        if (!row.message) {
            EXPECT_TRUE(c.ok()) << c.error();
            // An accepted file must be silent too; a warning would fail the row.
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        EXPECT_FALSE(c.ok());
        // Only a part of the error is compared, so the text around it may change freely.
        EXPECT_NE(c.error().find(row.message), std::string::npos) << c.error();
        // Guards the index on the next line. As an ASSERT it leaves the whole test, so the rows
        // after a failing one are not run.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("refused"), std::string::npos);
        // Nothing of a refused file is kept.
        EXPECT_TRUE(c.attack().animation.empty());
        // In the row "volume above 1" only the attack is bad, yet the valid xp and usexp have to
        // be gone as well.
        EXPECT_TRUE(c.xp().empty());
        EXPECT_TRUE(c.states().empty());
        EXPECT_TRUE(c.extra().empty());
    }
}

TEST_F(SkillConfigTest, ConfigsAreReadOnceAndAMissingOneIsRefused) {
    SkillConfigs configs;
    engine::LogCapture log;
    // add() takes the text directly, so the name "mine" needs no file in the folder.
    const auto a = configs.add("mine", R"({"attack": {"animation": "attack", "totalframe": 3},
                                          "xp": [[{"method": "useSkill", "param": "s"}]],
                                          "s": {"animation": "xp", "totalframe": 3}})");
    EXPECT_TRUE(a->ok());
    // The name with the prefix "fight.skel." and the bare name lead to one entry. Comparing the
    // pointers proves that it is the same object and not a second parse with equal content.
    EXPECT_EQ(configs.get("fight.skel.mine"), a);
    EXPECT_EQ(configs.get("mine"), a);
    const auto missing = configs.get("fight.skel.cfg_does_not_exist");
    // A missing file gives a refused configuration rather than null, so a caller can ask ok()
    // without a null check.
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(configs.get("cfg_does_not_exist"), missing);  // read once, refused once
    // The good configuration logs nothing, the first missing lookup logs one line and the repeated
    // one none. The count is taken before the lookup below, which is refused too and could add a
    // line.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(configs.get("../secret")->ok());  // names never leave the folder
}

}  // namespace
