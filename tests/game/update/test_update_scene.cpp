// The update scene through the driver, against the loopback update server:
// the size threshold, the one error counter, refused packages, the runners,
// the new-client dialog, the retry after the 11th network error, and the
// configuration and stored version after an update.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "config.h"
#include "controller/storage.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "settings.h"
#include "support/GameDriver.h"
#include "support/TempDir.h"
#include "support/UpdateServer.h"
#include "view/Scene/UpdateScene.h"

namespace {

namespace fs = std::filesystem;
using rktest::UpdateServer;
using Fault = UpdateServer::PackageFault;

// The .invalid ending is reserved and never resolves; the address serves only to be compared with
// what the device was asked to open.
constexpr const char* kNewClientPage = "https://downloads.invalid/new-client";

std::string shippedConfig() {
    std::ifstream in(std::string(RK_RES_DIR) + "/config.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped configuration with another version and greeting, as an update brings it.
std::string updatedConfig(const std::string& version, const std::string& greeting) {
    // The lengths include the quotes: 7 for the five characters of 3.4.8, 9 for the seven of
    // tapbody. Only the first match is replaced. If the shipped file no longer holds one of these
    // texts, find returns npos and replace throws, so the literals must follow that file.
    std::string text = shippedConfig();
    text.replace(text.find("\"3.4.8\""), 7, "\"" + version + "\"");
    text.replace(text.find("\"tapbody\""), 9, "\"" + greeting + "\"");
    return text;
}

// A client with its own update server and a file an earlier update left.
class UpdateGame {
public:
    // Platform, settings and server are all in place before a test calls boot(). The two written
    // files stand for an earlier update, and tests use them to see what a new one replaces or
    // leaves alone.
    explicit UpdateGame(engine::TargetPlatform platform = engine::buildTargetPlatform()) {
        game.options().platform = platform;
        game.options().settings.set(Settings::kNewClientUrl, kNewClientPage);
        server = game.addExtension<UpdateServer>();
        game.writeWritableFile("res/keep.txt", "kept");
        game.writeWritableFile("res/StageRes/Bag.UiJson", "updated earlier");
    }

    // Steps the game until done() holds. The limit is in real seconds, not game time, because the
    // answers come over the loopback connection. False means the time ran out, so callers wrap it
    // in ASSERT_TRUE.
    bool runUntil(const std::function<bool()>& done, double wallSeconds = 30) {
        return rktest::runUntil(
            done, [&] { rktest::stepAndWait(game); }, wallSeconds);
    }
    bool runToScene(const std::string& name) {
        return runUntil([&] { return game.sceneName() == name; });
    }

    // Null as soon as another scene is running, so polling code checks it before it trusts the
    // status.
    UpdateScene* scene() const { return dynamic_cast<UpdateScene*>(game.scene()); }
    // A missing text gives a marker instead of an empty string, because an empty status is a real
    // state that one test expects.
    std::string status() const {
        auto* text = dynamic_cast<engine::Text*>(game.find(UpdateScene::kStatus));
        return text ? text->getString() : std::string("(no status)");
    }
    std::string dialogText(const char* dialog) const {
        auto* text = dynamic_cast<engine::Text*>(game.find(std::string(dialog) + "/text"));
        return text ? text->getString() : std::string("(no dialog)");
    }
    // Reads through the game's own open store, so it shows what the running game sees.
    std::string storedVersion() const { return storage::keyValues().getString(UpdateScene::kVersionKey); }

    // The files below res/ and src/ of the writable folder; also fails on anything else left there.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const auto& top : fs::directory_iterator(game.writablePath())) {
            const std::string name = top.path().filename().string();
            // rfind with position 0 is a prefix test, so files whose names merely begin with
            // keyvalue.db are passed over too. They may change in any run and would spoil the
            // comparisons.
            if (name.rfind("keyvalue.db", 0) == 0) continue;
            // The expectation records a failure and carries on, so a forgotten download or
            // unpacking folder fails the test that called this while the map is still filled.
            EXPECT_TRUE(name == "res" || name == "src") << "left in the writable folder: " << name;
        }
        for (const auto& e : fs::recursive_directory_iterator(game.writablePath())) {
            // Keys are relative with forward slashes, so lookups such as res/keep.txt work on
            // every platform.
            const std::string rel = fs::relative(e.path(), game.writablePath()).generic_string();
            if (!e.is_regular_file() || rel.rfind("keyvalue.db", 0) == 0) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            // The full contents are kept, so comparing two of these maps reveals an added, a
            // missing and an altered file alike.
            out[rel] = s.str();
        }
        return out;
    }

    rktest::GameDriver game;
    UpdateServer* server;
};

// ---- Size threshold

TEST(UpdateSceneSize, LargeUpdatesAskFirstAndNameWholeMegabytes) {
    // The limit is 10 * 1048576 = 10485760 bytes: exactly that much is fetched without asking, one
    // byte more asks. The text shows whole megabytes, rounded down, so 10485761 still reads 10MB.
    struct Row {
        uint64_t bytes;
        engine::TargetPlatform platform;
        const char* dialog;  // nullptr: no question
    } rows[] = {
        {10485760, engine::TargetPlatform::Android, nullptr},
        {10485761, engine::TargetPlatform::Android, "有更新可下载(共计10MB)\n当前使用WIFI连接"},
        {15 * 1048576, engine::TargetPlatform::Android, "有更新可下载(共计15MB)\n当前使用WIFI连接"},
        {15 * 1048576, engine::TargetPlatform::Windows, "有更新可下载(共计15MB)\n当前无网络连接"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.bytes) +
                     (r.platform == engine::TargetPlatform::Windows ? " windows" : ""));
        UpdateGame u(r.platform);
        u.server->publishPackage(1, "3.4.9", {{"res/new.txt", "new"}});
        // The package holds only a few bytes, so it is the size announced by the server for this
        // client version that brings up the question.
        u.server->setUpdateSize("3.4.8", r.bytes);
        u.game.boot();
        u.game.device().setNetworkStatus(engine::NetworkStatus::Wifi);  // Windows never asks it
        if (!r.dialog) {
            bool asked = false;
            ASSERT_TRUE(u.runUntil([&] {
                // Once set, the flag stays set, so a dialog seen at any poll on the way to the
                // login scene is remembered after it has gone.
                asked = asked || u.game.find(UpdateScene::kAskDialog);
                return u.game.sceneName() == "LoginScene";
            }));
            EXPECT_FALSE(asked);
            // A missing file makes the lookup on the returned map give an empty string, which
            // fails the comparison instead of throwing.
            EXPECT_EQ(u.files()["res/new.txt"], "new");
            continue;
        }
        ASSERT_TRUE(u.runUntil([&] { return u.game.find(UpdateScene::kAskDialog) != nullptr; }));
        EXPECT_EQ(u.dialogText(UpdateScene::kAskDialog), r.dialog);
        u.game.advance(1);  // the player reads; nothing is fetched meanwhile
        // The version answer has arrived, since the question is up, but the package must not be
        // requested before the player agrees.
        EXPECT_EQ(u.server->requests(UpdateServer::packagePath(1)), 0);
        EXPECT_FALSE(u.game.find(UpdateScene::kLogo)->isVisible());
        EXPECT_EQ(u.status(), "");

        u.game.tap(std::string(UpdateScene::kAskDialog) + "/" + UpdateScene::kDownloadButton);
        ASSERT_TRUE(u.runToScene("LoginScene"));
        EXPECT_EQ(u.server->requests(UpdateServer::packagePath(1)), 1);
        EXPECT_EQ(u.files()["res/new.txt"], "new");
    }
}

