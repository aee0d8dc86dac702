#include "program.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>

#include "Game.h"
#include "ScriptedPlayer.h"
#include "controller/global_log.h"
#include "engine/base/Time.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Scene.h"
#include "entry.h"

namespace {

// Logs each scene the program enters, checked once a frame.
void watchScenes() {
    auto last = std::make_shared<engine::NodeRef<engine::Scene>>();
    engine::Director::getInstance()->getScheduler()->scheduleEveryFrame([last](double) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // A transition shows the scene it leads to.
        if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->getInScene();
        if (!scene || engine::NodeRef<engine::Scene>(scene) == *last) return;
        *last = scene;
        cclog("rkgame: scene \"%s\"", scene->getName().c_str());
    });
}

std::string packageRoot() {
    const char* env = std::getenv("RK_PACKAGE_DIR");
    return env && *env ? env : ".";
}

void runHeadless(double seconds) {
    auto* director = engine::Director::getInstance();
    const auto frames = static_cast<uint64_t>(seconds / engine::kFrameSeconds + engine::kTimeEpsilon);
    for (uint64_t i = 0; i < frames && !director->isEnded(); ++i) director->step();
}

std::unique_ptr<ScriptedPlayer> startScript(const ProgramOptions& options) {
    std::ifstream in(options.scriptFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto steps = in ? ScriptedPlayer::parse(text.str(), error) : std::nullopt;
    if (!steps) {
        std::fprintf(stderr, "rkgame: script %s: %s\n", options.scriptFile.c_str(),
                     in ? error.c_str() : "cannot be read");
        return nullptr;
    }
    return std::make_unique<ScriptedPlayer>(std::move(*steps), options.smsFolder);
}

}  // namespace

std::string programUsage() {
    return "usage: rkgame [--headless] [--seconds N] [--realtime] [--settings FILE] [--help]\n"
           "  --headless       run in virtual time, as fast as possible (the default)\n"
           "  --seconds N      run N seconds (virtual time headless, wall time in real time);\n"
           "                   default: 60 headless, until the game ends in real time\n"
           "  --realtime       pace the frames to 60 a second\n"
           "  --settings FILE  hosts, ports and keys as a JSON object (default: $RK_SETTINGS,\n"
           "                   else settings.local.json in the writable folder); RK_<KEY>\n"
           "                   variables override it\n"
           "  --script FILE    a scripted player's taps and typed texts (test runs)\n"
           "  --sms-dir DIR    the folder the scripted player's SMS codes are relayed through\n"
           "environment: RK_PACKAGE_DIR (folder holding res/, default the current folder),\n"
           "             RK_WRITABLE_DIR (the writable folder)\n";
}

std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args, std::string& error) {
    ProgramOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.realtime = false;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--seconds") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            char* end = nullptr;
            double s = std::strtod(text->c_str(), &end);
            if (text->empty() || *end != '\0' || !(s >= 0)) {
                error = "--seconds needs a number of seconds, 0 or more";
                return std::nullopt;
            }
            options.seconds = s;
        } else if (arg == "--settings") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            options.settingsFile = *text;
        } else if (arg == "--script" || arg == "--sms-dir") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            (arg == "--script" ? options.scriptFile : options.smsFolder) = *text;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    return options;
}

int runProgram(const std::vector<std::string>& args) {
    std::string error;
    auto options = parseProgramOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "rkgame: %s\n%s", error.c_str(), programUsage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(programUsage().c_str(), stdout);
        return 0;
    }

    std::unique_ptr<Game> game;
    try {
        EntryOptions entry;
        entry.packageRoot = packageRoot();
        const std::string file =
            Settings::locateFile(options->settingsFile, engine::FileUtils::getInstance()->getWritablePath());
        if (!file.empty()) entry.settings = Settings::fromFile(file);
        entry.settings.overlayEnvironment();
        game = runEntry(entry);
    } catch (const SettingsError& e) {
        cclog("rkgame: %s", e.what());
        return 1;
    } catch (const std::exception&) {
        return 1;  // the entry's handler has logged it
    }

    std::unique_ptr<ScriptedPlayer> player;
    if (!options->scriptFile.empty()) {
        player = startScript(*options);
        if (!player) return 2;
    }
    watchScenes();
    if (options->realtime) {
        engine::Director::getInstance()->runRealTime(options->seconds.value_or(-1));
    } else {
        runHeadless(options->seconds.value_or(kDefaultHeadlessSeconds));
    }
    cclog("rkgame: stopped after %.2f s of game time", engine::Director::getInstance()->getTotalTime());
    return player && player->hasFailed() ? 3 : 0;
}
