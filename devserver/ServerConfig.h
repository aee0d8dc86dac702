#pragma once
// What a Server is started with. The client-identity text is a secret shared
// with the client: it comes from a settings file or the environment (see
// ServerSettings.h), never from source, and never reaches a log line.

#include <cstddef>
#include <cstdint>
#include <string>

namespace devserver {

struct ServerConfig {
    static constexpr size_t kClientIdentityLength = 21;

    std::string clientIdentity;        // the 21 ASCII characters every handshake must carry
    std::string resourceRoot = "res";  // proto/*.schema, devserver/players/*.json, devserver/notices.json
    double heartbeatSeconds = 5.0;     // period of the heartbeat push
    double smsCodeSeconds = 300.0;     // lifetime of an SMS code
    double unixTimeOffset = 0.0;       // added to the pump's `now` to give the server's Unix time
    bool recording = true;             // keep the lists of requests, pushes and push answers
    std::string databasePath;          // SQLite file the players live in between runs; empty: memory only
    uint64_t dropSeed = 1;             // the stream the kill rewards ("pass_level") are rolled from
    size_t answerCacheSize = 512;      // answers kept per client session for resends
    // A client session without a connection for this long is forgotten, and
    // its key no longer resumes. A client reconnects within about 3.5 minutes
    // of a loss (a background return or its 93 s reconnect loop).
    double sessionIdleSeconds = 600.0;
    // The fixture new players start from (players/<name>.json): letters, digits and '_' only.
    std::string newPlayerFixture = "fresh";
    // The secret the payment services sign their receipts with (setting
    // "payment_receipt_key"); empty: no paid purchase is ever confirmed.
    std::string paymentReceiptKey;
    bool production = false;  // a production server refuses the test payment client
    // The zone the server's days turn in (setting "server_time_zone", shared with the client that
    // reads the server's dates): "+08:00", "-05:30", "UTC". Empty: UTC.
    std::string timeZone;
    // Whether the test payment client's purchases, which nothing paid, are
    // credited (setting "test_payments"); off by default, and never on a
    // production server.
    bool testPayments = false;
    // Threads that share a pump's socket reads and writes with the pumping thread (the system
    // calls, where most of a busy pump's time goes); 0: the pumping thread makes them all.
    // Requests are handled on the pumping thread either way.
    int ioThreads = 0;
    // With a player file: the pump hands its changes to the file's writer and goes on, and an
    // answer leaves in a later pump, once what it reports is in the file (the program). Off, each
    // pump waits for its own changes to be in the file (a test on a virtual clock, whose frames
    // do not wait for the wall clock), so an answer leaves in the pump that read its request.
    bool commitBehind = false;
    // A log line for every request, push and push answer; off where nobody reads the log (the
    // program with its log on /dev/null), whose other lines stay.
    bool logRequests = true;

    // 21 printable ASCII characters.
    bool hasValidIdentity() const;
};

}  // namespace devserver