// ---- The one error counter

TEST(UpdateSceneErrors, OneCounterForEveryKind) {
    // Each row mixes failing version requests with good or bad packages; the last two numbers are
    // the requests the server should have seen.
    struct Row {
        const char* what;
        int versionFailures;  // -1: every request
        bool goodPackage;
        const char* finalStatus;
        const char* finalScene;
        int versionRequests;
        int packageRequests;
    } rows[] = {
        // The 11th error, an unpack error, gives up the update and goes on.
        {"6 network, then 5 unpack", 6, false, "更新失败", "LoginScene", 11, 5},
        // The 11th network error stops and offers a retry.
        {"11 network", -1, true, "网络连接失败", "UpdateScene", 11, 0},
        {"10 network, then through", 10, true, "更新成功!!!", "LoginScene", 11, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        UpdateGame u;
        // A wrong signature makes the download itself succeed and the unpacking step fail, which
        // gives the second kind of error.
        u.server->publishPackage(1, "3.4.9", {{"res/new.txt", "new"}},
                                 r.goodPackage ? Fault::None : Fault::WrongSignature);
        u.server->setFault(UpdateServer::kVersionPath, UpdateServer::Fault::Status500, r.versionFailures);
        u.game.boot();
        std::string lastStatus;
        ASSERT_TRUE(u.runUntil([&] {
            // The status is copied only while the update scene exists; afterwards status() would
            // return its marker and hide the last real text.
            if (u.scene()) lastStatus = u.status();
            return lastStatus == r.finalStatus;
        }));
        // Three more seconds give the finished rows time to change scene, and show that the
        // stopped row neither moves on nor sends further requests.
        u.game.advance(3);
        EXPECT_EQ(u.game.sceneName(), r.finalScene);
        // Every error starts again from the version request. Row one therefore has 6 failed
        // version requests and 5 good ones, each of these followed by one refused package: 11 and
        // 5. Row three has 10 failures, then one good version request and one package.
        EXPECT_EQ(u.server->requests(UpdateServer::kVersionPath), r.versionRequests);
        EXPECT_EQ(u.server->requests(UpdateServer::packagePath(1)), r.packageRequests);
        // Only the third row installs anything: the first has a bad package, and the second,
        // marked -1, never gets past the version request.
        EXPECT_EQ(u.storedVersion(), r.goodPackage && r.versionFailures >= 0 ? "3.4.9" : "3.4.8");
    }
}

// ---- Refused packages

TEST(UpdateSceneRefusals, BadPackagesAreRefusedAndTheGameGoesOn) {
    // An empty folder outside the game's own, used as the target of the absolute entry; it must
    // still be empty after each row.
    rktest::TempDir outside{"rk-outside"};
    struct Row {
        const char* what;
        Fault fault;
        std::string entry;
    } rows[] = {
        {"tampered file", Fault::TamperedFile, ""},
        {"bad signature", Fault::WrongSignature, ""},
        {"parent step", Fault::ExtraEntry, "../rk-escape.txt"},
        {"absolute entry", Fault::ExtraEntry, outside.path() + "escape.txt"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        UpdateGame u;
        // The package would change the version, the greeting and an existing file, so even a
        // partly applied update shows in the files, the loaded configuration or the stored
        // version.
        u.server->publishPackage(
            1, "3.4.9", {{"res/config.json", updatedConfig("3.4.9", "tapface")}, {"res/keep.txt", "new"}},
            r.fault, r.entry);
        // Taken before boot, so it holds just the two files written by UpdateGame.
        const auto before = u.files();
        u.game.boot();
        ASSERT_TRUE(u.runToScene("LoginScene"));
        // A refused package is fetched again each time, and the 11th refusal gives up the update
        // and lets the game go on with its old files.
        EXPECT_EQ(u.server->requests(UpdateServer::packagePath(1)), 11);
        EXPECT_EQ(u.files(), before);
        // If the writable path ends in a separator, the first parent_path removes only that and
        // the second goes up to the folder where the parent step would have landed.
        EXPECT_FALSE(
            fs::exists(fs::path(u.game.writablePath()).parent_path().parent_path() / "rk-escape.txt"));
        EXPECT_TRUE(fs::is_empty(outside.path()));
        EXPECT_EQ(config().version, "3.4.8");
        EXPECT_EQ(u.storedVersion(), "3.4.8");
    }
}

// A cut body is a network error: after the 11th the player is offered a retry, which counts from 0 again.
TEST(UpdateSceneRefusals, CutBodiesEndInARetryThatStartsTheCountAgain) {
    UpdateGame u;
    u.server->publishPackage(1, "3.4.9", {{"res/keep.txt", std::string(200000, 'n')}});
    u.server->setFault(UpdateServer::packagePath(1), UpdateServer::Fault::CutBody);
    const auto before = u.files();
    u.game.boot();
    ASSERT_TRUE(u.runUntil([&] { return u.game.find(UpdateScene::kRetryDialog) != nullptr; }));
    EXPECT_EQ(u.status(), "网络连接失败");
    // The scene can be used without a null check here: the retry dialog that ended the wait
    // belongs to it.
    EXPECT_EQ(u.scene()->getErrorCount(), 11);
    EXPECT_EQ(u.files(), before);
    u.game.advance(5);
    EXPECT_EQ(u.game.sceneName(), "UpdateScene");
    // Five seconds without a twelfth request show that the dialog really halts the update.
    EXPECT_EQ(u.server->requests(UpdateServer::packagePath(1)), 11) << "stopped until the player asks";

    // Replaces the endless fault with three cut bodies, after which the package arrives whole.
    u.server->setFault(UpdateServer::packagePath(1), UpdateServer::Fault::CutBody, 3);
    u.game.tap(std::string(UpdateScene::kRetryDialog) + "/" + UpdateScene::kRetryButton);
    EXPECT_EQ(u.game.find(UpdateScene::kRetryDialog), nullptr);
    ASSERT_TRUE(u.runToScene("LoginScene"));
    // 11 requests before the retry, then 3 cut and 1 good: 15. With the old count kept, the first
    // new cut would have been the 12th error and brought the dialog back.
    EXPECT_EQ(u.server->requests(UpdateServer::packagePath(1)), 15);
    EXPECT_EQ(u.files()["res/keep.txt"], std::string(200000, 'n'));
    EXPECT_EQ(u.storedVersion(), "3.4.9");
}

// ---- Runners

TEST(UpdateSceneRunners, EachPackageIsRunByTheNextFigure) {
    UpdateGame u;
    u.server->publishPackage(1, "3.4.9", {{"res/a.bin", std::string(40000, 'a')}});
    u.server->publishPackage(2, "3.5.0", {{"res/b.bin", std::string(40000, 'b')}});
    // Slow bodies stretch each download over many frames, so the polling below gets to see the
    // runner and the progress text.
    u.server->setFault(UpdateServer::packagePath(1), UpdateServer::Fault::SlowBody);
    u.server->setFault(UpdateServer::packagePath(2), UpdateServer::Fault::SlowBody);
    u.server->setSlowBody(5, 30);
    u.game.boot();
    std::map<std::string, std::set<std::string>> shown;  // status -> runners visible with it
    ASSERT_TRUE(u.runUntil([&] {
        // Ends the wait if the scene has changed, since neither the status nor the runners could
        // be found any more.
        if (!u.scene()) return true;
        const std::string s = u.status();
        if (s.rfind("正在下载更新包", 0) == 0) {
            // The names add up over all polls with the same text, so a set of one name at the end
            // means no second runner was seen beside it.
            for (int i = 0; i < 3; ++i)
                if (u.game.find(UpdateScene::runnerName(i))->isVisible())
                    shown[s].insert(UpdateScene::runnerName(i));
        }
        return s == "更新成功!!!";
    }));
    std::set<std::string> first, second;
    for (const auto& [s, runners] : shown) {
        // The space after the 1 is part of the prefix, so a package number that only begins with 1
        // would not match. All other download texts go to the second set.
        auto& into = s.rfind("正在下载更新包1 ", 0) == 0 ? first : second;
        into.insert(runners.begin(), runners.end());
    }
    EXPECT_EQ(first, std::set<std::string>{"runner_20400"});
    EXPECT_EQ(second, std::set<std::string>{"runner_21100"});
    // The text at 0% must have been seen for both packages, so progress starts afresh with the
    // second one.
    EXPECT_TRUE(shown.count("正在下载更新包1 (0% ...)"));
    EXPECT_TRUE(shown.count("正在下载更新包2 (0% ...)"));
    // On success the runners are hidden but still in the scene, which is why they can be looked up
    // and examined below.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(u.game.find(UpdateScene::runnerName(i))->isVisible());
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(u.game.find(UpdateScene::kBar))->getPercent(), 100);

    // Each figure is its skeleton, looping "run" at a fifth of its size.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(UpdateScene::kRunnerFigures[i]);
        auto* runner = dynamic_cast<engine::SkeletonNode*>(u.game.find(UpdateScene::runnerName(i)));
        ASSERT_NE(runner, nullptr);
        EXPECT_TRUE(runner->hasData());
        EXPECT_EQ(runner->getDataFile(), std::string("update/") + UpdateScene::kRunnerFigures[i] + ".json");
        EXPECT_NE(runner->getAtlas(), nullptr);
        EXPECT_FLOAT_EQ(runner->getScale(), 0.2f);
        const std::optional<engine::SkeletonTrackState> track = runner->getTrackState(0);
        ASSERT_TRUE(track);
        EXPECT_EQ(track->animation, "run");
        EXPECT_TRUE(track->known && track->loop);
        // Completed loops are counted for all three figures, including the one that no package
        // used, so each animation runs even while its figure is hidden.
        EXPECT_GT(track->completions, 0) << "it has been running";
    }
}

