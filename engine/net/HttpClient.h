#pragma once
// HTTP GET over libcurl's multi interface, without blocking the frame loop.
// A request is started by getText or download and moves on only in poll(),
// which the owner calls once a frame; callbacks run inside poll() under
// engine::guard, never inside curl.
//
// Only http:// and https:// are fetched; redirects are not followed. Any
// answer but 2xx is an HttpError carrying its status.
//
// A download writes to "<path>.part" and renames it to <path> only when the
// whole body has arrived with a 2xx status; on any failure the partial file is
// removed, so <path> either holds a complete body or is left as it was.
//
// cancel() and the destructor stop transfers silently: their callbacks never
// run, and partial files are removed. One thread: the one that calls poll().

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

enum class HttpResult {
    Ok,
    HttpError,  // the server answered with a status other than 2xx
    Network,    // no connection, reset, cut body, bad address or protocol
    Timeout,    // connection or transfer took longer than its time-out
    TooLarge,   // the body passed HttpOptions::maxBytes
    FileError,  // the download's file could not be written or renamed
};

const char* httpResultName(HttpResult result);

struct HttpOptions {
    double connectTimeout = 300;  // seconds to establish the connection
    double timeout = 0;           // seconds for the whole transfer; 0: no limit
    uint64_t maxBytes = 0;        // largest body taken; 0: no limit
};

struct HttpResponse {
    HttpResult result = HttpResult::Network;
    long status = 0;     // HTTP status, 0 when none arrived
    std::string body;    // text requests only
    uint64_t bytes = 0;  // body bytes received
    std::string error;   // what failed, for the log
    bool ok() const { return result == HttpResult::Ok; }
};

using HttpRequestId = uint64_t;  // 0 is never a request

class HttpClient {
public:
    using DoneCallback = std::function<void(const HttpResponse&)>;
    // Bytes received so far and the body's announced length (0 while unknown).
    using ProgressCallback = std::function<void(uint64_t received, uint64_t total)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET whose body is handed to `done` as text. Every request started
    // gets exactly one callback (unless cancelled), a bad address or an unwritable
    // file included, from a later poll().
    HttpRequestId getText(const std::string& url, DoneCallback done, const HttpOptions& options = {});
    // Starts a GET whose body goes to the file at `path` (its folder must exist).
    HttpRequestId download(const std::string& url, const std::string& path, DoneCallback done,
                           ProgressCallback progress = {}, const HttpOptions& options = {});

    void cancel(HttpRequestId id);
    void cancelAll();

    // Moves every transfer on as far as it can without waiting, then delivers
    // progress (at most once per transfer and poll, when it changed) and completions.
    void poll();
    // Waits up to `milliseconds` for network activity on a running transfer
    // (tools and tests that have no frame loop); returns at once when none runs.
    void waitForActivity(int milliseconds);

    size_t activeCount() const { return transfers_.size(); }

    struct Transfer;  // one request's state (implementation)

private:
    HttpRequestId start(std::unique_ptr<Transfer> transfer, const std::string& url,
                        const HttpOptions& options);
    void finish(Transfer& transfer, int curlCode);
    void release(Transfer& transfer);

    void* multi_ = nullptr;  // CURLM*
    HttpRequestId nextId_ = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
