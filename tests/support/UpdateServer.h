#pragma once
// A hot-update server for tests: cpp-httplib on a free loopback port, in a
// thread of its own, serving the version file, the update-size table and the
// numbered packages at the paths res/config.json names, with fault controls.
// Each server makes its own Ed25519 key pair when it starts.
//
//   rktest::GameDriver game;
//   auto* updates = game.addExtension<rktest::UpdateServer>();  // settings name it at boot
//   updates->publishPackage(1, "3.4.9", {{"res/config.json", ...}});
//   updates->setUpdateSize("3.4.8", 1234);
//   updates->setFault(UpdateServer::kVersionPath, UpdateServer::Fault::Status500, 6);
//   game.boot();
//   rktest::runUntil([&] { return game.sceneName() == "LoginScene"; }, [&] { rktest::stepAndWait(game); });
//
// Also usable on its own (engine tests): url() + a path.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pack/PackageWriter.h"
#include "support/GameDriver.h"

namespace httplib {
class Server;
}

namespace rktest {

class UpdateServer : public DriverExtension {
public:
    static constexpr const char* kVersionPath = "/rk_game_update/version.htm";
    static constexpr const char* kSizeTablePath = "/rk_game_update/updateinfo.json";
    static constexpr const char* kPackagePrefix =
        "/rk_game_update/android_zembra_up/android_zembra_update_package-";
    static std::string packagePath(int number) { return kPackagePrefix + std::to_string(number) + ".zip"; }

    UpdateServer();
    ~UpdateServer() override;

    std::string url() const;  // "http://127.0.0.1:<port>"
    int port() const { return port_; }
    const std::string& publicKey() const { return keys_.publicKey; }
    const std::string& privateKey() const { return keys_.privatePem; }

    // ---- Content by path (anything; the update's documents below are kept the same way).
    void setContent(const std::string& path, std::string bytes);
    void removeContent(const std::string& path);

    // ---- The update. The version file lists every published package, by number.
    enum class PackageFault {
        None,
        TamperedFile,    // the first file's bytes differ from what the manifest signed (same size)
        WrongSignature,  // the manifest is signed by another key
        ExtraEntry,      // a signed entry named `faultPath` ("../x", "/abs/x", ...) besides the files
        SymlinkEntry,    // a signed entry `faultPath` stored as a link to /etc/passwd
        Oversize,        // a signed entry `faultPath` of oversizeBytes() bytes
        Unlisted,        // an entry `faultPath` that the manifest does not name
    };
    void publishPackage(int number, const std::string& version, const std::vector<rkpack::PackageFile>& files,
                        PackageFault fault = PackageFault::None, const std::string& faultPath = {});
    void setPackageBytes(int number, const std::string& version, std::string zip);  // any bytes as package n
    void setMinClient(const std::string& version);
    void setUpdateSize(const std::string& clientVersion, uint64_t bytes);  // a member of the size table
    void setOversizeBytes(size_t bytes) { oversize_ = bytes; }
    size_t oversizeBytes() const { return oversize_; }

    // ---- Faults by path, for the next `times` requests (-1: all of them).
    enum class Fault {
        Status404,
        Status500,
        CutBody,   // the full length announced, half the body sent, the connection closed
        SlowBody,  // the body in slowChunks() pieces, slowDelayMs() apart
    };
    void setFault(const std::string& path, Fault fault, int times = -1);
    void clearFaults();
    void setSlowBody(int chunks, int delayMs);
    int slowChunks() const { return slowChunks_; }
    int slowDelayMs() const { return slowDelayMs_; }
    int requests(const std::string& path) const;  // answered so far

    // ---- DriverExtension: hands the client this server and its public key.
    void beforeBoot(Settings& settings) override;

private:
    struct FaultRule {
        Fault fault;
        int times;
    };
    void handle(const std::string& path, void* response);  // on a server thread
    void rebuildVersionFile();                             // with mutex_ held

    rkpack::KeyPair keys_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const std::string>> content_;
    std::map<std::string, FaultRule> faults_;
    std::map<std::string, int> requests_;
    std::map<int, std::string> packageVersions_;
    std::string minClient_;
    std::map<std::string, uint64_t> sizes_;
    size_t oversize_ = 2 << 20;
    int slowChunks_ = 4;
    int slowDelayMs_ = 20;
};

// Runs `step` until `done` holds or `wallSeconds` of wall time have passed; whether it holds.
bool runUntil(const std::function<bool()>& done, const std::function<void()>& step, double wallSeconds = 30);

// One frame of the driver, then a short wait so that the server's threads get to answer.
void stepAndWait(GameDriver& game);

}  // namespace rktest