// ---- Configuration and stored version

TEST(UpdateSceneVersion, UpdatedConfigurationRulesTheLoginSceneAndTheCodeFollowsOnlySuccess) {
    UpdateGame u;
    u.server->publishPackage(1, "3.4.9", {{"res/config.json", updatedConfig("3.4.9", "tapface")}});
    u.game.boot();
    // Right after boot the shipped greeting still applies, so the later change can only come from
    // the package.
    EXPECT_EQ(config().sayHello, "tapbody");
    bool codeMovedEarly = false;
    ASSERT_TRUE(u.runUntil([&] {
        // Looks for a stored version that changes before the success text appears. The scene check
        // is needed because in the login scene the status is only the marker, which would set the
        // flag wrongly.
        if (u.scene() && u.status() != "更新成功!!!" && u.storedVersion() != "3.4.8") codeMovedEarly = true;
        return u.game.sceneName() == "LoginScene";
    }));
    EXPECT_FALSE(codeMovedEarly);
    EXPECT_EQ(config().version, "3.4.9");
    EXPECT_EQ(config().sayHello, "tapface");
    EXPECT_EQ(u.storedVersion(), "3.4.9");
    // The package does not contain this file, so an update must leave it as it was.
    EXPECT_EQ(u.files()["res/keep.txt"], "kept");
}

