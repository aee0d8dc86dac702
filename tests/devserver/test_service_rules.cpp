// The player services on the server: the mailbox pays a mail's own amounts
// once, tasks count what the player really did and pay once, the sign-in keeps
// its three windows by the server's own hour and zone, the events panel pays
// each panel once, redeem codes go once per code and once per kind, the
// rename checks the client's rule again, the chat room is limited; and what
// they keep survives a restart of the server.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "RawClient.h"
#include "ServerTest.h"
#include "data/PlayerServiceTables.h"
#include "data/ServerTime.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "devserver/Accounts.h"
#include "devserver/PlayerDatabase.h"
#include "devserver/ServiceRules.h"
#include "proto/Results.h"

using devserver::Player;
using devserver_test::RawClient;

namespace {

// 2024-05-01 00:00:00 UTC; the server's clock is this plus the pump's `now`.
const int64_t kMay1 = data::daysFromCivil(2024, 5, 1) * 86400;
constexpr double kHour = 3600;

constexpr int64_t kQuickPassTask = 8100002;    // daily: one quick idle
constexpr int64_t kSmeltTask = 8100003;        // daily: five parts smelted
constexpr int64_t kKillAchievement = 8200201;  // 100 monsters
constexpr int64_t kEasyChapter1 = 8010001;     // common: easy stage 10 beaten; opens the normal chain
constexpr int64_t kNormalChapter1 = 8020001;
constexpr int64_t kWaveMonster = 1011;  // of stage 1-1

// Tests enter a player, send requests through call<>, and compare the answers with the live player
// from player(id). To reach a state quickly they write to that player directly. A restart followed
// by the same question, or a look at saved(id), shows what was kept.
class Services : public devserver_test::SavedServerTest {
protected:
    // The clock starts at 10:00 UTC on 1 May, the time that the chat test later reads back.
    Services() : SavedServerTest("rk-services", static_cast<double>(kMay1)) { now = 10 * kHour; }

    devserver::ServerConfig config() const override {
        devserver::ServerConfig c = SavedServerTest::config();
        // The zone is read when a configuration is built, so a test that changes zone_ calls
        // start() afterwards and before it enters a player.
        c.timeZone = zone_;
        return c;
    }
    // Each call adds a new player and logs `client` in as that player, so nothing carries over
    // from one entered before.
    int64_t enter(const std::string& fixture = "fresh") {
        const int64_t player = server->addPlayer(fixture);
        login(client, player);
        return player;
    }
    // The player has to log in again on the restarted server before a test can go on asking as
    // that player.
    void restart(int64_t player) {
        restartServer();
        login(client, player);
    }
    // Gives null when the list of this kind lacks the task, which is how tests see a claimed or
    // unopened one. The pointer leads into tasks_, which the next call replaces, so it must be
    // fetched again after every task().
    const proto::task_entry* task(int64_t kind, int64_t taskid) {
        tasks_ = call<proto::get_tasks>({kind});
        for (const proto::task_entry& t : tasks_.tasks)
            if (t.taskid == taskid) return &t;
        return nullptr;
    }

