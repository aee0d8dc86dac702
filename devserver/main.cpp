// rkdevserver: the local game server stand-in as a program.
//
//     rkdevserver --port N [--settings FILE] [--heartbeat SECONDS] [--sms-dir DIR] [--clock-rate R]
//     rkdevserver --help
//
// Listens on the loopback address and pumps the server in real time until
// SIGINT or SIGTERM, waiting on its sockets between pumps, so an answer goes
// out as soon as its request is read. The log names connections and requests,
// never secrets.
//
// With --sms-dir it also stands in for the SMS service's delivery to the
// device of an rkgame given the same --sms-dir (engine/sdk/HeadlessSmsService.h):
// an empty file DIR/outbox/PHONE asks for a code, which is written to
// DIR/inbox/PHONE (a folder of mode 0700).

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "data/TableSource.h"
#include "devserver/Server.h"
#include "devserver/ServerSettings.h"
#include "engine/base/Log.h"

namespace {

constexpr double kLongestWaitSeconds = 0.5;
constexpr double kSmsScanSeconds = 0.05;  // how often a relay folder is looked at

volatile std::sig_atomic_t stopRequested = 0;

// Whether stderr is /dev/null: then nothing reads the lines of each request.
bool logDiscarded() {
    struct stat log {};
    struct stat null {};
    return ::fstat(2, &log) == 0 && ::stat("/dev/null", &null) == 0 && S_ISCHR(log.st_mode) &&
           log.st_rdev == null.st_rdev;
}

void onSignal(int) {
    stopRequested = 1;
}

constexpr const char* kUsage =
    "usage: rkdevserver --port N [--settings FILE] [--heartbeat SECONDS] [--sms-dir DIR] [--clock-rate R]\n";

int usage(const char* why) {
    std::fprintf(stderr, "rkdevserver: %s\n%s", why, kUsage);
    return 2;
}

int help() {
    std::printf(
        "%s\n"
        "The local stand-in for the game server. Listens on the loopback address, prints\n"
        "\"rkdevserver: port N\" and serves until SIGINT or SIGTERM; the log (stderr) names\n"
        "connections and requests, never a value.\n"
        "\n"
        "  --port N             port to listen on; 0 takes a free one\n"
        "  --settings FILE      JSON settings, the keys below (others are the client's)\n"
        "  --heartbeat SECONDS  heartbeat period (default 5; 0 sends none)\n"
        "  --sms-dir DIR        relay SMS codes to a scripted player through DIR\n"
        "  --clock-rate R       the server's clock runs R seconds a wall second (1 to 1000,\n"
        "                       default 1), for a client paced with rkgame --rate R\n"
        "  -h, --help           print this and exit\n"
        "\n"
        "Settings:\n",
        kUsage);
    for (const devserver::ServerSetting& s : devserver::serverSettings())
        std::printf("  %-20s %s %s\n", s.key,
                    s.kind == devserver::ServerSetting::Kind::Seconds ? "seconds"
                    : s.kind == devserver::ServerSetting::Kind::Flag  ? "flag   "
                                                                      : "text   ",
                    s.help);
    std::printf(
        "\n"
        "The client identity (21 printable ASCII characters, shared with the client)\n"
        "comes from the settings file or the environment variable %s, which wins.\n",
        devserver::kIdentityEnvironment);
    return 0;
}

namespace fs = std::filesystem;

bool isDigits(const std::string& text) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Answers each request in DIR/outbox with a code in DIR/inbox, written whole (a temporary file renamed).
void relaySmsCodes(devserver::Server& server, const fs::path& folder) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "outbox", error)) {
        const std::string phone = entry.path().filename().string();
        fs::remove(entry.path(), error);
        if (!isDigits(phone)) continue;
        std::optional<std::string> code = server.sendSmsCode(phone);
        if (!code) continue;
        const fs::path temporary = folder / "inbox" / (phone + ".part");
        {
            std::ofstream out(temporary, std::ios::trunc);
            out << *code << '\n';
        }
        fs::rename(temporary, folder / "inbox" / phone, error);
    }
}

