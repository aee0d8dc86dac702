#pragma once
// The entry: start-up of the client, run once per launch before the first
// frame, and the one error handler that every error escaping start-up or a
// later engine callback reaches.
//
// Start-up, in order, all under the error handler:
//   window (desktop: a view "Rk" 0, 0, 640, 1136 when none exists), design
//   resolution 640 x 1136 show-all, frame interval 1/60 s, 2D projection,
//   search paths (below the writable folder first, then the package), the
//   channel SDK, the configuration table, the Game (Game.h: its tables read
//   through the search paths, its session, the device bridge and the
//   managers), the lifecycle hooks, the random seed, frame statistics, and the
//   update scene as the first scene.
// An error during start-up is logged by the handler and thrown on; no Game
// and no scene remain then.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/global_func.h"  // seedFromTime, the seed rule start-up uses
#include "settings.h"

inline constexpr int SIZE_X = 640;   // design width, points
inline constexpr int SIZE_Y = 1136;  // design height, points

struct EntryOptions {
    // The package: the folder holding src/ and res/ (the repository root in this build).
    std::string packageRoot = ".";
    // A folder holding drawn pictures in a res/ of its own, searched after the writable folder
    // and before the package's res/ (the build's art); empty: none.
    std::string artRoot;
    Settings settings;
    // Whole seconds since the epoch for the random seed; the wall clock when empty.
    std::function<int64_t()> clockSeconds;
};

class Game;

// The Game of this launch; the caller keeps it for the run and drops it before the engine goes.
[[nodiscard]] std::unique_ptr<Game> runEntry(const EntryOptions& options);

// The handler installed as engine::setErrorHandler: logs a line of 40 hyphens,
// the text followed by a line break, the trace, 40 hyphens; returns the text.
std::string entryErrorHandler(const std::string& text, const std::string& trace);

// The search paths start-up appends behind the package root, in order.
std::vector<std::string> entrySearchPaths(const std::string& writablePath, const std::string& artRoot = "");

// Undoes what start-up installs outside the Game (the error handler) so that
// another start-up can run (tests). Drop the Game first.
void resetEntry();