    std::string zone_;
    proto::get_tasks::Answer tasks_;
};

// ------------------------------------------------------------------ mail

TEST_F(Services, AClaimPaysTheMailsOwnAmountsOnceAndDeletesIt) {
    const int64_t id = enter();
    const proto::get_mail_data::Answer list = call<proto::get_mail_data>();
    ASSERT_EQ(list.result, proto::result::kDone);
    ASSERT_EQ(list.mails.size(), 1u);  // the fresh player's opening gift
    const proto::mail_entry& mail = list.mails.front();
    EXPECT_EQ(data::mailTemplateId(mail.mailid), 16000001);
    // A mail id starts with its owner's player id and an underscore.
    EXPECT_EQ(mail.mailid.substr(0, mail.mailid.find('_')), std::to_string(id));
    EXPECT_FALSE(mail.mailtitle);  // the template's
    EXPECT_EQ(mail.diamond, 100);
    EXPECT_EQ(mail.gold, "0");
    EXPECT_EQ(mail.remain, "7天");  // the template's recycle days

    // The balance is taken before the claim, so the checks below measure what was paid, whatever
    // the fresh player started with.
    const int64_t diamonds = player(id).diamond;
    const proto::read_mail::Answer claim = call<proto::read_mail>({mail.mailid});
    EXPECT_EQ(claim.result, proto::result::kDone);
    EXPECT_EQ(claim.diamond, 100);
    // The answer leaves out an amount that is zero, and the mail list is empty because the only
    // mail is gone.
    EXPECT_FALSE(claim.gold);
    EXPECT_TRUE(claim.mails.empty());
    EXPECT_EQ(player(id).diamond, diamonds + 100);

    // The same id sent again finds no mail: the answer carries no diamonds and the balance stays
    // at one payment.
    const proto::read_mail::Answer again = call<proto::read_mail>({mail.mailid});
    EXPECT_EQ(again.result, proto::result::kOther);
    EXPECT_FALSE(again.diamond);
    EXPECT_EQ(player(id).diamond, diamonds + 100);

    restart(id);
    EXPECT_TRUE(call<proto::get_mail_data>().mails.empty());
    EXPECT_EQ(saved(id)["basic"]["diamond"], diamonds + 100);
}

TEST_F(Services, MailsPastTheirDaysAreGoneAndAttachmentsThatWouldOverflowStay) {
    const int64_t id = enter();
    ASSERT_EQ(call<proto::get_mail_data>().mails.size(), 1u);  // sent now, for 7 days
    // 50 below the largest value, so the mail's 100 diamonds cannot be added. The claim is refused
    // as a whole: the balance does not move and the mail stays for a later try.
    player(id).diamond = std::numeric_limits<int64_t>::max() - 50;
    const std::string mailid = call<proto::get_mail_data>().mails.front().mailid;
    EXPECT_EQ(call<proto::read_mail>({mailid}).result, proto::result::kOther);
    EXPECT_EQ(player(id).diamond, std::numeric_limits<int64_t>::max() - 50);
    EXPECT_EQ(call<proto::get_mail_data>().mails.size(), 1u);

    // 166 of the 168 hours pass, which leaves two; below a day the remaining time is given in
    // hours instead of days.
    now += 7 * 24 * kHour - 2 * kHour;
    EXPECT_EQ(call<proto::get_mail_data>().mails.front().remain, "2小时");
    // At exactly seven days the mail is already gone, so the end of its time is not included.
    now += 2 * kHour;
    EXPECT_TRUE(call<proto::get_mail_data>().mails.empty());
}

// ------------------------------------------------------------------ tasks

TEST_F(Services, DailyTasksCountWhatThePlayerDidPayOnceAndStartAgainAtTheServersMidnight) {
    zone_ = "+08:00";
    start();
    // One hour before the local day turns, so the claim and the new day lie close together.
    now = 15 * kHour;  // 23:00 in the server's zone
    const int64_t id = enter();
    player(id).diamond = 1000;
    const proto::task_entry* quick = task(data::TASK_TYPE_DAILY, kQuickPassTask);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->percent, 0);
    EXPECT_EQ(call<proto::get_task_reward>({kQuickPassTask}).result, proto::result::kOther);  // not done

    ASSERT_EQ(call<proto::quick_pass_level>().result, proto::result::kDone);
    quick = task(data::TASK_TYPE_DAILY, kQuickPassTask);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->percent, 100);
    EXPECT_EQ(quick->finished, 1);
    EXPECT_EQ(quick->need, 1);
    const int64_t gold = player(id).gold;
    const proto::get_task_reward::Answer paid = call<proto::get_task_reward>({kQuickPassTask});
    EXPECT_EQ(paid.result, proto::result::kDone);
    // An answer without gold counts as zero, so the check holds whether or not the reward includes
    // any.
    EXPECT_EQ(player(id).gold, gold + paid.gold.value_or(0));
    // A claimed daily task leaves the list for the rest of the day, so the lookup gives null.
    EXPECT_FALSE(task(data::TASK_TYPE_DAILY, kQuickPassTask));  // claimed for today
    EXPECT_EQ(call<proto::get_task_reward>({kQuickPassTask}).result, proto::result::kOther);

    restart(id);  // the claim and the count were kept
    EXPECT_FALSE(task(data::TASK_TYPE_DAILY, kQuickPassTask));

    // Only an hour after the claim, on the same UTC day, the task is back with an empty count; a
    // day counted in UTC would still hide it.
    now = 16 * kHour;  // midnight in the server's zone, 16:00 UTC
    quick = task(data::TASK_TYPE_DAILY, kQuickPassTask);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->percent, 0);
}