bool parseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && end != text && *end == '\0';
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The server's clock: the wall clock, or with a rate R above 1 a clock that runs R seconds a wall
// second from the start, for a client paced to the same rate (test runs of long play).
class ServerClock {
public:
    explicit ServerClock(double rate) : rate_(rate), start_(wallSeconds()) {}
    double now() const { return start_ + (wallSeconds() - start_) * rate_; }
    double wallFor(double serverSeconds) const { return serverSeconds / rate_; }

private:
    double rate_;
    double start_;
};

}  // namespace

int main(int argc, char** argv) {
    // The log is written once a pump, not a line at a time: under load a line per request would
    // cost the loop a system call each.
    static char logBuffer[1 << 16];
    std::setvbuf(stderr, logBuffer, _IOFBF, sizeof logBuffer);
    std::optional<double> port;
    std::optional<double> heartbeat;
    double clockRate = 1;
    std::string settingsPath;
    std::string smsFolder;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") return help();
    }
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        double number = 0;
        if (arg == "--port") {
            if (!parseNumber(value, number) || number < 0 || number > 65535 ||
                number != static_cast<int>(number)) {
                return usage("--port takes 0 to 65535");
            }
            port = number;
        } else if (arg == "--settings") {
            settingsPath = value;
        } else if (arg == "--sms-dir") {
            smsFolder = value;
        } else if (arg == "--heartbeat") {
            if (!parseNumber(value, number) || number < 0) return usage("--heartbeat takes seconds");
            heartbeat = number;
        } else if (arg == "--clock-rate") {
            if (!parseNumber(value, number) || !(number >= 1) || number > 1000)
                return usage("--clock-rate takes 1 to 1000");
            clockRate = number;
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    if (!port) return usage("--port is required (0 takes a free port)");

    devserver::ServerConfig config;
    config.recording = false;  // a long run keeps no history
    // Busy pumps read and write their sockets on a few cores; requests run on this thread.
    config.ioThreads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 5u)) - 1;
    config.commitBehind = true;  // commits do not hold up the answers of other players
    config.logRequests = !logDiscarded();
    std::string error;
    if (!devserver::loadServerSettings(settingsPath, config, &error)) {
        std::fprintf(stderr, "rkdevserver: %s\n", error.c_str());
        return 1;
    }
    if (heartbeat) config.heartbeatSeconds = *heartbeat;
    if (!config.hasValidIdentity()) {
        std::fprintf(stderr,
                     "rkdevserver: the client identity (settings client_identity or %s) must be 21 "
                     "printable ASCII characters\n",
                     devserver::kIdentityEnvironment);
        return 1;
    }
    data::setResourceRoot(config.resourceRoot);

    devserver::Server server(config);
    if (!server.start(static_cast<uint16_t>(*port))) return 1;
    std::printf("rkdevserver: port %u\n", static_cast<unsigned>(server.port()));
    std::fflush(stdout);

    if (!smsFolder.empty()) {
        std::error_code error;
        for (const char* box : {"outbox", "inbox"}) fs::create_directories(fs::path(smsFolder) / box, error);
        ::chmod(smsFolder.c_str(), 0700);
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const ServerClock clock(clockRate);
    while (!stopRequested) {
        server.pump(clock.now());
        if (!smsFolder.empty()) relaySmsCodes(server, smsFolder);
        std::fflush(stderr);
        // Until a socket has something or the next timer is due; a signal ends the wait early, and
        // the bound catches one that came just before it began. A relay folder is looked at every
        // kSmsScanSeconds.
        server.wait(std::clamp(clock.wallFor(server.nextTimer() - clock.now()), 0.0,
                               smsFolder.empty() ? kLongestWaitSeconds : kSmsScanSeconds));
    }
    server.stop();
    std::fflush(stderr);
    return 0;
}
