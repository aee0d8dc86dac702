// The asset manager against the loopback update server: what the check
// answers, an update of two packages, and every way a package is refused
// with the storage folder left exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/storage/KeyValueStore.h"
#include "engine/update/AssetsManager.h"
#include "support/TempDir.h"
#include "support/UpdateServer.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetsManager;
using engine::UpdateErrorCode;
using rktest::UpdateServer;
using Fault = UpdateServer::PackageFault;

constexpr const char* kVersionKey = "current-version-code";

// Every regular file below a folder, by relative path, with its bytes.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        // Folders are left out, so an empty folder or one standing in a file's place does not show
        // in a comparison; tests look for those with fs::exists or fs::is_directory.
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        files[fs::relative(e.path(), folder).generic_string()] = s.str();
    }
    return files;
}

// Gives each test a local server, a storage folder with version 3.4.8 installed, and callbacks
// that write into errors_, progress_ and successes_. A test publishes packages, builds a manager,
// runs it with runToEnd() and compares the folder with before_.
class AssetsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_.setString(kVersionKey, "3.4.8");
        storage_.write("res/config.json", "old config");
        storage_.write("res/keep.txt", "kept");
        before_ = snapshot(storage_.path());
    }

    // A manager as the game sets one up; `versionUrl` empty for "no update server".
    std::unique_ptr<AssetsManager> makeManager(std::optional<std::string> versionUrl = std::nullopt) {
        // The version address comes from versionUrl when that holds a value, otherwise from the
        // test server. The settings are made before the manager is returned, so a test can start
        // it at once or replace one of them first.
        auto am = std::make_unique<AssetsManager>(
            server_.url() + UpdateServer::kPackagePrefix,
            versionUrl.value_or(server_.url() + UpdateServer::kVersionPath), storage_.path());
        am->setPublicKey(server_.publicKey());
        am->setVersionStore(&store_, kVersionKey);
        am->setAllowedRoots({"res", "src"});
        am->setLimits(limits_);
        // The callbacks refer to this fixture, which outlives the manager because the tests hold
        // that in a local variable. The progress callback uses the raw pointer because the
        // unique_ptr is moved out on return, while the object stays where it is.
        am->setCallbacks(
            [this](UpdateErrorCode code, const std::string& detail) {
                errors_.push_back(code);
                lastDetail_ = detail;
            },
            [this, raw = am.get()](int percent) {
                progress_.emplace_back(raw->getCurrentPackageNumber(), percent);
            },
            [this] { ++successes_; });
        return am;
    }

    // Runs the manager until the update (or check) has ended.
    void runToEnd(AssetsManager& am, const bool* answered = nullptr) {
        // An event alone is not the end: isUpdating() has to be false as well. A check waits for
        // its answer flag, because a newer version is found without any error or success; an
        // update waits for the first error or success.
        const bool ended = rktest::runUntil(
            [&] { return (answered ? *answered : (!errors_.empty() || successes_ > 0)) && !am.isUpdating(); },
            [&] {
                am.poll();
                am.waitForActivity(10);
            });
        ASSERT_TRUE(ended) << "the update never ended";
    }

    // For updates that must fail: runs one and gives back its error code, after checking that
    // there was exactly one error and no success. errors_ has to be empty before the call, which
    // is why the loop over refused packages clears it.
    UpdateErrorCode updateOnce() {
        auto am = makeManager();
        am->update();
        runToEnd(*am);
        EXPECT_EQ(successes_, 0);
        EXPECT_EQ(errors_.size(), 1u);
        return errors_.empty() ? UpdateErrorCode::CreateFile : errors_.back();
    }

    // A refused update has to leave the files with their bytes, no staging folder and the stored
    // version 3.4.8. Had the version moved on, the next check would take the refused packages for
    // installed.
    void expectStorageAsBefore() {
        EXPECT_EQ(snapshot(storage_.path()), before_);
        EXPECT_FALSE(fs::exists(storage_.path() + AssetsManager::kStagingFolder));
        EXPECT_EQ(store_.getString(kVersionKey), "3.4.8");
    }

    UpdateServer server_;
    rktest::TempDir storage_{"rk-storage"};
    rktest::TempDir storeDir_{"rk-kv"};
    // Declared after storeDir_ because members are built in that order and this one needs the
    // folder's path. The store has a folder of its own, so its files stay out of the snapshots of
    // storage_.
    engine::KeyValueStore store_{storeDir_.path()};
    engine::ZipLimits limits_;
    std::map<std::string, std::string> before_;
    std::vector<UpdateErrorCode> errors_;
    std::vector<std::pair<int, int>> progress_;  // package number, percent
    std::string lastDetail_;
    int successes_ = 0;
};

