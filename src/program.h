#pragma once
// The client program rkgame: boots through the entry, then runs the frame
// loop headless in virtual time (as fast as the machine allows) or paced to
// 60 frames a second, logging each scene it enters. With --window it shows
// the game in a desktop window and takes the mouse and keys; with
// --screenshot it runs headless and writes the last frame as a PNG.

#include <optional>
#include <string>
#include <vector>

struct ProgramOptions {
    bool realtime = false;
    std::optional<double>
        seconds;  // headless default kDefaultHeadlessSeconds; real time: until the game ends
    std::string settingsFile;
    bool help = false;
    bool window = false;         // a desktop window, on the real clock
    std::optional<float> scale;  // window (or screenshot) pixels per design point
    std::string screenshotFile;  // "" for none
    std::string scriptFile;         // a scripted player's steps (ScriptedPlayer.h); test infrastructure
    std::string smsFolder;          // the device's SMS relay with the local server ("" none)
    double rate = 1;                // real time: seconds of game time a wall second (test runs of long play)
};

inline constexpr double kDefaultHeadlessSeconds = 60;

// Parses the arguments after the program name; std::nullopt (with `error` set) on a bad one.
std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args, std::string& error);
std::string programUsage();

// The folder holding res/: $RK_PACKAGE_DIR when set, else the current folder, else the
// source tree this program was built from; std::nullopt (with a one-line `error` saying how
// to point at it) when the chosen one has no res/config.json.
std::optional<std::string> locatePackageRoot(std::string& error);

// Runs the program; the process exit code: 0 after the run, 1 when start-up
// failed, 2 on bad arguments or a script that does not read, 3 when the
// scripted player failed a step.
int runProgram(const std::vector<std::string>& args);