TEST_F(Services, KillsAndStagesMoveTheirTasksAndAClaimOpensWhatItContinues) {
    const int64_t id = enter();
    // Three reports of one monster each make 3 kills; with 100 needed, that is also 3 percent.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(call<proto::pass_level>({1, 1, kWaveMonster}).result, proto::result::kDone);
        now += 1;
    }
    const proto::task_entry* kills = task(data::TASK_TYPE_ACHIEVE, kKillAchievement);
    ASSERT_TRUE(kills);
    EXPECT_EQ(kills->finished, 3);
    EXPECT_EQ(kills->percent, 3);
    EXPECT_EQ(task(data::TASK_TYPE_DAILY, 8100001)->finished, 1);  // one minute of idle fighting

    EXPECT_FALSE(task(data::TASK_TYPE_NORMAL, kNormalChapter1));  // opened by the easy chapter's task
    // `level` is the stage the player stands at, so 11 means 10 beaten, and the task reports 10
    // finished.
    player(id).levelmode[data::Difficulty::Easy].level = 11;      // stage 10 beaten
    const proto::task_entry* easy = task(data::TASK_TYPE_NORMAL, kEasyChapter1);
    ASSERT_TRUE(easy);
    EXPECT_EQ(easy->percent, 100);
    EXPECT_EQ(easy->finished, 10);
    ASSERT_EQ(call<proto::get_task_reward>({kEasyChapter1}).result, proto::result::kDone);
    // One claim opens two tasks: the first of the normal chain and the next of the easy one.
    // Claiming the same task again is refused.
    EXPECT_TRUE(task(data::TASK_TYPE_NORMAL, kNormalChapter1));
    EXPECT_TRUE(task(data::TASK_TYPE_NORMAL, kEasyChapter1 + 1));  // the chain goes on
    EXPECT_EQ(call<proto::get_task_reward>({kEasyChapter1}).result, proto::result::kOther);

    // The count is set directly to the 100 that the achievement needs, instead of fighting for it.
    player(id).services.kills = 100;
    ASSERT_EQ(call<proto::get_task_reward>({kKillAchievement}).result, proto::result::kDone);
    const proto::get_tasks::Answer achievements = call<proto::get_tasks>({data::TASK_TYPE_ACHIEVE});
    // A claimed achievement is listed by its id in `finished`, and the next of its chain appears
    // among the tasks.
    EXPECT_EQ(achievements.finished, std::vector<int64_t>{kKillAchievement});
    EXPECT_TRUE(task(data::TASK_TYPE_ACHIEVE, kKillAchievement + 1));
    // A kind of task that the request does not accept is refused.
    EXPECT_EQ(call<proto::get_tasks>({4}).result, proto::result::kOther);
}

TEST_F(Services, ADailyCountThatOtherRulesReportIsTheServersOwn) {
    const int64_t id = enter("developed");
    player(id).gold = 1'000'000;
    player(id).diamond = 1'000'000;
    // The request itself moves the daily count on the server; the test sends no separate report of
    // it.
    ASSERT_EQ(call<proto::hand_of_midas>().result, proto::result::kDone);
    const proto::task_entry* midas = task(data::TASK_TYPE_DAILY, 8100006);
    ASSERT_TRUE(midas);
    EXPECT_EQ(midas->percent, 100);
    const proto::task_entry* smelt = task(data::TASK_TYPE_DAILY, kSmeltTask);
    ASSERT_TRUE(smelt);
    // Another task's count stays at 0, so the use was credited to its own task alone.
    EXPECT_EQ(smelt->finished, 0);
}

// ------------------------------------------------------------------ sign-in

struct SignCase {
    const char* what;
    std::vector<double> hours;     // the server's hours of each try, one day
    std::vector<int64_t> results;  // of each get_sign_awards
};

TEST_F(Services, SignsFollowTheWindowsOfTheServersHour) {
    // A window pays once, and a missed one cannot be made up: a first sign at 19:00 leaves nothing
    // for 21:00. Noon already belongs to the second window, and since 13:00 and 18:00 both pay,
    // the evening has begun by 18:00. The hour 11.9995 is 43198.2 seconds, or 11:59:58.
    const SignCase cases[] = {
        {"first of the day at 19:00, then none", {19, 21}, {1, 0}},
        {"09:00 and 13:00 leave the evening", {9, 13, 18}, {1, 1, 1}},
        {"13:00 and 19:00 use the evening", {13, 19, 22}, {1, 1, 0}},
        {"09:00, then 19:00, then none", {9, 19, 20}, {1, 1, 0}},
        {"twice before noon", {9, 11.99}, {1, 0}},
        {"at 11:59:58 and at 12:00", {11.9995, 12}, {1, 1}},
    };
    double day = 0;
    for (const SignCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh player for each case starts with no signs, and the day moves forward with it, so
        // the clock does not run back between cases.
        enter();
        day += 24 * kHour;
        for (size_t i = 0; i < c.hours.size(); ++i) {
            now = day + c.hours[i] * kHour;
            // The client's own figures are not believed.
            const proto::get_sign_awards::Answer a = call<proto::get_sign_awards>({3, 999, {0, 0, 0, 0}});
            EXPECT_EQ(a.result, c.results[i]) << "try " << i;
            // Items come with a successful sign and are absent from a refused one.
            EXPECT_EQ(a.items.empty(), a.result != proto::result::kDone);
        }
    }
}

