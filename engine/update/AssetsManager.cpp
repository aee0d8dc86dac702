/*
 * Downloads numbered packages, checks them against a signed manifest and moves their files into
 * the storage folder. update asks for the version file, decide turns it into plan_, and
 * downloadNext and onDownloaded alternate over next_ until the last package is staged; only then
 * does commit touch the files in use. updating_ says that the staging folder belongs to a running
 * update, while a marker left in it lets finishInterruptedCommit complete the moves of a stopped
 * process. poll hands out queued answers and drives the HTTP client, so it has to be called
 * regularly.
 */
#include "engine/update/AssetsManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/update/Ed25519.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kDownloadFolder = "download";   // the packages as fetched
constexpr const char* kFilesFolder = "files";         // their checked files
constexpr const char* kBackupFolder = "backup";       // files replaced while committing
constexpr const char* kCommitMarker = "commit.json";  // written before the first file moves

// The error_code overload keeps a failed removal from throwing; it is only logged. A path that
// does not exist is no error, so callers need not check first.
void removeTree(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) logf("update: cannot remove %s: %s", path.c_str(), ec.message().c_str());
}

}  // namespace

const char* updateErrorName(UpdateErrorCode code) {
    switch (code) {
        case UpdateErrorCode::CreateFile:
            return "create-file";
        case UpdateErrorCode::Network:
            return "network";
        case UpdateErrorCode::NoNewVersion:
            return "no-new-version";
        case UpdateErrorCode::Uncompress:
            return "uncompress";
        case UpdateErrorCode::NewClient:
            return "new-client";
    }
    return "?";
}

AssetsManager::AssetsManager(std::string packageUrl, std::string versionFileUrl, std::string storagePath)
    : packageUrl_(std::move(packageUrl)),
      versionFileUrl_(std::move(versionFileUrl)),
      storagePath_(std::move(storagePath)) {
    // The other methods append names straight to this string, so "data/store" has to become
    // "data/store/". An empty path stays empty and does not turn into the root folder.
    if (!storagePath_.empty() && storagePath_.back() != '/') storagePath_ += '/';
}

AssetsManager::~AssetsManager() {
    // The request callbacks hold this object, so they are dropped before its members go away.
    http_.cancelAll();
    // Without a running update the folder may hold an interrupted commit, which has to survive for
    // the next start.
    if (updating_) removeTree(stagingPath());
}

void AssetsManager::setPublicKey(const std::string& base64) {
    std::optional<std::string> key = decodeEd25519PublicKey(base64);
    // A key that cannot be decoded also wipes the one set before, and stagePackage refuses
    // packages while publicKey_ is empty.
    publicKey_ = key ? *key : std::string();
    if (!key)
        logf("update: the update public key is missing or not Base64 of 32 bytes; packages are refused");
}

// The store is kept as a plain pointer, so it must outlive its use here. Null is allowed: the
// installed version then reads as "0" and recordVersion does nothing.
void AssetsManager::setVersionStore(KeyValueStore* store, std::string key) {
    store_ = store;
    versionKey_ = std::move(key);
}

void AssetsManager::setCallbacks(ErrorCallback error, ProgressCallback progress, SuccessCallback success) {
    onError_ = std::move(error);
    onProgress_ = std::move(progress);
    onSuccess_ = std::move(success);
}

std::string AssetsManager::getInstalledVersion() const {
    std::string v = store_ ? store_->getString(versionKey_) : std::string();
    return v.empty() ? "0" : v;
}

// Staging lies inside the storage folder, which normally keeps both on one file system, as the
// renames in commit need.
std::string AssetsManager::stagingPath() const {
    return storagePath_ + kStagingFolder;
}

void AssetsManager::recordVersion(const std::string& version) {
    if (!store_) return;
    store_->setString(versionKey_, version);
    store_->flush();
}

