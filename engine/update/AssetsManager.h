#pragma once
// The hot-update asset manager: asks the update server for its version file,
// downloads the numbered packages a client still needs, checks each one, and
// puts their files into the storage folder, whose search paths come before
// the packaged ones. Formats: docs/update.md.
//
// Nothing unverified is used. A package is taken only when its manifest is
// signed by the holder of the public key (Ed25519), its entries are exactly
// the manifest's files, each file has the manifest's size and SHA-256, and no
// entry is unsafe (engine/archive/ZipReader). Every package of an update is
// unpacked into a staging folder below the storage folder first; the files
// move into place only when all of them checked out, and a failure while they
// move puts the previous files back. After a failed update the storage folder
// holds exactly what it held before (the staging folder is removed).
//
// The installed version lives in a key-value store under a key the caller
// names; it is set to the last package's version only after every file is in
// place. Versions compare as in compareVersions. Should the process stop while
// the checked files move into place, the next check or update finishes the
// moves first (the list of files is written before the first one moves).
//
// Non-blocking: the owner calls poll() once a frame; every callback runs
// inside poll(). Destroying the manager cancels whatever runs, silently.
// Unpacking runs inside the poll that finished the download.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/archive/ZipReader.h"
#include "engine/net/HttpClient.h"
#include "engine/update/UpdateFormats.h"

namespace engine {

class KeyValueStore;

enum class UpdateErrorCode {
    CreateFile = 0,    // a file or folder in the storage folder could not be written
    Network = 1,       // the version file or a package could not be fetched
    NoNewVersion = 2,  // nothing newer than the installed version
    Uncompress = 3,    // a package or the version file is bad: refused, nothing used
    NewClient = 4,     // the installed version is below the server's minimum: only a new client will do
};

const char* updateErrorName(UpdateErrorCode code);

class AssetsManager {
public:
    static constexpr const char* kStagingFolder = ".update-staging";  // below the storage folder
    static constexpr uint64_t kMaxTextBytes = 1 << 20;                // version file and fetched texts

    using ErrorCallback = std::function<void(UpdateErrorCode code, const std::string& detail)>;
    using ProgressCallback = std::function<void(int percent)>;  // of the current package, 0..100
    using SuccessCallback = std::function<void()>;
    using CheckCallback = std::function<void(bool newer)>;
    using TextCallback = std::function<void(bool ok, const std::string& text)>;

    // `packageUrl`: the prefix; package n is at packageUrl + n + ".zip". An empty
    // version file location means no update server: every check answers NoNewVersion.
    AssetsManager(std::string packageUrl, std::string versionFileUrl, std::string storagePath);
    ~AssetsManager();
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;

    // ---- Set-up, before the first check.
    void setConnectionTimeout(double seconds) { connectTimeout_ = seconds; }
    // Base64 of the raw 32-byte Ed25519 key. Without a valid one every package is refused (Uncompress).
    void setPublicKey(const std::string& base64);
    void setLimits(const ZipLimits& limits) { limits_ = limits; }
    // First path components a package may write below (e.g. "res", "src"); empty: any.
    void setAllowedRoots(std::vector<std::string> roots) { allowedRoots_ = std::move(roots); }
    // Where the installed version is kept. Without a store the installed version is "0" and nothing is kept.
    void setVersionStore(KeyValueStore* store, std::string key);
    void setCallbacks(ErrorCallback error, ProgressCallback progress, SuccessCallback success);

    // ---- Operations.
    // Fetches the version file: `answer(true)` when newer packages exist; otherwise
    // the error callback gives the reason (NoNewVersion, Network, NewClient,
    // Uncompress for a bad version file) and then `answer(false)`.
    void checkUpdate(CheckCallback answer);
    // Fetches a text (at most kMaxTextBytes); ok false on any failure (logged).
    void fetchText(const std::string& url, TextCallback done);
    // Starts the update, or starts it again from the version file when one runs.
    // Ends in the success callback or in one error callback.
    void update();
    void poll();
    void waitForActivity(int milliseconds) { http_.waitForActivity(milliseconds); }  // tools and tests

    // ---- State.
    bool isUpdating() const { return updating_; }
    // The number of the package being downloaded (0 before the first).
    int getCurrentPackageNumber() const { return currentNumber_; }
    std::string getInstalledVersion() const;
    const std::string& getStoragePath() const { return storagePath_; }

private:
    using VersionHandler = std::function<void(const VersionFile&)>;
    using FailureHandler = std::function<void(UpdateErrorCode code, const std::string& detail)>;
    // Fetches and parses the version file into `slot`; exactly one of the handlers runs, in a later poll.
    void requestVersionFile(HttpRequestId& slot, VersionHandler next, FailureHandler failed);
    bool decide(const VersionFile& file, std::vector<UpdatePackageInfo>& needed,
                UpdateErrorCode& reason) const;
    void downloadNext();
    void onDownloaded(const HttpResponse& response);
    bool stagePackage(const UpdatePackageInfo& info, const std::string& zipPath, UpdateErrorCode& code,
                      std::string& detail);
    bool commit(const std::string& version, std::string& detail);
    // Finishes a commit that a stopped process left half done, or drops a stale staging folder.
    void finishInterruptedCommit();
    void recordVersion(const std::string& version);
    void reportProgress(int percent);
    void report(UpdateErrorCode code, const std::string& detail);  // the error callback, logged
    void fail(UpdateErrorCode code, const std::string& detail);    // ends the running update, then reports
    void stopUpdate();
    bool isAllowed(const std::string& path) const;
    std::string stagingPath() const;

    std::string packageUrl_;
    std::string versionFileUrl_;
    std::string storagePath_;  // ends with '/'
    double connectTimeout_ = 300;
    std::string publicKey_;  // raw; empty when none was set or it was bad
    ZipLimits limits_;
    std::vector<std::string> allowedRoots_;
    KeyValueStore* store_ = nullptr;
    std::string versionKey_;
    ErrorCallback onError_;
    ProgressCallback onProgress_;
    SuccessCallback onSuccess_;

    HttpClient http_;
    HttpRequestId checkRequest_ = 0;
    HttpRequestId versionRequest_ = 0;  // the update's own fetch of the version file
    HttpRequestId packageRequest_ = 0;
    // Answers without an update server, run by the next poll while their slot still holds their token.
    struct NoServerAnswer {
        HttpRequestId* slot;
        HttpRequestId token;
        FailureHandler failed;
    };
    std::vector<NoServerAnswer> noServer_;
    HttpRequestId nextToken_ = HttpRequestId(1) << 62;  // never an id of the HTTP client
    bool updating_ = false;
    std::vector<UpdatePackageInfo> plan_;
    size_t next_ = 0;
    int currentNumber_ = 0;
    int lastPercent_ = -1;
    std::vector<std::string> staged_;  // relative paths, in the order they were first staged
};

}  // namespace engine
