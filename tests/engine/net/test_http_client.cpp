// The HTTP client against the loopback update server: answers and statuses,
// downloads that land whole or not at all, caps, time-outs, cancelling, and
// addresses it must not fetch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/net/HttpClient.h"
#include "support/TempDir.h"
#include "support/UpdateServer.h"

namespace {

namespace fs = std::filesystem;
using engine::HttpClient;
using engine::HttpResponse;
using engine::HttpResult;
using rktest::UpdateServer;

// Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a real client against a server of its own for each test. The client moves only when polled,
// so the helpers start a request, let its callback fill an optional, and poll until that holds a
// value. Tests can then treat a request like a plain call.
class HttpClientTest : public ::testing::Test {
protected:
    // Polls until the response arrived; fails the test when it does not within the wall limit.
    HttpResponse waitFor(const std::optional<HttpResponse>& slot) {
        const bool arrived = rktest::runUntil([&] { return slot.has_value(); },
                                              [&] {
                                                  client_.poll();
                                                  client_.waitForActivity(10);
                                              });
        EXPECT_TRUE(arrived) << "no answer";
        // Without an answer the caller gets a default response, so the test goes on to its own
        // checks instead of reading an empty optional.
        return slot.value_or(HttpResponse{});
    }

    HttpResponse getText(const std::string& path, const engine::HttpOptions& options = {}) {
        std::optional<HttpResponse> got;
        client_.getText(
            server_.url() + path, [&](const HttpResponse& r) { got = r; }, options);
        return waitFor(got);
    }

    HttpResponse download(const std::string& path, const std::string& file,
                          const engine::HttpOptions& options = {},
                          std::vector<std::pair<uint64_t, uint64_t>>* progress = nullptr) {
        std::optional<HttpResponse> got;
        client_.download(
            server_.url() + path, file, [&](const HttpResponse& r) { got = r; },
            [progress](uint64_t now, uint64_t total) {
                // Progress is optional for the caller, and the pointer is null when nobody asked
                // for it.
                if (progress) progress->emplace_back(now, total);
            },
            options);
        return waitFor(got);
    }

