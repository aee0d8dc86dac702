/*
 * Runs HTTP GETs on one libcurl multi handle. start() puts a Transfer in transfers_ and attaches a
 * curl easy handle to it, or keeps it there with a null handle when it failed at once. poll() lets
 * curl run, during which writeBody() stores the bytes, then calls progress callbacks, passes ended
 * transfers to finish() for their result and file, and calls the done callbacks last. release() is
 * the way out without a result: it drops the handle and the partial file.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace engine {

const char* httpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::Ok:
            return "ok";
        case HttpResult::HttpError:
            return "http error";
        case HttpResult::Network:
            return "network";
        case HttpResult::Timeout:
            return "time-out";
        case HttpResult::TooLarge:
            return "too large";
        case HttpResult::FileError:
            return "file error";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// libcurl keeps raw pointers to this object and to errorText, so it must stay at one address and
// outlive its easy handle. Held by unique_ptr, it does not move when the map changes.
struct HttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;  // null: failed before it started; delivered by the next poll
    std::string url;
    DoneCallback done;
    ProgressCallback progress;

    bool toFile = false;
    std::string path;
    std::string partPath;
    std::FILE* file = nullptr;
    std::string body;

    uint64_t maxBytes = 0;
    uint64_t received = 0;
    uint64_t reported = 0;  // `received` at the last progress callback
    // writeBody() can only tell curl that it stopped, so these two flags keep the reason for
    // finish().
    bool tooLarge = false;
    bool writeFailed = false;
    HttpResponse response;  // filled when the transfer ends (or failed before it started)
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// curl_global_init must run before other use of curl; the once_flag keeps it to one run however
// many clients are made.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    const size_t n = size * count;
    // With maxBytes 10 and 8 bytes received, a chunk of 2 is taken and a chunk of 3 aborts. This
    // also catches a body whose length was not announced.
    if (t->maxBytes != 0 && t->received + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    if (t->toFile) {
        if (std::fwrite(data, 1, n, t->file) != n) {
            t->writeFailed = true;
            return 0;
        }
    } else {
        t->body.append(data, n);
    }
    t->received += n;
    return n;
}

// Rounds to the nearest millisecond: 2.5 gives 2500. Zero and negative values give 0, which curl
// takes as no limit for the whole transfer and as its own default for connecting.
long millis(double seconds) {
    return seconds <= 0 ? 0L : static_cast<long>(seconds * 1000 + 0.5);
}

void removeQuietly(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// Closes the part file; false when its bytes may not all be on disk.
bool closeFile(std::FILE*& file) {
    if (!file) return true;
    // fflush hands the stdio buffer to the kernel and fsync then forces it to disk; the other way
    // round, fsync would miss the buffered bytes.
    bool ok = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // fclose stands first in the condition so that it runs even after a failed flush.
    ok = (std::fclose(file) == 0) && ok;
    file = nullptr;
    return ok;
}

}  // namespace

HttpClient::HttpClient() {
    globalInit();
    multi_ = curl_multi_init();
    if (!multi_) logf("http: curl_multi_init failed; every request will fail");
}

HttpClient::~HttpClient() {
    // Easy handles must leave the multi handle before that is cleaned up.
    cancelAll();
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

HttpRequestId HttpClient::getText(const std::string& url, DoneCallback done, const HttpOptions& options) {
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    return start(std::move(t), url, options);
}

HttpRequestId HttpClient::download(const std::string& url, const std::string& path, DoneCallback done,
                                   ProgressCallback progress, const HttpOptions& options) {
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    t->progress = std::move(progress);
    t->toFile = true;
    t->path = path;
    t->partPath = path + ".part";
    return start(std::move(t), url, options);
}

HttpRequestId HttpClient::start(std::unique_ptr<Transfer> t, const std::string& url,
                                const HttpOptions& options) {
    const HttpRequestId id = nextId_++;
    t->id = id;
    t->url = url;
    t->maxBytes = options.maxBytes;
    Transfer& tr = *t;
    transfers_.emplace(id, std::move(t));

    // The failed transfer stays in the map with a null easy handle, so its callback comes from
    // poll(), after the caller has been given the id.
    auto failEarly = [&](HttpResult result, std::string why) {
        tr.response.result = result;
        tr.response.error = std::move(why);
        if (tr.easy) {
            curl_easy_cleanup(tr.easy);
            tr.easy = nullptr;
        }
        return id;
    };

    if (tr.toFile) {
        // Opened before any curl work, so an unwritable path fails without a connection; "wb" also
        // empties a leftover part file.
        tr.file = std::fopen(tr.partPath.c_str(), "wb");
        if (!tr.file) return failEarly(HttpResult::FileError, "cannot write " + tr.partPath);
    }
    if (!multi_) return failEarly(HttpResult::Network, "no transfer engine");
    tr.easy = curl_easy_init();
    if (!tr.easy) return failEarly(HttpResult::Network, "curl_easy_init failed");

    CURL* e = tr.easy;
    curl_easy_setopt(e, CURLOPT_PRIVATE, &tr);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, tr.errorText);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &tr);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(options.connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(options.timeout));
    // Lets curl refuse a body by its announced length; writeBody() counts what really arrives.
    if (options.maxBytes != 0)
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    if (curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
        curl_easy_setopt(e, CURLOPT_URL, url.c_str()) != CURLE_OK)
        return failEarly(HttpResult::Network, "bad address");
    if (curl_multi_add_handle(multiOf(multi_), e) != CURLM_OK)
        return failEarly(HttpResult::Network, "cannot start the transfer");
    return id;
}

void HttpClient::release(Transfer& t) {
    if (t.easy) {
        // The handle goes before the file, so curl cannot call writeBody() with a closed file.
        curl_multi_remove_handle(multiOf(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.file) {
        std::fclose(t.file);
        t.file = nullptr;
    }
    if (t.toFile) removeQuietly(t.partPath);
}

void HttpClient::cancel(HttpRequestId id) {
    auto it = transfers_.find(id);
    // An unknown id, such as one already delivered, is ignored.
    if (it == transfers_.end()) return;
    release(*it->second);
    transfers_.erase(it);
}

void HttpClient::cancelAll() {
    for (auto& [id, t] : transfers_) release(*t);
    transfers_.clear();
}

// Needs a live easy handle, because the status is read from it before it is freed. On return the
// handle is null and the response is complete, ready for the done callback.
void HttpClient::finish(Transfer& t, int curlCode) {
    HttpResponse& r = t.response;
    r.bytes = t.received;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    const auto code = static_cast<CURLcode>(curlCode);
    // An oversized chunk and a failed disk write both arrive here as the same curl write error, so
    // the flags set by writeBody() tell them apart.
    if (code == CURLE_OK) {
        r.result = (r.status >= 200 && r.status < 300) ? HttpResult::Ok : HttpResult::HttpError;
        if (r.result == HttpResult::HttpError) r.error = "status " + std::to_string(r.status);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.result = HttpResult::Timeout;
    } else if (code == CURLE_FILESIZE_EXCEEDED || t.tooLarge) {
        r.result = HttpResult::TooLarge;
    } else if (t.writeFailed) {
        r.result = HttpResult::FileError;
    } else {
        r.result = HttpResult::Network;
    }
    if (code != CURLE_OK) r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);

    curl_multi_remove_handle(multiOf(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;

    if (t.toFile) {
        const bool closed = closeFile(t.file);
        // A close failure counts only when nothing failed earlier, so the first error is the one
        // reported.
        if (r.ok() && !closed) {
            r.result = HttpResult::FileError;
            r.error = "cannot finish " + t.partPath;
        }
        if (r.ok()) {
            std::error_code ec;
            // The part file lies in the same folder as the target, so the rename replaces an old
            // file in one step, after the new bytes were synced.
            std::filesystem::rename(t.partPath, t.path, ec);
            if (ec) {
                r.result = HttpResult::FileError;
                r.error = "cannot rename to " + t.path + ": " + ec.message();
            }
        }
        if (!r.ok()) removeQuietly(t.partPath);
    } else {
        // Moved for failures too, so an HttpError still carries the text the server sent.
        r.body = std::move(t.body);
    }
}

void HttpClient::poll() {
    if (transfers_.empty()) return;
    if (multi_) {
        int running = 0;
        curl_multi_perform(multiOf(multi_), &running);
    }

    // Collect first: callbacks may start or cancel requests.
    std::vector<HttpRequestId> finished;
    for (auto& [id, t] : transfers_)
        if (!t->easy) finished.push_back(id);
    // Ids and codes are copied out because a message from curl is no longer valid once its handle
    // is removed, which finish() does.
    std::vector<std::pair<HttpRequestId, int>> codes;
    if (multi_) {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (t) codes.emplace_back(t->id, msg->data.result);
        }
    }

    std::vector<HttpRequestId> moving;
    for (auto& [id, t] : transfers_)
        if (t->easy && t->progress && t->received != t->reported) moving.push_back(id);
    for (HttpRequestId id : moving) {
        auto it = transfers_.find(id);
        // An earlier progress callback in this loop may have cancelled this transfer.
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        t.reported = t.received;
        curl_off_t total = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        const ProgressCallback progress = t.progress;  // a copy: the callback may cancel its own transfer
        const uint64_t received = t.received;
        guard([&] { progress(received, total > 0 ? static_cast<uint64_t>(total) : 0); });
    }

    // Running after the progress loop, this lets a transfer that ended in this poll report its
    // last bytes before its done callback. One cancelled by a progress callback is skipped.
    for (auto& [id, code] : codes) {
        auto it = transfers_.find(id);
        if (it == transfers_.end() || !it->second->easy) continue;
        finish(*it->second, code);
        finished.push_back(id);
    }
    for (HttpRequestId id : finished) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        // Taken out of the map before its callback runs: cancel() with its own id then finds
        // nothing, and activeCount() no longer counts it.
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        if (t->easy == nullptr && t->file) release(*t);  // failed before it started
        if (!t->response.ok()) logf("http: %s: %s", t->url.c_str(), t->response.error.c_str());
        if (t->done) guard([&] { t->done(t->response); });
    }
}

void HttpClient::waitForActivity(int milliseconds) {
    if (!multi_ || transfers_.empty()) return;
    for (auto& [id, t] : transfers_)
        if (!t->easy) return;  // a result is waiting for poll()
    curl_multi_poll(multiOf(multi_), nullptr, 0, milliseconds, nullptr);
}

}  // namespace engine