void AssetsManager::finishInterruptedCommit() {
    // During an update the staging folder is in use, and clearing it here would take away the
    // packages being fetched.
    if (updating_) return;
    const std::string staging = stagingPath();
    std::error_code ec;
    if (!fs::exists(staging, ec)) return;
    const std::string markerPath = staging + "/" + kCommitMarker;
    std::ifstream in(markerPath, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (std::optional<CommitMarker> marker = CommitMarker::parse(text.str())) {
        // Every file was checked before the marker was written: move the rest into place.
        const fs::path files = fs::path(staging) / kFilesFolder;
        for (const std::string& path : marker->files) {
            std::string detail;
            // A file no longer in the staging folder was moved before the process stopped. With a,
            // b and c listed and a stop after a, this pass skips a and moves b and c. The name is
            // checked again because the list was read back from disk.
            if (!ZipReader::isSafeName(path) || !fs::exists(files / path, ec)) continue;
            if (createFoldersBelow(storagePath_, fs::path(path).parent_path().string(), detail) !=
                    ZipFailure::None ||
                fs::is_directory(fs::symlink_status(fs::path(storagePath_) / path, ec))) {
                logf("update: cannot finish moving %s: %s", path.c_str(), detail.c_str());
                continue;
            }
            // The older file is replaced without a backup: this path only goes forward and has no
            // rollback.
            fs::rename(files / path, fs::path(storagePath_) / path, ec);
            if (ec) logf("update: cannot finish moving %s: %s", path.c_str(), ec.message().c_str());
        }
        FileUtils::getInstance()->notifyFilesChanged();
        recordVersion(marker->version);
        logf("update: finished the interrupted update to %s", marker->version.c_str());
    }
    removeTree(staging);  // without a marker no file had moved: the previous files are whole
}

// ---- The version file

void AssetsManager::requestVersionFile(HttpRequestId& slot, VersionHandler next, FailureHandler failed) {
    // One slot holds one request, so asking again replaces the earlier question. Checks and
    // updates use separate slots and do not cancel each other. The slot is captured by reference
    // below, so it must be a member that lives as long as the request.
    http_.cancel(slot);
    slot = 0;
    if (versionFileUrl_.empty()) {
        // With no address the failure is queued for poll, so the caller's handlers do not run
        // inside checkUpdate or update. The token marks which question the queued answer belongs
        // to.
        slot = nextToken_++;
        noServer_.push_back({&slot, slot, std::move(failed)});
        return;
    }
    HttpOptions options;
    options.connectTimeout = connectTimeout_;
    options.maxBytes = kMaxTextBytes;
    slot = http_.getText(
        versionFileUrl_,
        [&slot, next = std::move(next), failed = std::move(failed)](const HttpResponse& r) {
            // Freed before the handlers run, since they may start a new request in the same slot.
            slot = 0;
            if (!r.ok()) {
                failed(UpdateErrorCode::Network,
                       "version file: " + std::string(httpResultName(r.result)) + " " + r.error);
                return;
            }
            std::string why;
            std::optional<VersionFile> file = VersionFile::parse(r.body, why);
            if (!file) {
                // A version file that arrives but cannot be parsed is reported as Uncompress,
                // which sets bad content apart from a failed transfer.
                failed(UpdateErrorCode::Uncompress, why);
                return;
            }
            next(*file);
        },
        options);
}

bool AssetsManager::decide(const VersionFile& file, std::vector<UpdatePackageInfo>& needed,
                           UpdateErrorCode& reason) const {
    // The client test comes first, so an installed 1.0 with a minClient of 2.0 gives NewClient
    // even when packages are waiting. reason is written only when the result is false.
    const std::string installed = getInstalledVersion();
    if (!file.minClient.empty() && compareVersions(installed, file.minClient) < 0) {
        reason = UpdateErrorCode::NewClient;
        return false;
    }
    needed = file.packagesAfter(installed);
    if (needed.empty()) {
        reason = UpdateErrorCode::NoNewVersion;
        return false;
    }
    return true;
}

void AssetsManager::checkUpdate(CheckCallback answer) {
    // Done before versions are compared, because finishing an old commit can raise the installed
    // version.
    finishInterruptedCommit();
    requestVersionFile(
        checkRequest_,
        [this, answer](const VersionFile& file) {
            std::vector<UpdatePackageInfo> needed;
            UpdateErrorCode reason;
            if (!decide(file, needed, reason)) {
                // A negative result reaches both the error callback and the answer, and this
                // includes the ordinary case of no newer version.
                report(reason, "installed " + getInstalledVersion());
                if (answer) guard([&] { answer(false); });
                return;
            }
            logf("update: %zu package(s) after %s", needed.size(), getInstalledVersion().c_str());
            if (answer) guard([&] { answer(true); });
        },
        [this, answer](UpdateErrorCode code, const std::string& detail) {
            report(code, detail);
            if (answer) guard([&] { answer(false); });
        });
}

// The request id is not kept, so stopUpdate leaves this fetch running; the destructor cancels it.
// On failure done receives false and an empty string.
void AssetsManager::fetchText(const std::string& url, TextCallback done) {
    HttpOptions options;
    options.connectTimeout = connectTimeout_;
    options.maxBytes = kMaxTextBytes;
    http_.getText(
        url,
        [done = std::move(done)](const HttpResponse& r) {
            if (done) done(r.ok(), r.ok() ? r.body : std::string());
        },
        options);
}

// ---- The update

void AssetsManager::update() {
    // The order matters. Stopping first clears updating_, without which finishInterruptedCommit
    // would return at once, and that in turn must use the old staging folder before it is wiped
    // below.
    stopUpdate();
    finishInterruptedCommit();
    updating_ = true;
    std::error_code ec;
    removeTree(stagingPath());
    // create_directories also returns false when the folder already exists, so the leftovers had
    // to be removed first.
    if (!fs::create_directories(fs::path(stagingPath()) / kDownloadFolder, ec) ||
        !fs::create_directories(fs::path(stagingPath()) / kFilesFolder, ec)) {
        fail(UpdateErrorCode::CreateFile, "cannot create " + stagingPath());
        return;
    }
    requestVersionFile(
        versionRequest_,
        [this](const VersionFile& file) {
            UpdateErrorCode reason;
            // The packages go straight into plan_, whereas checkUpdate uses a list of its own and
            // leaves the plan of a running update alone.
            if (!decide(file, plan_, reason)) {
                fail(reason, "installed " + getInstalledVersion());
                return;
            }
            next_ = 0;
            downloadNext();
        },
        [this](UpdateErrorCode code, const std::string& detail) { fail(code, detail); });
}

void AssetsManager::stopUpdate() {
    http_.cancel(versionRequest_);
    http_.cancel(packageRequest_);
    versionRequest_ = packageRequest_ = 0;
    // Tested before updating_ is cleared: a folder left by an interrupted commit is not this
    // update's to delete. Stopping calls none of the callbacks.
    if (updating_) removeTree(stagingPath());
    updating_ = false;
    plan_.clear();
    staged_.clear();
    next_ = 0;
}

void AssetsManager::downloadNext() {
    const UpdatePackageInfo& info = plan_[next_];
    currentNumber_ = info.number;
    // Starting at -1 lets the 0 below pass the filter in reportProgress, so each package begins
    // with its own 0.
    lastPercent_ = -1;
    reportProgress(0);
    if (!updating_) return;  // the progress callback stopped the update
    HttpOptions options;
    options.connectTimeout = connectTimeout_;
    options.maxBytes =
        limits_.maxTotalBytes;  // a package is never larger than what it unpacks to, plus headers
    const std::string path =
        stagingPath() + "/" + kDownloadFolder + "/package-" + std::to_string(info.number) + ".zip";
    packageRequest_ = http_.download(
        packageUrl_ + std::to_string(info.number) + ".zip", path,
        [this](const HttpResponse& r) {
            packageRequest_ = 0;
            onDownloaded(r);
        },
        [this](uint64_t received, uint64_t total) {
            // A total of 0 gives no percentage and is skipped. 512 of 2048 bytes gives 25, and the
            // cap holds the value at 100 should more arrive than announced.
            if (total > 0) reportProgress(static_cast<int>(std::min<uint64_t>(received * 100 / total, 100)));
        },
        options);
}

void AssetsManager::reportProgress(int percent) {
    // Progress only rises within a package: 25, 25, 26 calls back twice.
    if (percent <= lastPercent_) return;
    lastPercent_ = percent;
    if (onProgress_) guard([&] { onProgress_(percent); });
}

void AssetsManager::onDownloaded(const HttpResponse& r) {
    // Copied, because the progress callback below may stop the update and so clear plan_.
    const UpdatePackageInfo info = plan_[next_];
    const std::string name = "package " + std::to_string(info.number);
    if (!r.ok()) {
        // The cause is sorted by who can help: an oversized package is bad content, a file error
        // is local storage, and the rest counts as network trouble.
        switch (r.result) {
            case HttpResult::TooLarge:
                fail(UpdateErrorCode::Uncompress,
                     name + " is larger than " + std::to_string(limits_.maxTotalBytes) + " bytes");
                break;
            case HttpResult::FileError:
                fail(UpdateErrorCode::CreateFile, name + ": " + r.error);
                break;
            default:
                fail(UpdateErrorCode::Network, name + ": " + httpResultName(r.result) + " " + r.error);
                break;
        }
        return;
    }
    // Closes the count for downloads whose total was never known. The callback may stop the
    // update, which deletes the package just fetched, hence the test that follows.
    reportProgress(100);
    if (!updating_) return;
    const std::string zipPath =
        stagingPath() + "/" + kDownloadFolder + "/package-" + std::to_string(info.number) + ".zip";
    UpdateErrorCode code = UpdateErrorCode::Uncompress;
    std::string detail;
    if (!stagePackage(info, zipPath, code, detail)) {
        fail(code, name + ": " + detail);
        return;
    }
    std::error_code ec;
    // Removed at once so that the archives do not pile up beside their unpacked files. A failure
    // can be ignored, as the whole staging folder goes at the end.
    fs::remove(zipPath, ec);
    // In a plan of three, next_ becomes 1 and 2 and fetches on; at 3 everything is staged and the
    // commit follows.
    if (++next_ < plan_.size()) {
        downloadNext();
        return;
    }
    const std::string version = plan_.back().version;
    const bool committed = commit(version, detail);
    FileUtils::getInstance()->notifyFilesChanged();  // moved in, or put back as they were
    if (!committed) {
        // fail also deletes the staging folder and the marker in it, so the next check does not
        // resume a commit that was rolled back.
        fail(UpdateErrorCode::CreateFile, detail);
        return;
    }
    // Recorded after the files are in place and before the marker goes. If the process stops
    // between these steps, the marker is still there and the version is recorded again on the next
    // check.
    recordVersion(version);
    removeTree(stagingPath());
    updating_ = false;
    plan_.clear();
    staged_.clear();
    logf("update: version %s in place", version.c_str());
    // Comes last, with the state already cleared, so the callback may start another check or
    // update.
    if (onSuccess_) guard([&] { onSuccess_(); });
}

bool AssetsManager::isAllowed(const std::string& path) const {
    if (allowedRoots_.empty()) return true;
    // With "res" as the only allowed root, "res/a.png" passes, "src/a.lua" fails, and "a.lua"
    // fails because it has no folder part.
    const std::string first = path.substr(0, path.find('/'));
    if (first == path) return false;  // a file right in the storage folder
    return std::find(allowedRoots_.begin(), allowedRoots_.end(), first) != allowedRoots_.end();
}

bool AssetsManager::stagePackage(const UpdatePackageInfo& info, const std::string& zipPath,
                                 UpdateErrorCode& code, std::string& detail) {
    // Failures count as bad package content unless extraction reports a write error, which alone
    // changes the code to CreateFile.
    code = UpdateErrorCode::Uncompress;
    std::unique_ptr<ZipReader> zip = ZipReader::open(zipPath, limits_, detail);
    if (!zip) return false;
    if (publicKey_.empty()) {
        detail = "no update public key is set";
        return false;
    }
    std::optional<std::string> manifestText = zip->read(UpdateManifest::kEntryName, detail);
    if (!manifestText) return false;
    std::optional<std::string> signature = zip->read(UpdateManifest::kSignatureName, detail);
    if (!signature) return false;
    // Checked on the raw text before it is parsed. The signature covers the manifest, and the
    // SHA-256 values inside extend it to each listed file.
    if (!verifyEd25519(publicKey_, *manifestText, *signature)) {
        detail = "the manifest's signature does not verify";
        return false;
    }
    std::optional<UpdateManifest> manifest = UpdateManifest::parse(*manifestText, detail);
    if (!manifest) return false;
    // A correctly signed package served under another number is refused: package-7.zip must not
    // carry the manifest of package 6.
    if (manifest->number != info.number || manifest->version != info.version) {
        detail = "the manifest is for package " + std::to_string(manifest->number) + " " + manifest->version;
        return false;
    }

    // The archive's files must be the manifest's files, no more and no fewer.
    std::set<std::string> listed;
    for (const auto& f : manifest->files) {
        const ZipEntry* entry = zip->find(f.path);
        if (!ZipReader::isSafeName(f.path) || f.path.back() == '/' || !isAllowed(f.path)) {
            detail = "\"" + f.path + "\" is not a place a package may write";
            return false;
        }
        if (!entry || entry->folder || entry->size != f.size) {
            detail = "\"" + f.path + "\" is missing or not of the manifest's size";
            return false;
        }
        listed.insert(f.path);
    }
    // The loop above found each listed file in the archive; this one looks for extras. The
    // manifest and its signature are exempt because they describe the package and are not
    // installed.
    for (const auto& e : zip->entries()) {
        if (e.folder || e.name == UpdateManifest::kEntryName || e.name == UpdateManifest::kSignatureName)
            continue;
        if (!listed.count(e.name)) {
            detail = "\"" + e.name + "\" is not in the manifest";
            return false;
        }
    }

    const std::string filesFolder = stagingPath() + "/" + kFilesFolder;
    for (const auto& f : manifest->files) {
        std::string digest;
        const ZipFailure failure = zip->extract(f.path, filesFolder, digest, detail);
        if (failure != ZipFailure::None) {
            code = failure == ZipFailure::Write ? UpdateErrorCode::CreateFile : UpdateErrorCode::Uncompress;
            return false;
        }
        // The digest comes from the extraction itself. A mismatching file is already in the
        // staging folder by now, but fail deletes that folder and it never reaches the storage
        // folder.
        if (digest != f.sha256) {
            detail = "\"" + f.path + "\" does not match its SHA-256";
            return false;
        }
        // Two packages may carry the same path. It is listed once, because commit moves the staged
        // file away and a second move would find nothing.
        if (std::find(staged_.begin(), staged_.end(), f.path) == staged_.end()) staged_.push_back(f.path);
    }
    return true;
}

bool AssetsManager::commit(const std::string& version, std::string& detail) {
    const fs::path root = storagePath_;
    const fs::path files = fs::path(stagingPath()) / kFilesFolder;
    const fs::path backup = fs::path(stagingPath()) / kBackupFolder;
    // Should the process stop while files move, the next check finishes the moves from this list.
    const CommitMarker marker{version, staged_};
    if (!FileUtils::getInstance()->writeStringToFile(marker.toJson(), stagingPath() + "/" + kCommitMarker)) {
        detail = "cannot write " + stagingPath() + "/" + kCommitMarker;
        return false;
    }
    struct Moved {
        std::string path;
        // Tells rollBack whether an older file waits in the backup folder or the new one is simply
        // to be removed.
        bool replaced;
    };
    std::vector<Moved> moved;
    std::error_code made;
    fs::create_directories(backup, made);
    if (made) {
        detail = "cannot create " + backup.string() + ": " + made.message();
        return false;
    }
    auto rollBack = [&] {
        // Undone newest first. If a replaced an old file and b was new, b is removed, then a is
        // removed and its old file comes back. Errors are logged and the loop goes on, to restore
        // as much as it can.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            std::error_code ec;
            fs::remove(root / it->path, ec);
            if (it->replaced) fs::rename(backup / it->path, root / it->path, ec);
            if (ec) logf("update: cannot put back %s: %s", it->path.c_str(), ec.message().c_str());
        }
    };

    for (const std::string& path : staged_) {
        const std::string parent = fs::path(path).parent_path().string();
        std::error_code ec;
        if (createFoldersBelow(root.string(), parent, detail) != ZipFailure::None) {
            rollBack();
            return false;
        }
        // symlink_status looks at the link and not at its target, so a link to a folder is moved
        // aside like a file instead of being refused as a folder.
        const fs::file_status existing = fs::symlink_status(root / path, ec);
        if (fs::is_directory(existing)) {
            detail = "\"" + path + "\" is a folder in the storage folder";
            rollBack();
            return false;
        }
        // A link whose target is gone still occupies the name and has to be moved aside too.
        const bool replaced = fs::exists(existing) || fs::is_symlink(existing);
        if (replaced) {
            if (createFoldersBelow(backup.string(), parent, detail) != ZipFailure::None) {
                rollBack();
                return false;
            }
            fs::rename(root / path, backup / path, ec);
            if (ec) {
                detail = "cannot move \"" + path + "\" aside: " + ec.message();
                rollBack();
                return false;
            }
        }
        fs::rename(files / path, root / path, ec);
        if (ec) {
            detail = "cannot move \"" + path + "\" into place: " + ec.message();
            // This file is not in moved yet, so rollBack would miss it and its old version is put
            // back here. detail is built first because this rename overwrites ec.
            if (replaced) fs::rename(backup / path, root / path, ec);
            rollBack();
            return false;
        }
        // Entered only once the new file is in place, so rollBack deals with completed moves
        // alone.
        moved.push_back({path, replaced});
    }
    return true;
}