TEST_F(AssetsManagerTest, CheckAnswersAndReasons) {
    // The rows run in order against one server and build on each other: the newer package from the
    // third row is still published when the minimum client rises to 3.5, which is above 3.4.8. The
    // fault of the fifth row is cleared by the sixth.
    struct Row {
        const char* what;
        std::function<void()> serve;
        bool noServer;
        bool newer;
        std::optional<UpdateErrorCode> reason;
    } rows[] = {
        {"nothing published", [] {}, false, false, UpdateErrorCode::NoNewVersion},
        {"only older packages",
         [&] {
             server_.publishPackage(1, "3.4.8", {{"res/a.txt", "a"}});
         },
         false, false, UpdateErrorCode::NoNewVersion},
        {"a newer package",
         [&] {
             server_.publishPackage(2, "3.4.9", {{"res/a.txt", "a"}});
         },
         false, true, std::nullopt},
        {"below the minimum client", [&] { server_.setMinClient("3.5"); }, false, false,
         UpdateErrorCode::NewClient},
        {"version file fails",
         [&] { server_.setFault(UpdateServer::kVersionPath, UpdateServer::Fault::Status500); }, false, false,
         UpdateErrorCode::Network},
        {"version file is not one",
         [&] {
             server_.clearFaults();
             server_.setContent(UpdateServer::kVersionPath, "<html>");
         },
         false, false, UpdateErrorCode::Uncompress},
        {"no update server", [] {}, true, false, UpdateErrorCode::NoNewVersion},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        r.serve();
        errors_.clear();
        auto am = makeManager(r.noServer ? std::optional<std::string>("") : std::nullopt);
        std::optional<bool> answer;
        bool answered = false;
        am->checkUpdate([&](bool newer) {
            answer = newer;
            answered = true;
        });
        runToEnd(*am, &answered);
        // Compares an optional with a bool, so a missing answer fails even where false is
        // expected.
        EXPECT_EQ(answer, r.newer);
        if (r.reason) {
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_EQ(errors_[0], *r.reason);
        } else {
            EXPECT_TRUE(errors_.empty());
        }
    }
    EXPECT_EQ(snapshot(storage_.path()), before_) << "a check writes nothing";
}

TEST_F(AssetsManagerTest, TwoPackagesLandTogether) {
    server_.publishPackage(1, "3.4.8", {{"res/old.txt", "already installed"}});
    server_.publishPackage(2, "3.4.9", {{"res/config.json", "config 2"}, {"res/a.txt", "a from 2"}});
    server_.publishPackage(3, "3.5.0", {{"res/a.txt", "a from 3"}, {"src/deep/b.txt", "b"}});
    auto am = makeManager();
    am->update();
    runToEnd(*am);

    ASSERT_EQ(successes_, 1) << "errors: " << errors_.size();
    // Starts from the installed files, so res/keep.txt has to survive although no package names
    // it.
    auto expected = before_;
    expected["res/config.json"] = "config 2";
    expected["res/a.txt"] = "a from 3";  // the later package wins
    expected["src/deep/b.txt"] = "b";
    EXPECT_EQ(snapshot(storage_.path()), expected);
    EXPECT_FALSE(fs::exists(storage_.path() + AssetsManager::kStagingFolder));
    EXPECT_EQ(store_.getString(kVersionKey), "3.5.0");
    EXPECT_EQ(server_.requests(UpdateServer::packagePath(1)), 0) << "package 1 is already installed";

    // Each package starts at 0 and ends at 100, in order; the numbers are the packages'.
    ASSERT_FALSE(progress_.empty());
    EXPECT_EQ(progress_.front(), std::make_pair(2, 0));
    EXPECT_EQ(progress_.back(), std::make_pair(3, 100));
    EXPECT_NE(std::find(progress_.begin(), progress_.end(), std::make_pair(2, 100)), progress_.end());
    EXPECT_NE(std::find(progress_.begin(), progress_.end(), std::make_pair(3, 0)), progress_.end());
    // Within one package the percent has to rise strictly, so a repeated value fails too; a change
    // of package starts the count again and is not compared.
    for (size_t i = 1; i < progress_.size(); ++i) {
        if (progress_[i].first == progress_[i - 1].first) {
            EXPECT_GT(progress_[i].second, progress_[i - 1].second);
        }
    }
}