TEST_F(Services, TheSignDayAndItsRewardAreTheServersLocalDay) {
    zone_ = "+08:00";
    start();
    // 17:00 UTC on 1 May is already 2 May there, so the server must choose the reward of the 2nd.
    now = 17 * kHour;  // 2024-05-02 01:00 in the server's zone
    const int64_t id = enter();
    const proto::get_sign_time::Answer before = call<proto::get_sign_time>();
    EXPECT_EQ(before.time, "2024-05-02 01:00:00");
    EXPECT_EQ(before.sign_limit, 3);
    EXPECT_TRUE(before.sign_time.empty());

    // The table counts days from 21 August 2017 as day 1. 2 May 2024 is 2446 days later and so day
    // 2447; the UTC date would give 2446, another row.
    const int64_t day = data::daysFromCivil(2024, 5, 2) - data::daysFromCivil(2017, 8, 21) + 1;
    const data::SignRow* row = data::sign_data().find(static_cast<int>(day));
    ASSERT_TRUE(row);
    const proto::get_sign_awards::Answer a = call<proto::get_sign_awards>({});
    ASSERT_EQ(a.result, proto::result::kDone);
    ASSERT_EQ(a.items.size(), 1u);
    EXPECT_EQ(a.items.front().itemid, row->first.id);

    const proto::get_sign_time::Answer after = call<proto::get_sign_time>();
    // One of the day's three signs is used, and `sign_time` names the window it was used in. At
    // 01:00 that is the first.
    EXPECT_EQ(after.sign_limit, 2);
    EXPECT_EQ(after.sign_time, std::vector<int64_t>{1});
    restart(id);
    EXPECT_EQ(call<proto::get_sign_time>().sign_limit, 2);
    // 40 hours after the start of 1 May UTC is 00:00 on 3 May there, and all three signs are
    // available again.
    now = 40 * kHour;  // the next local day
    EXPECT_EQ(call<proto::get_sign_time>().sign_limit, 3);
}

// ------------------------------------------------------------------ events panel

TEST_F(Services, EachPanelSaysWhatThePlayerEarnedAndPaysOnce) {
    // Calls the rules directly on a blank player and an empty account list, with no request in
    // between, so each state depends only on what is set here.
    Player p = devserver::blankPlayer();
    p.playerid = 100001;
    devserver::Accounts accounts;
    namespace r = proto::result::get_activity_info;
    // Asks for panels 0 to 5. The two ends lie outside the real panels 1 to 4 and give 0
    // throughout.
    const auto states = [&] {
        std::vector<int64_t> out;
        for (int64_t panel = 0; panel <= 5; ++panel)
            out.push_back(devserver::services::activityState(p, accounts, panel));
        return out;
    };
    EXPECT_EQ(states(),
              (std::vector<int64_t>{0, r::kNotEarned, r::kNotEarned, r::kNotRegistered, r::kClaimable, 0}));
    devserver::Account* account = accounts.create("reader", "secret12", p.playerid);
    ASSERT_TRUE(account);
    // Together with the account created above, a recharge makes panels 1 and 2 claimable. Panel 3
    // moves only from "not registered" to "not earned", since it still waits for the phone.
    p.trade.recharge.times[2] = 1;
    EXPECT_EQ(states(),
              (std::vector<int64_t>{0, r::kClaimable, r::kClaimable, r::kNotEarned, r::kClaimable, 0}));
    accounts.bindPhone(*account, "13800000000");
    EXPECT_EQ(states()[3], r::kClaimable);

    const proto::get_activity_drop::Answer paid = devserver::services::activityDrop(p, accounts, 4);
    EXPECT_EQ(paid.result, proto::result::kDone);
    std::vector<std::pair<int64_t, int64_t>> got;
    for (const proto::server_item& item : paid.items) got.emplace_back(item.itemid, item.itemcount);
    std::vector<std::pair<int64_t, int64_t>> listed;
    for (const data::RatedDrop& d : data::drop_data().find(18000004)->rated) listed.emplace_back(d.id, d.num);
    // The table's drops are sorted by id and then by count before the comparison. The paid items
    // are taken in the order of the answer, so the answer must come in that order too.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(got, listed);
    EXPECT_EQ(devserver::services::activityState(p, accounts, 4), r::kClaimed);
    // A panel that is already claimed and one that does not exist are both refused.
    EXPECT_EQ(devserver::services::activityDrop(p, accounts, 4).result, proto::result::kOther);
    EXPECT_EQ(devserver::services::activityDrop(p, accounts, 9).result, proto::result::kOther);
}