    // Members are destroyed in reverse order, so the client goes while the server it may still be
    // talking to exists.
    UpdateServer server_;
    HttpClient client_;
    rktest::TempDir dir_{"rk-http"};
};

TEST_F(HttpClientTest, TextAnswersAndStatuses) {
    server_.setContent("/a.txt", "hello");
    server_.setContent("/broken.txt", "x");
    server_.setFault("/broken.txt", UpdateServer::Fault::Status500);
    struct Row {
        const char* path;
        // HttpError means that the server answered, with the status kept beside it. The result
        // Network, used further down, is for transfers that broke or never reached a server.
        HttpResult result;
        long status;
        const char* body;
    } rows[] = {
        {"/a.txt", HttpResult::Ok, 200, "hello"},
        {"/missing.txt", HttpResult::HttpError, 404, ""},
        {"/broken.txt", HttpResult::HttpError, 500, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        HttpResponse got = getText(r.path);
        EXPECT_EQ(got.result, r.result);
        EXPECT_EQ(got.status, r.status);
        // The body is compared for successful answers only; what an error page contains is left
        // open here.
        if (r.result == HttpResult::Ok) {
            EXPECT_EQ(got.body, r.body);
        }
    }
    // Finished requests, failed ones included, must not stay on the client's list.
    EXPECT_EQ(client_.activeCount(), 0u);
}

TEST_F(HttpClientTest, DownloadLandsWholeWithItsProgress) {
    const std::string body(300000, 'z');
    server_.setContent("/big.bin", body);
    server_.setFault("/big.bin", UpdateServer::Fault::SlowBody);
    server_.setSlowBody(4, 20);
    const std::string file = dir_.path() + "big.bin";
    std::vector<std::pair<uint64_t, uint64_t>> progress;

    HttpResponse got = download("/big.bin", file, {}, &progress);

    ASSERT_EQ(got.result, HttpResult::Ok) << got.error;
    EXPECT_EQ(got.bytes, body.size());
    EXPECT_EQ(readFile(file), body);
    EXPECT_FALSE(fs::exists(file + ".part"));
    ASSERT_GE(progress.size(), 2u) << "a slow body reports its way";
    // Each report must be above the one before: repeating the same count would fail here as well
    // as going backwards.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].first, progress[i - 1].first);
    // The last report has to reach the full size, with the total equal to it, so a progress bar
    // fed from these pairs ends full.
    EXPECT_EQ(progress.back().first, body.size());
    EXPECT_EQ(progress.back().second, body.size());
}

// A failed download leaves the target as it was and no partial file behind.
TEST_F(HttpClientTest, FailedDownloadsLeaveTheTargetAlone) {
    server_.setContent("/cut.bin", std::string(200000, 'c'));
    server_.setFault("/cut.bin", UpdateServer::Fault::CutBody);
    server_.setContent("/large.bin", std::string(5000, 'l'));
    server_.setContent("/gone.bin", "x");
    server_.setFault("/gone.bin", UpdateServer::Fault::Status404);
    engine::HttpOptions capped;
    // The body of 5000 bytes is over this cap, so the transfer ends as TooLarge although the
    // server would send it all.
    capped.maxBytes = 4096;
    struct Row {
        const char* path;
        engine::HttpOptions options;
        HttpResult result;
    } rows[] = {
        {"/cut.bin", {}, HttpResult::Network},
        {"/large.bin", capped, HttpResult::TooLarge},
        {"/gone.bin", {}, HttpResult::HttpError},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        // The target is written afresh for each row, so "previous" found afterwards proves that
        // this row's download left it alone.
        const std::string file = dir_.write("target.bin", "previous");
        HttpResponse got = download(r.path, file, r.options);
        EXPECT_EQ(got.result, r.result) << got.error;
        EXPECT_EQ(readFile(file), "previous");
        EXPECT_FALSE(fs::exists(file + ".part"));
    }
}

TEST_F(HttpClientTest, TransferTimeOut) {
    server_.setContent("/slow.bin", std::string(1000, 's'));
    server_.setFault("/slow.bin", UpdateServer::Fault::SlowBody);
    server_.setSlowBody(5, 200);
    engine::HttpOptions quick;
    // The limit is shorter than the slowed body needs. Running out of time must be reported as
    // Timeout, not as the Network result that a cut body gives.
    quick.timeout = 0.1;
    EXPECT_EQ(getText("/slow.bin", quick).result, HttpResult::Timeout);
}

TEST_F(HttpClientTest, CancelledDownloadNeverAnswersAndLeavesNothing) {
    server_.setContent("/slow.bin", std::string(100000, 's'));
    server_.setFault("/slow.bin", UpdateServer::Fault::SlowBody);
    server_.setSlowBody(10, 30);
    const std::string file = dir_.path() + "slow.bin";
    bool answered = false;
    bool moving = false;
    engine::HttpRequestId id = client_.download(
        server_.url() + "/slow.bin", file, [&](const HttpResponse&) { answered = true; },
        [&](uint64_t, uint64_t) { moving = true; });
    // Waits for the first progress report, so the cancel hits a transfer whose body is already
    // arriving rather than one that has not begun.
    ASSERT_TRUE(rktest::runUntil([&] { return moving; },
                                 [&] {
                                     client_.poll();
                                     client_.waitForActivity(10);
                                 }));
    client_.cancel(id);
    // Keeps the client running after the cancel: an answer or a write still on its way would show
    // up in these rounds, and without them the checks below would prove little.
    for (int i = 0; i < 20; ++i) {
        client_.poll();
        client_.waitForActivity(5);
    }
    EXPECT_FALSE(answered);
    EXPECT_EQ(client_.activeCount(), 0u);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file + ".part"));
}

TEST_F(HttpClientTest, RefusedAddressesAndPlacesAnswerOnce) {
    struct Row {
        std::string url;
        std::string file;  // "" for a text request
        HttpResult result;
    } rows[] = {
        {"file:///etc/hostname", "", HttpResult::Network},     // only http and https are fetched
        {"http://127.0.0.1:1/none", "", HttpResult::Network},  // nothing listens there
        {server_.url() + "/x", dir_.path() + "no/such/folder/x", HttpResult::FileError},
    };
    // The path exists on the server, so the third row can fail only because of its target folder,
    // not with a 404.
    server_.setContent("/x", "x");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.url);
        std::optional<HttpResponse> got;
        int calls = 0;
        // Counts the calls as well as keeping the response, since a refusal reported at the start
        // and again from a later poll would look right by its result alone.
        auto done = [&](const HttpResponse& resp) {
            got = resp;
            ++calls;
        };
        // An empty file name selects the text request, so the same checks cover both ways in.
        if (r.file.empty())
            client_.getText(r.url, done);
        else
            client_.download(r.url, r.file, done);
        EXPECT_EQ(waitFor(got).result, r.result);
        // One more poll after the answer gives a second call the chance to happen before the count
        // is checked.
        client_.poll();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(got->body.empty());
    }
}

}  // namespace