// The stored code is brought in line with the configuration before anything is checked:
// a stale "1.0.0" would otherwise look like a client below the minimum.
TEST(UpdateSceneVersion, StoredCodeFollowsTheConfigurationAtLaunch) {
    // An empty stored version and an outdated one must both be overwritten.
    for (const char* stored : {"", "1.0.0"}) {
        SCOPED_TRACE(stored);
        UpdateGame u;
        {
            // The inner block closes this store before boot, when the game opens its own on the
            // same folder.
            engine::KeyValueStore kv(u.game.writablePath());
            kv.setString(UpdateScene::kVersionKey, stored);
        }
        // The minimum lies between the stale 1.0.0 and the shipped 3.4.8, so only a client still
        // judged by the stored value would be sent to the new-client dialog.
        u.server->setMinClient("3.0");
        u.server->publishPackage(1, "3.4.8", {{"res/old.txt", "installed"}});
        u.game.boot();
        // Checked straight after boot, with no waiting for the server, so the correction cannot
        // depend on an answer.
        EXPECT_EQ(u.storedVersion(), "3.4.8");
        std::string lastStatus;
        ASSERT_TRUE(u.runUntil([&] {
            if (u.scene()) lastStatus = u.status();
            return u.game.sceneName() == "LoginScene";
        }));
        EXPECT_EQ(lastStatus, "游戏已是最新版本");
    }
}