TEST_F(Services, AGuestsPanelsOverTheWireAndTheClaimIsKept) {
    const int64_t id = enter();
    EXPECT_EQ(call<proto::get_activity_info>({2, "zembra", "forged-name"}).result,
              proto::result::get_activity_info::kNotEarned);  // the request's name proves nothing
    // A claim checks the same condition as the question above: what is not earned is not paid.
    // Panel 4 asks for nothing and pays at once.
    EXPECT_EQ(call<proto::get_activity_drop>({2}).result, proto::result::kOther);
    EXPECT_EQ(call<proto::get_activity_drop>({4}).result, proto::result::kDone);
    restart(id);
    EXPECT_EQ(call<proto::get_activity_info>({4, "zembra", ""}).result,
              proto::result::get_activity_info::kClaimed);
}

// ------------------------------------------------------------------ redeem codes

TEST_F(Services, ACodeGoesOnceForAllAndAKindOncePerPlayer) {
    namespace r = proto::result::use_certificate_code;
    const int64_t id = enter();
    // A second player on a second connection separates the two rules: a code is spent for
    // everyone, a kind is counted for each player.
    const int64_t second = server->addPlayer("fresh");
    login(other, second);
    // An empty, an unknown and an overlong code all get the same answer.
    EXPECT_EQ(call<proto::use_certificate_code>({""}).result, r::kInvalid);
    EXPECT_EQ(call<proto::use_certificate_code>({"NOSUCHCODE"}).result, r::kInvalid);
    EXPECT_EQ(call<proto::use_certificate_code>({std::string(200, 'A')}).result, r::kInvalid);

    // Clears the recorded pushes, so the count below covers the redeemed code only.
    server->clearRecords();
    // Spaces around the code are ignored.
    EXPECT_EQ(call<proto::use_certificate_code>({"  RKWELCOME01 "}).result, proto::result::kDone);
    EXPECT_EQ(server->pushesNamed("alert_main").size(), 1u);  // the mail alert
    const std::vector<proto::mail_entry> mails = call<proto::get_mail_data>().mails;
    // The opening gift and the code's own mail, which comes last: a code pays through the mailbox
    // and not in its answer.
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails.back().mailtitle, "兑换码礼包");
    EXPECT_EQ(mails.back().diamond, 100);
    EXPECT_EQ(mails.back().gold, "20000");

    EXPECT_EQ(call<proto::use_certificate_code>({"RKWELCOME01"}).result, r::kUsed);
    EXPECT_EQ(call<proto::use_certificate_code>({"RKWELCOME01"}, other.get()).result, r::kUsed);
    // This code is of a kind the first player already has. The refusal does not spend it, as the
    // second player redeems the same code on the next line. That player's own failed try with the
    // first code did not count as having received the kind either.
    EXPECT_EQ(call<proto::use_certificate_code>({"RKWELCOME02"}).result, r::kKindReceived);
    EXPECT_EQ(call<proto::use_certificate_code>({"RKWELCOME02"}, other.get()).result, proto::result::kDone);
    EXPECT_EQ(call<proto::use_certificate_code>({"RKSPRING01"}).result, proto::result::kDone);

    restart(id);
    EXPECT_EQ(call<proto::use_certificate_code>({"RKWELCOME01"}).result, r::kUsed);
    // This code is unused, so only the kept record of the kind can refuse it after the restart.
    EXPECT_EQ(call<proto::use_certificate_code>({"RKWELCOME03"}).result, r::kKindReceived);
    // The opening gift and the two codes that this player redeemed; the refused tries sent
    // nothing.
    EXPECT_EQ(call<proto::get_mail_data>().mails.size(), 3u);
}