TEST_F(AssetsManagerTest, RefusedPackagesLeaveTheStorageFolderAsItWas) {
    rktest::TempDir outside{"rk-outside"};
    // The path ends in a slash, so its first parent_path() is the folder itself: /tmp/x/ gives x
    // and the name rk-escape-x. One step up from the storage folder would then put the entry at
    // escaped.
    const std::string escapeName = "rk-escape-" + fs::path(storage_.path()).parent_path().filename().string();
    const std::string escaped = fs::path(storage_.path()).parent_path().parent_path() / escapeName;
    // 1 << 20 is 1048576 bytes, and the oversize entry is one byte larger, just past the limit.
    // limits_ is set before updateOnce(), which hands it to a new manager.
    limits_.maxEntryBytes = 1 << 20;
    server_.setOversizeBytes((1 << 20) + 1);
    struct Row {
        const char* what;
        Fault fault;
        std::string path;
        UpdateErrorCode code;
    } rows[] = {
        {"tampered file", Fault::TamperedFile, "", UpdateErrorCode::Uncompress},
        {"wrong signature", Fault::WrongSignature, "", UpdateErrorCode::Uncompress},
        {"parent step", Fault::ExtraEntry, "../" + escapeName, UpdateErrorCode::Uncompress},
        {"absolute entry", Fault::ExtraEntry, outside.path() + "escaped.txt", UpdateErrorCode::Uncompress},
        {"link entry", Fault::SymlinkEntry, "res/link", UpdateErrorCode::Uncompress},
        {"oversize entry", Fault::Oversize, "res/big.bin", UpdateErrorCode::Uncompress},
        {"entry the manifest does not name", Fault::Unlisted, "res/extra.txt", UpdateErrorCode::Uncompress},
        {"outside the resource folders", Fault::ExtraEntry, "settings.local.json",
         UpdateErrorCode::Uncompress},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        errors_.clear();
        // Each bad package also carries two good files, so the comparison shows that those stay
        // out as well.
        server_.publishPackage(1, "3.4.9", {{"res/config.json", "new config"}, {"res/new.txt", "new"}},
                               r.fault, r.path);
        EXPECT_EQ(updateOnce(), r.code);
        expectStorageAsBefore();
        EXPECT_FALSE(fs::exists(escaped));
        EXPECT_TRUE(fs::is_empty(outside.path()));
    }
}

TEST_F(AssetsManagerTest, PackagesThatAreNotWhatTheVersionFileSaysAreRefused) {
    server_.publishPackage(1, "3.4.9", {{"res/a.txt", "a"}});
    // Package 1's bytes offered as package 2: a signed package replayed under another number.
    std::string error;
    // Signed with the server's own key, so the signature itself holds; what is wrong is that a
    // package built as number 1 is offered as number 2.
    auto replay = rkpack::buildPackage(1, "3.4.9", {{"res/a.txt", "a"}}, server_.privateKey(), error);
    ASSERT_TRUE(replay) << error;
    server_.setPackageBytes(2, "3.5.0", *replay);
    EXPECT_EQ(updateOnce(), UpdateErrorCode::Uncompress);
    expectStorageAsBefore();
}

TEST_F(AssetsManagerTest, NoPublicKeyRefusesEveryPackage) {
    server_.publishPackage(1, "3.4.9", {{"res/a.txt", "a"}});
    auto am = makeManager();
    am->setPublicKey("");
    am->update();
    runToEnd(*am);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], UpdateErrorCode::Uncompress);
    expectStorageAsBefore();
}

TEST_F(AssetsManagerTest, ABadSecondPackageKeepsTheFirstOutToo) {
    server_.publishPackage(1, "3.4.9", {{"res/config.json", "config 1"}});
    // Package 1 is good and comes first, yet nothing of it may land and the version may not stop
    // at 3.4.9: packages are put in place together or not at all.
    server_.publishPackage(2, "3.5.0", {{"res/b.txt", "b"}}, Fault::TamperedFile);
    EXPECT_EQ(updateOnce(), UpdateErrorCode::Uncompress);
    expectStorageAsBefore();
}

TEST_F(AssetsManagerTest, CutPackageIsANetworkErrorAndLeavesNothing) {
    server_.publishPackage(1, "3.4.9", {{"res/config.json", std::string(100000, 'c')}});
    server_.setFault(UpdateServer::packagePath(1), UpdateServer::Fault::CutBody);
    // Reported as Network rather than Uncompress, since the transfer broke off before there was a
    // whole package to check.
    EXPECT_EQ(updateOnce(), UpdateErrorCode::Network);
    expectStorageAsBefore();
}