// ---- New client

TEST(UpdateSceneNewClient, OffersTheDownloadPageAndStays) {
    UpdateGame u;
    // The shipped 3.4.8 is below 3.5, so a package cannot help and the player is sent to the
    // download page.
    u.server->setMinClient("3.5");
    u.game.boot();
    ASSERT_TRUE(u.runUntil([&] { return u.game.find(UpdateScene::kNewClientDialog) != nullptr; }));
    EXPECT_EQ(u.status(), "有新客户端可下载");
    EXPECT_EQ(u.dialogText(UpdateScene::kNewClientDialog), "有新客户端可用，是否前往下载？");
    const std::string button =
        std::string(UpdateScene::kNewClientDialog) + "/" + UpdateScene::kDownloadButton;
    u.game.tap(button);
    u.game.tap(button);  // dimmed: acts once
    EXPECT_EQ(u.game.device().getOpenedURLs(), std::vector<std::string>{kNewClientPage});
    u.game.advance(5);
    EXPECT_EQ(u.game.sceneName(), "UpdateScene");
    EXPECT_NE(u.game.find(UpdateScene::kNewClientDialog), nullptr);
    // A single version request after five more seconds: the scene waits at the dialog and does not
    // ask the server again.
    EXPECT_EQ(u.server->requests(UpdateServer::kVersionPath), 1);
}

}  // namespace
