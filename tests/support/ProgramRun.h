#pragma once
// rkgame and rkdevserver run as their own processes, the way scripts/run
// starts them: the local server on a free loopback port with the SMS relay of
// a run folder, the client against it with a fresh writable folder. Waits are
// bounded and only guard against a hang; nothing is timed.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"

namespace rktest {

// A sanitizer build plays a few hundred frames a wall second: a run paced at a rate above 1 falls
// behind its clock there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

std::string readFile(const std::string& path);

// Starts `args` (args[0] the program) with exactly `env` (and PATH), in
// `folder` when one is given, its output and errors to the file `out`; the
// process id, or -1.
pid_t spawnProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::string& out, const std::string& folder = "");

struct ProgramResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// spawnProgram run to its end.
ProgramResult runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         const std::string& folder = "");

// The lines of a program's log that tell of a fault ("error", "fault", "fail", "exception",
// "abort", "crash"), grouped by the word; "" when there are none.
std::string faultLines(const std::string& log);

// How many times `what` occurs in `text`, overlapping occurrences included.
int countOf(const std::string& text, const std::string& what);

class ProgramRun {
public:
    // `newPlayerFixture`: the server's fixture for new players ("" its default).
    explicit ProgramRun(const std::string& newPlayerFixture = "");
    ~ProgramRun();  // ends the server
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Starts rkdevserver with `extra` arguments; false (with its log in `error`) when it names no port.
    bool startServer(std::string& error, const std::vector<std::string>& extra = {});
    // The server's log so far (stderr and stdout).
    std::string serverLog() const;
    const std::string& port() const { return port_; }
    const std::string& runFolder() const { return run_.path(); }
    // The server's players file.
    std::string databasePath() const { return run_.path() + "players.sqlite"; }

    // Runs rkgame against the server to its end: the scripted player of
    // scripts/players/`script` (an absolute path as it stands; none when empty) for `seconds` of game time,
    // with `extra` arguments; its exit code and output.
    std::pair<int, std::string> play(const std::string& script, const std::string& seconds,
                                     const std::vector<std::string>& extra = {});

private:
    TempDir run_{"rk-scripted"};
    TempDir writable_{"rk-writable"};
    std::string settings_;
    std::string port_;
    pid_t server_ = -1;
};

}  // namespace rktest