// ------------------------------------------------------------------ rename

TEST_F(Services, TheServerChecksANewNameAsTheClientDoes) {
    const int64_t id = enter();
    struct Case {
        std::string name;
        int64_t result;
    };
    // Length is counted in UTF-8 bytes, three for each Chinese character here: 5 to 21 pass, while
    // 4 and 24 are refused. The literal with the invalid bytes is split in two because a hex
    // escape runs on through every hex digit, and "cd" would be read as part of it.
    const Case cases[] = {
        {"abcd", proto::result::kOther},              // 4 bytes
        {"abcde", proto::result::kDone},              // 5
        {"佐藤", proto::result::kDone},               // 6
        {"佐藤佐藤佐藤佐", proto::result::kDone},     // 21
        {"佐藤佐藤佐藤佐藤", proto::result::kOther},  // 24
        {"ab cde", proto::result::set_nickname::kBadCharacters},
        {"ab\xff\xfe"
         "cd",
         proto::result::set_nickname::kBadCharacters},
        {"ab\u202Ecdef", proto::result::set_nickname::kBadCharacters},  // a direction override
        {"ab\u200Bcdef", proto::result::set_nickname::kBadCharacters},  // zero width
        {"ab\u0085cdef", proto::result::set_nickname::kBadCharacters},  // a C1 control
    };
    // Holds the last accepted name, so each refused row also proves that the old name stays in
    // place.
    std::string last = player(id).nickname;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call<proto::set_nickname>({c.name}).result, c.result);
        if (c.result == proto::result::kDone) last = c.name;
        EXPECT_EQ(player(id).nickname, last);
    }
    restart(id);
    EXPECT_EQ(saved(id)["basic"]["nickname"], last);
}

// ------------------------------------------------------------------ chat

TEST_F(Services, AChatLineGoesToEveryPlayerWithinItsLimits) {
    enter();
    login(other, server->addPlayer("fresh"));
    server->clearRecords();
    ASSERT_EQ(call<proto::chat>({"你好", "测试员7  "}).result, proto::result::kDone);
    const std::vector<devserver::SentPush> lines = server->pushesNamed("chatting");
    // Two players are logged in and the line goes to both, the sender included, each on its own
    // connection.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].connection, lines[1].connection);
    EXPECT_EQ(lines[0].fields.getText("msg"), "你好");
    EXPECT_EQ(lines[0].fields.getText("time"), "2024-05-01 10:00:00");

    // An empty line, 201 bytes, a line break, a cut-off UTF-8 character and a direction override
    // are all refused.
    const std::string refused[] = {"", std::string(201, 'a'), "a\nb", "\xc3", "\u202Eabc"};
    for (const std::string& msg : refused)
        EXPECT_EQ(call<proto::chat>({msg, "n"}).result, proto::result::kOther);
    EXPECT_EQ(call<proto::chat>({"hi", std::string(49, 'n')}).result, proto::result::kOther);
    // Starts at 1 because the first accepted line already counts. The six refused ones do not: the
    // rest of the window's lines still go through, and just the one after them is too many.
    for (int i = 1; i < devserver::services::kChatLinesPerWindow; ++i)
        EXPECT_EQ(call<proto::chat>({"line", "n"}).result, proto::result::kDone);
    EXPECT_EQ(call<proto::chat>({"one too many", "n"}).result, proto::result::kOther);
    // Once a whole window has passed, the player may write again.
    now += devserver::services::kChatWindowSeconds;
    EXPECT_EQ(call<proto::chat>({"later", "n"}).result, proto::result::kDone);
    // A full window of lines and one later line were accepted, each pushed to two players: twice
    // the limit, plus two. The refused lines reached nobody.
    EXPECT_EQ(server->pushesNamed("chatting").size(), 2u * devserver::services::kChatLinesPerWindow + 2u);
}

TEST_F(Services, TheShareCountIsThePlayersOwn) {
    const int64_t id = enter();
    EXPECT_EQ(call<proto::get_gameshare_times>().time, 0);
    // Set on the live player, so the answer must come from the player's own record.
    player(id).services.share_times = 4;
    const proto::get_gameshare_times::Answer a = call<proto::get_gameshare_times>();
    EXPECT_EQ(a.result, proto::result::kDone);
    EXPECT_EQ(a.time, 4);
}

}  // namespace
