/*
 * Serves a map of path to bytes over loopback HTTP and can spoil chosen answers on purpose. The
 * test thread changes content, fault rules and sizes through the setters, while server threads
 * read them in handle(); mutex_ guards those maps. Publishing a package signs and zips it with
 * rkpack, stores the bytes, then regenerates the version file so the two agree. beforeBoot() must
 * reach the settings before the client reads them, since it supplies both the address and the key
 * that packages are signed against.
 */
#include "support/UpdateServer.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "settings.h"

namespace rktest {

UpdateServer::UpdateServer() : http_(std::make_unique<httplib::Server>()) {
    std::string error;
    auto keys = rkpack::generateKeyPair(error);
    if (!keys) throw std::runtime_error("UpdateServer: " + error);
    keys_ = *keys;

    // One catch-all route: handle() looks the path up itself, so content can be added or removed
    // while the server runs.
    http_->Get(R"(/.*)",
               [this](const httplib::Request& req, httplib::Response& res) { handle(req.path, &res); });
    // Binding happens before the thread starts, so port_ is final before url() can be called.
    port_ = http_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("UpdateServer: no free loopback port");
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // stop() is a no-op until the listening loop runs, so a server dropped before its thread got
    // going would never stop: wait for the loop before handing the server out.
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The server is already listening, so the first documents go in under the lock: a version file
    // without packages and an empty size table.
    std::lock_guard<std::mutex> lock(mutex_);
    rebuildVersionFile();
    content_[kSizeTablePath] = std::make_shared<const std::string>("{}");
}

UpdateServer::~UpdateServer() {
    // Set before stop() so that a slow body gives up at its next piece. The join must finish
    // before the members go, because the handlers use them.
    stopping_ = true;
    http_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string UpdateServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void UpdateServer::beforeBoot(Settings& settings) {
    settings.set(Settings::kUpdateServer, url());
    settings.set(Settings::kUpdatePublicKey, keys_.publicKey);
}

// ---- Content

void UpdateServer::setContent(const std::string& path, std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    content_[path] = std::make_shared<const std::string>(std::move(bytes));
}

void UpdateServer::removeContent(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    content_.erase(path);
}

// Takes no lock itself: mutex_ is not recursive and the setters that call this already hold it.
// Packages come out in ascending number, the map's order.
void UpdateServer::rebuildVersionFile() {
    engine::VersionFile file;
    file.minClient = minClient_;
    for (const auto& [number, version] : packageVersions_) file.packages.push_back({number, version});
    content_[kVersionPath] = std::make_shared<const std::string>(file.toJson());
}

void UpdateServer::setPackageBytes(int number, const std::string& version, std::string zip) {
    // One lock covers the package and the version file, so no request sees a new version listed
    // with the old bytes. Reusing a number replaces both.
    std::lock_guard<std::mutex> lock(mutex_);
    content_[packagePath(number)] = std::make_shared<const std::string>(std::move(zip));
    packageVersions_[number] = version;
    rebuildVersionFile();
}

void UpdateServer::publishPackage(int number, const std::string& version,
                                  const std::vector<rkpack::PackageFile>& files, PackageFault fault,
                                  const std::string& faultPath) {
    // Entries added here, before packageItems() runs, end up in the signed manifest. Changes made
    // to the items afterwards do not, which is what separates a signed but unwelcome entry from a
    // mismatch.
    std::vector<rkpack::PackageFile> signedFiles = files;
    switch (fault) {
        case PackageFault::ExtraEntry:
            signedFiles.push_back({faultPath, "escaped"});
            break;
        case PackageFault::SymlinkEntry:
            signedFiles.push_back({faultPath, "/etc/passwd"});
            break;
        case PackageFault::Oversize:
            signedFiles.push_back({faultPath, std::string(oversize_, 'x')});
            break;
        default:
            break;
    }
    std::string error;
    std::string key = keys_.privatePem;
    // The client is given keys_.publicKey, so a signature from this throwaway key is well formed
    // but does not verify.
    if (fault == PackageFault::WrongSignature) {
        auto other = rkpack::generateKeyPair(error);
        if (!other) throw std::runtime_error("UpdateServer: " + error);
        key = other->privatePem;
    }
    auto items = rkpack::packageItems(number, version, signedFiles, key, error);
    if (!items) throw std::runtime_error("UpdateServer: " + error);
    // Flipping the lowest bit keeps the size, so only the hash differs: 'a' (0x61) becomes 0x60.
    // With no files, or an empty first file, nothing is changed.
    if (fault == PackageFault::TamperedFile && items->size() > 2 && !(*items)[2].bytes.empty())
        (*items)[2].bytes[0] ^= 0x01;  // items: manifest, signature, then the files
    // The faulty entry was appended last, so it is the back item. The manifest records path, size
    // and hash but not the link flag, so the signature still holds.
    if (fault == PackageFault::SymlinkEntry) items->back().symlink = true;
    if (fault == PackageFault::Unlisted) items->push_back({faultPath, "not in the manifest"});
    auto zip = rkpack::writeZip(*items, error);
    if (!zip) throw std::runtime_error("UpdateServer: " + error);
    setPackageBytes(number, version, std::move(*zip));
}

void UpdateServer::setMinClient(const std::string& version) {
    std::lock_guard<std::mutex> lock(mutex_);
    minClient_ = version;
    rebuildVersionFile();
}

void UpdateServer::setUpdateSize(const std::string& clientVersion, uint64_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    sizes_[clientVersion] = bytes;
    // The table is rebuilt from sizes_ each time, which overwrites anything setContent() stored at
    // this path.
    nlohmann::json table = nlohmann::json::object();
    for (const auto& [version, size] : sizes_) table[version] = size;
    content_[kSizeTablePath] = std::make_shared<const std::string>(table.dump());
}

// ---- Faults

void UpdateServer::setFault(const std::string& path, Fault fault, int times) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an earlier rule for the same path, including its remaining count.
    faults_[path] = {fault, times};
}

void UpdateServer::clearFaults() {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
}

void UpdateServer::setSlowBody(int chunks, int delayMs) {
    std::lock_guard<std::mutex> lock(mutex_);
    // handle() divides by the chunk count, so it must be at least 1.
    slowChunks_ = std::max(chunks, 1);
    slowDelayMs_ = std::max(delayMs, 0);
}

int UpdateServer::requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

// ---- Answering (server threads)

void UpdateServer::handle(const std::string& path, void* response) {
    auto& res = *static_cast<httplib::Response*>(response);
    std::shared_ptr<const std::string> body;
    std::optional<Fault> fault;
    int chunks = 1, delayMs = 0;
    {
        // Everything needed is copied out under the lock, so sending and sleeping never hold it.
        // The shared pointer keeps the old bytes alive if the content is replaced during the
        // answer.
        std::lock_guard<std::mutex> lock(mutex_);
        ++requests_[path];
        auto f = faults_.find(path);
        // A rule with times 2 hits two requests, reaches 0 and then stays inactive; a negative
        // count is never lowered.
        if (f != faults_.end() && f->second.times != 0) {
            fault = f->second.fault;
            if (f->second.times > 0) --f->second.times;
        }
        auto c = content_.find(path);
        if (c != content_.end()) body = c->second;
        chunks = slowChunks_;
        delayMs = slowDelayMs_;
    }
    // A path without content answers 404 whatever other fault is set for it, and the request still
    // uses up one of the fault's times.
    if (fault == Fault::Status404 || !body) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    if (fault == Fault::Status500) {
        res.status = 500;
        res.set_content("server error", "text/plain");
        return;
    }
    const std::string type = "application/octet-stream";
    if (fault == Fault::CutBody) {
        // For a 10-byte body the header announces 10 and only 5 are sent.
        const size_t half = body->size() / 2;
        res.set_content_provider(body->size(), type,
                                 [body, half](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset < half) sink.write(body->data() + offset, half - offset);
                                     return false;  // closes the connection short of the announced length
                                 });
        return;
    }
    if (fault == Fault::SlowBody) {
        // Rounds up so the pieces never exceed the chunk count: 10 bytes in 4 chunks gives pieces
        // of 3, 3, 3 and 1. The minimum of 1 covers an empty body.
        const size_t piece = std::max<size_t>(1, (body->size() + chunks - 1) / chunks);
        res.set_content_provider(
            body->size(), type, [this, body, piece, delayMs](size_t offset, size_t, httplib::DataSink& sink) {
                if (stopping_) return false;
                // The first piece goes out at once, so 4 pieces at 20 ms take about 60 ms.
                if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                sink.write(body->data() + offset, std::min(piece, body->size() - offset));
                return true;
            });
        return;
    }
    res.set_content(*body, type);
}

// ---- Waiting

bool runUntil(const std::function<bool()>& done, const std::function<void()>& step, double wallSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(wallSeconds));
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // step. The deadline is checked only between steps, so a long step can overrun it.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
    }
    return true;
}

void stepAndWait(GameDriver& game) {
    game.stepFrames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

}  // namespace rktest