// A file that cannot move into place rolls back those already moved.
TEST_F(AssetsManagerTest, FailedCommitPutsThePreviousFilesBack) {
    fs::create_directories(storage_.path() + "res/zz.txt");  // a folder where a file must go
    before_ = snapshot(storage_.path());
    // config.json and keep.txt can move into place, but zz.txt meets the folder of that name, so
    // the commit fails and both have to come back with their former bytes.
    server_.publishPackage(
        1, "3.4.9", {{"res/config.json", "new config"}, {"res/keep.txt", "replaced"}, {"res/zz.txt", "z"}});
    EXPECT_EQ(updateOnce(), UpdateErrorCode::CreateFile);
    EXPECT_NE(lastDetail_.find("zz.txt"), std::string::npos) << lastDetail_;
    expectStorageAsBefore();
    EXPECT_TRUE(fs::is_directory(storage_.path() + "res/zz.txt"));
}

// The process stopped after res/config.json had moved into place but before res/keep.txt did.
TEST_F(AssetsManagerTest, AnInterruptedCommitIsFinishedByTheNextCheck) {
    const std::string staging = storage_.path() + AssetsManager::kStagingFolder + "/";
    // config.json is already the new one, keep.txt still waits in the staging folder, and
    // commit.json names both with their version. The store still says 3.4.8, as the version had
    // not been recorded when the process stopped.
    storage_.write("res/config.json", "new config");
    storage_.write(std::string(AssetsManager::kStagingFolder) + "/files/res/keep.txt", "new keep");
    storage_.write(std::string(AssetsManager::kStagingFolder) + "/commit.json",
                   R"({"version": "3.4.9", "files": ["res/config.json", "res/keep.txt"]})");
    server_.publishPackage(1, "3.4.9", {{"res/config.json", "new config"}, {"res/keep.txt", "new keep"}});
    auto am = makeManager();
    bool answered = false;
    am->checkUpdate([&](bool) { answered = true; });
    runToEnd(*am, &answered);
    ASSERT_EQ(errors_.size(), 1u);
    // The commit is finished before the versions are compared: once 3.4.9 is recorded, the
    // server's 3.4.9 is no longer newer. The other way round, the check would announce an update.
    EXPECT_EQ(errors_[0], UpdateErrorCode::NoNewVersion);
    EXPECT_EQ(store_.getString(kVersionKey), "3.4.9");
    auto files = snapshot(storage_.path());
    EXPECT_EQ(files["res/config.json"], "new config");
    EXPECT_EQ(files["res/keep.txt"], "new keep");
    EXPECT_FALSE(fs::exists(staging));
}

// Without the list of files no file had moved yet: the staging folder is dropped, the files stay.
TEST_F(AssetsManagerTest, AStaleStagingFolderIsDropped) {
    storage_.write(std::string(AssetsManager::kStagingFolder) + "/files/res/keep.txt", "unfinished");
    auto am = makeManager();
    bool answered = false;
    am->checkUpdate([&](bool) { answered = true; });
    runToEnd(*am, &answered);
    // before_ dates from SetUp, before the stray file was written, so a match means that
    // res/keep.txt still reads "kept".
    expectStorageAsBefore();
}

TEST_F(AssetsManagerTest, UpdateStartedAgainMidwayEndsOnce) {
    server_.publishPackage(1, "3.4.9", {{"res/a.txt", std::string(50000, 'a')}});
    // Slows the download so that progress arrives while the update is still running, which lets
    // update() be called in the middle.
    server_.setFault(UpdateServer::packagePath(1), UpdateServer::Fault::SlowBody, 1);
    server_.setSlowBody(5, 30);
    auto am = makeManager();
    am->update();
    ASSERT_TRUE(rktest::runUntil([&] { return !progress_.empty(); },
                                 [&] {
                                     am->poll();
                                     am->waitForActivity(10);
                                 }));
    am->update();  // starts again from the version file
    runToEnd(*am);
    EXPECT_EQ(successes_, 1);
    // The run that was given up reports neither success nor error; the one success belongs to the
    // second run.
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(snapshot(storage_.path())["res/a.txt"], std::string(50000, 'a'));
    EXPECT_EQ(server_.requests(UpdateServer::kVersionPath), 2);
}

}  // namespace