void AssetsManager::report(UpdateErrorCode code, const std::string& detail) {
    logf("update: %s: %s", updateErrorName(code), detail.c_str());
    if (onError_) guard([&] { onError_(code, detail); });
}

void AssetsManager::fail(UpdateErrorCode code, const std::string& detail) {
    // Without a running update only the report is made, and a staging folder left from earlier is
    // not touched.
    if (updating_) {
        http_.cancel(packageRequest_);
        packageRequest_ = 0;
        removeTree(stagingPath());
        updating_ = false;
        plan_.clear();
        staged_.clear();
    }
    report(code, detail);  // last: the callback may start the update again
}

void AssetsManager::poll() {
    std::vector<NoServerAnswer> answers;
    // Swapped out so that a handler asking again adds to a fresh list and does not change the one
    // being looped over; its answer comes with the next poll.
    answers.swap(noServer_);
    for (auto& a : answers) {
        // Two checks before one poll might queue tokens 7 and 8. The slot then holds 8, so the
        // answer with 7 is dropped and only the newer question is answered.
        if (*a.slot != a.token) continue;  // cancelled or asked again
        *a.slot = 0;
        a.failed(UpdateErrorCode::NoNewVersion, "no update server is set");
    }
    http_.poll();
}

}  // namespace engine
