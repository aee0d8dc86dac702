/*
 * Turns the command line into one run of the game and an exit code. runProgram parses the options,
 * finds the package folder, merges the settings with the environment and starts the game through
 * runEntry, after opening a window when one is asked for. It then hangs helpers on the shared
 * director (a scene logger, the SMS relay, an end listener for the last picture) and drives one of
 * three loops. After the loop, the listeners that point at its local objects are cleared before
 * those objects go, and the screenshot and the script's result decide the exit code.
 */
#include "program.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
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
#include "engine/render/Image.h"
#include "engine/render/OffscreenDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/HeadlessSmsService.h"
#include "entry.h"

namespace {

// Logs each scene the program enters, checked once a frame.
void watchScenes() {
    // Shared, because the callback's own captures are const and it still has to update the last
    // scene logged.
    auto last = std::make_shared<engine::NodeRef<engine::Scene>>();
    engine::Director::getInstance()->getScheduler()->scheduleEveryFrame([last](double) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // A transition shows the scene it leads to.
        if (auto* t = dynamic_cast<engine::TransitionScene*>(scene)) scene = t->getInScene();
        // The scene a transition brings in was logged when the transition began. When it later
        // becomes the running scene itself it equals `last`, so it is not logged twice. A null
        // scene leaves `last` as it was.
        if (!scene || engine::NodeRef<engine::Scene>(scene) == *last) return;
        *last = scene;
        cclog("rkgame: scene \"%s\"", scene->getName().c_str());
    });
}

constexpr const char* kFontFileKey = "font_file";  // setting: the font texts fall back to

bool hasConfig(const std::string& root) {
    // The error_code form makes a missing or unreadable path come back as false instead of
    // throwing, so callers can try one folder after another.
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(root) / "res/config.json", ec);
}

engine::RendererOptions rendererOptions(const Settings& settings) {
    engine::RendererOptions options;
    options.fontFile = settings.getOr(kFontFileKey, "");
    // A non-empty environment variable wins over the setting; one set to an empty string counts as
    // not set and keeps the setting's font.
    if (const char* env = std::getenv(Settings::environmentName(kFontFileKey).c_str()); env && *env) {
        options.fontFile = env;
    }
    return options;
}

// Writes `image` (the frame the director shows now when empty); false (logged) when it cannot.
bool writeScreenshot(const std::string& file, engine::Image image, float scale,
                     const engine::RendererOptions& options) {
    // The end listener in runProgram fills the image only when the game ended itself. After a run
    // that used up its seconds it is still empty, and the director's present frame is captured
    // here.
    if (image.isEmpty()) image = engine::captureFrame(scale, options);
    const std::string path = std::filesystem::absolute(file).string();
    // Tested again because the capture above may itself yield nothing.
    if (image.isEmpty() || !engine::savePngImage(image, path)) {
        cclog("rkgame: cannot write the screenshot \"%s\"", path.c_str());
        return false;
    }
    cclog("rkgame: screenshot %d x %d written to \"%s\"", image.width, image.height, path.c_str());
    return true;
}

// Shot steps of a script write NAME.png and NAME.draw.json (what the frame drew) into the
// folder of the --screenshot file.
ScriptedPlayer::Shooter shooterInto(const std::string& screenshotFile,
                                    const engine::RendererOptions& options) {
    // Made absolute now and copied into the returned function, which runs later, during the
    // script's steps. With --screenshot out/last.png, a step named menu writes out/menu.png and
    // out/menu.draw.json.
    const std::filesystem::path folder = std::filesystem::absolute(screenshotFile).parent_path();
    return [folder, options](const std::string& name) {
        std::error_code ec;
        // A failure to make the folder is not reported here; it shows below, when the files cannot
        // be written into it.
        std::filesystem::create_directories(folder, ec);
        engine::DrawList list;
        // One capture fills both the picture and the draw list, so the two files describe the same
        // frame. The scale is fixed at 1, whatever --scale says.
        const engine::Image image = engine::captureFrame(1, options, &list);
        const std::string picture = (folder / (name + ".png")).string();
        std::ofstream drawn(folder / (name + ".draw.json"), std::ios::binary);
        drawn << list.toJson();
        // The stream is false when the JSON file did not open, so a missing draw list fails the
        // shot just as a missing picture does.
        if (image.isEmpty() || !engine::savePngImage(image, picture) || !drawn) {
            cclog("rkgame: cannot write the shot \"%s\"", picture.c_str());
            return false;
        }
        return true;
    };
}

// Says which clock the run counted: game time headless; the wall clock (and the game time it
// held) in real time, where frames the machine could not keep up with are not made up.
void logStop(bool realtime, double rate, std::chrono::steady_clock::time_point wallStart) {
    const double game = engine::Director::getInstance()->getTotalTime();
    if (!realtime) {
        cclog("rkgame: stopped after %.2f s of game time (virtual, unpaced)", game);
        return;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (rate == 1) {
        cclog("rkgame: stopped after %.2f s of wall time (%.2f s of game time)", wall, game);
    } else {
        cclog("rkgame: stopped after %.2f s of wall time at rate %g (%.2f s of game time)", wall, rate, game);
    }
}

constexpr double kSmsPollSeconds = 0.1;

// The device's side of the local server's SMS relay: codes sent to a phone arrive on the
// device, and a window shows each as the phone's notification.
void startSmsRelay(const std::string& folder, engine::Window* window) {
    // Only the headless SMS service has a relay folder. With another service, or without
    // --sms-dir, nothing is set up and no polling is scheduled.
    auto* sms = dynamic_cast<engine::HeadlessSmsService*>(&engine::smsService());
    if (!sms || folder.empty()) return;
    sms->setRelayFolder(folder);
    if (window) {
        // The listener keeps a bare window pointer, so stopSmsRelay has to drop it before the
        // window is destroyed.
        sms->setArrivalListener([window](const engine::SmsArrival& arrival) {
            window->getNotices().post("短信 " + arrival.phone, "验证码：" + arrival.code);
        });
    }
    engine::Director::getInstance()->getScheduler()->schedule([sms](double) { sms->poll(); },
                                                              kSmsPollSeconds);
}

// Called after each run, with or without --sms-dir; the cast skips a service of another kind.
void stopSmsRelay() {
    if (auto* sms = dynamic_cast<engine::HeadlessSmsService*>(&engine::smsService())) {
        sms->setArrivalListener({});
        sms->setRelayFolder("");
    }
}

void runHeadless(double seconds) {
    auto* director = engine::Director::getInstance();
    // Counts whole frames and drops a part of one. The small addition saves a frame when rounding
    // leaves the quotient just under a whole number: with frames of 1/60 s, 2 seconds give 120
    // even if the division yields 119.9999999999.
    const auto frames = static_cast<uint64_t>(seconds / engine::kFrameSeconds + engine::kTimeEpsilon);
    // The end of the game is tested before each step, so a game that has already ended is not
    // stepped again; a count of 0 steps nothing.
    for (uint64_t i = 0; i < frames && !director->isEnded(); ++i) director->step();
}

std::unique_ptr<ScriptedPlayer> startScript(const ProgramOptions& options) {
    std::ifstream in(options.scriptFile);
    std::stringstream text;
    // Reading through rdbuf leaves the state of `in` as opening set it, so below `in` is false
    // when the file could not be opened. An empty file reaches parse as an empty text.
    text << in.rdbuf();
    std::string error;
    auto steps = in ? ScriptedPlayer::parse(text.str(), error) : std::nullopt;
    if (!steps) {
        std::fprintf(stderr, "rkgame: script %s: %s\n", options.scriptFile.c_str(),
                     in ? error.c_str() : "cannot be read");
        // Null makes runProgram leave with code 2, the same as for bad arguments.
        return nullptr;
    }
    return std::make_unique<ScriptedPlayer>(std::move(*steps));
}

}  // namespace

std::string programUsage() {
    // Plain text that nothing ties to parseProgramOptions: a new option, range or default has to
    // be changed in both places.
    return "usage: rkgame [--headless | --window] [--seconds N] [--realtime [--rate R]] [--scale F]\n"
           "              [--screenshot FILE] [--script FILE] [--sms-dir DIR]\n"
           "              [--settings FILE] [--help]\n"
           "  --headless         run in virtual time, as fast as possible (the default)\n"
           "  --window           show the game in a window, 60 frames a second; the mouse is a\n"
           "                     finger, Escape or Backspace the back key\n"
           "  --scale F          window pixels per design point (default: fit the desktop);\n"
           "                     with --screenshot, the picture's (default 1)\n"
           "  --screenshot FILE  run headless, then write the last frame to FILE as a PNG; a\n"
           "                     script's shot steps write NAME.png and NAME.draw.json (what\n"
           "                     the frame drew) into FILE's folder\n"
           "  --seconds N        run N seconds (virtual time headless, wall time in real time);\n"
           "                     default: 60 headless, until the game ends or the window closes\n"
           "  --realtime         pace the frames to 60 a second\n"
           "  --rate R           with --realtime, R seconds of game time a wall second (1 to 1000;\n"
           "                     --seconds N then lasts N / R wall seconds); against rkdevserver\n"
           "                     --clock-rate R\n"
           "  --script FILE      play the scripted player's steps (src/ScriptedPlayer.h)\n"
           "  --sms-dir DIR      the device's side of rkdevserver --sms-dir DIR: SMS codes the\n"
           "                     local server sends arrive there; a window shows each as the\n"
           "                     phone's notification\n"
           "  --settings FILE    hosts, ports and keys as a JSON object (default: $RK_SETTINGS,\n"
           "                     else settings.local.json in the writable folder); RK_<KEY>\n"
           "                     variables override it; \"font_file\" (or RK_FONT_FILE) names the\n"
           "                     font for texts (default: a CJK font of the system)\n"
           "environment: RK_PACKAGE_DIR (folder holding res/; default the current folder, else\n"
           "             the source tree), RK_ART_DIR (folder holding the drawn pictures in\n"
           "             res/; default the build's art), RK_WRITABLE_DIR (the writable folder)\n";
}

std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args, std::string& error) {
    ProgramOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves `i` past it, so the loop goes on after the value.
        // Whatever follows is the value, even another option: in `--seconds --realtime` the second
        // word is read as the number and refused.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad argument after --help still ends in an error.
            options.help = true;
        } else if (arg == "--headless") {
            // The last of --headless and --realtime wins. Neither touches `window`, which
            // runProgram looks at first.
            options.realtime = false;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--seconds") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            char* end = nullptr;
            double s = std::strtod(text->c_str(), &end);
            // An empty text needs its own test, since strtod then stops at the terminating zero as
            // if it had read everything. `*end` refuses trailing characters, as in `5s`, and the
            // negated comparison refuses NaN, for which `s >= 0` is false.
            if (text->empty() || *end != '\0' || !(s >= 0)) {
                error = "--seconds needs a number of seconds, 0 or more";
                return std::nullopt;
            }
            options.seconds = s;
        } else if (arg == "--settings") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            options.settingsFile = *text;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--scale") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            char* end = nullptr;
            const float f = std::strtof(text->c_str(), &end);
            // Same checks as for --seconds. A scale of 0 is refused, which leaves 0 free to mean
            // "not given" when the window is opened.
            if (text->empty() || *end != '\0' || !(f > 0 && f <= engine::Window::kMaxScale)) {
                error = "--scale needs a number above 0 and at most 4";
                return std::nullopt;
            }
            options.scale = f;
        } else if (arg == "--screenshot") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            if (text->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            options.screenshotFile = *text;
        } else if (arg == "--rate") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            char* end = nullptr;
            const double r = std::strtod(text->c_str(), &end);
            // Both bounds are allowed. runProgram divides the frame interval and the run length by
            // the rate, so 0 must not get through.
            if (text->empty() || *end != '\0' || !(r >= 1 && r <= 1000)) {
                error = "--rate needs a number from 1 to 1000";
                return std::nullopt;
            }
            options.rate = r;
        } else if (arg == "--script" || arg == "--sms-dir") {
            // These two options differ only in the string they fill, so the conditional below
            // picks the member to assign.
            const std::string* text = value();
            if (!text) return std::nullopt;
            (arg == "--script" ? options.scriptFile : options.smsFolder) = *text;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (options.window && !options.screenshotFile.empty()) {
        error = "--window and --screenshot do not go together";
        return std::nullopt;
    }
    return options;
}

namespace {

// The drawn pictures: $RK_ART_DIR, else the build's art folder when it has been drawn.
std::string locateArtRoot() {
    // A non-empty RK_ART_DIR is taken as it stands, without looking for res/ in it. The built-in
    // folder is used only if it holds res/; otherwise the root is empty.
    if (const char* env = std::getenv("RK_ART_DIR"); env && *env) return env;
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(RK_ART_TREE) / "res", ec) ? RK_ART_TREE : "";
}

}  // namespace

std::optional<std::string> locatePackageRoot(std::string& error) {
    if (const char* env = std::getenv("RK_PACKAGE_DIR"); env && *env) {
        // A folder named in the environment is the sole candidate. Without a config in it the
        // search ends in an error, so a mistyped path does not quietly run another copy of the
        // package.
        if (hasConfig(env)) return std::string(env);
        error = std::string("no res/config.json in RK_PACKAGE_DIR (") + env +
                "); point RK_PACKAGE_DIR at the folder that holds res/";
        return std::nullopt;
    }
    // The current folder comes before the source tree, so a program started inside a package
    // folder uses that package.
    if (hasConfig(".")) return std::string(".");
    if (hasConfig(RK_SOURCE_TREE)) return std::string(RK_SOURCE_TREE);
    error = "no res/config.json in the current folder nor in the source tree (" RK_SOURCE_TREE
            "); set RK_PACKAGE_DIR to the folder that holds res/";
    return std::nullopt;
}

int runProgram(const std::vector<std::string>& args) {
    std::string error;
    auto options = parseProgramOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "rkgame: %s\n%s", error.c_str(), programUsage().c_str());
        return 2;
    }
    // Answered before the package is looked for, so the help works where there is no res/ folder.
    if (options->help) {
        std::fputs(programUsage().c_str(), stdout);
        return 0;
    }

    // Locals are destroyed in reverse order of declaration, so the script player goes first, then
    // the window, then the game. Moving these declarations changes that order.
    std::unique_ptr<Game> game;
    const std::optional<std::string> package = locatePackageRoot(error);
    if (!package) {
        std::fprintf(stderr, "rkgame: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<engine::Window> window;
    engine::RendererOptions drawing;
    try {
        EntryOptions entry;
        entry.packageRoot = *package;
        entry.artRoot = locateArtRoot();
        const std::string file =
            Settings::locateFile(options->settingsFile, engine::FileUtils::getInstance()->getWritablePath());
        // An empty name means there is no settings file; the settings then stay as constructed
        // until the environment is laid over them.
        if (!file.empty()) entry.settings = Settings::fromFile(file);
        // Comes after the file so that variables override it, and before rendererOptions so that
        // the font is chosen from the merged settings.
        entry.settings.overlayEnvironment();
        drawing = rendererOptions(entry.settings);
        engine::installOffscreenDrawing(drawing);  // off-screen targets draw as the frames do
        if (options->window) {
            engine::WindowOptions w;
            w.designSize = engine::Size(SIZE_X, SIZE_Y);
            // The parser never lets 0 through as a real scale, so here it stands for no --scale,
            // and the window is fitted to the desktop.
            w.scale = options->scale.value_or(0);
            w.renderer = drawing;
            // Opened before runEntry, so a window that cannot open ends the program with 1 before
            // the game is started.
            window = engine::Window::open(w, error);
            if (!window) {
                cclog("rkgame: %s", error.c_str());
                return 1;
            }
        }
        game = runEntry(entry);
    } catch (const SettingsError& e) {
        // Settings errors need this handler of their own, because the general one below prints
        // nothing.
        cclog("rkgame: %s", e.what());
        return 1;
    } catch (const std::exception&) {
        return 1;  // the entry's handler has logged it
    }

    std::unique_ptr<ScriptedPlayer> player;
    if (!options->scriptFile.empty()) {
        // The script is read once the game has started, so a script that does not parse ends a
        // program that is already set up.
        player = startScript(*options);
        if (!player) return 2;
        // Without --screenshot there is no folder to write into, and the player gets no shooter.
        if (!options->screenshotFile.empty())
            player->setShooter(shooterInto(options->screenshotFile, drawing));
    }
    watchScenes();
    // The window pointer is null in a run without a window; codes are then still polled for, but
    // no notice is posted.
    startSmsRelay(options->smsFolder, window.get());
    auto* director = engine::Director::getInstance();
    // When the game ends itself (a script's end, the quit dialog), the picture is the frame it
    // ended on, taken before its scene goes.
    engine::Image lastFrame;
    if (!options->screenshotFile.empty()) {
        director->setEndListener([&lastFrame, scale = options->scale.value_or(1), &drawing] {
            lastFrame = engine::captureFrame(scale, drawing);
        });
    }
    // Taken after start-up, so the time spent loading is not part of the wall time that logStop
    // reports.
    const auto wallStart = std::chrono::steady_clock::now();
    // Tested first, so --window runs on the real clock with or without --realtime. A limit of -1
    // means no limit: the loop runs until the game ends or the window closes.
    if (window) {
        window->runRealTime(options->seconds.value_or(-1));
    } else if (options->realtime) {
        // At a rate above 1 the same frames of 1/60 s are paced closer together.
        director->setAnimationInterval(engine::kFrameSeconds / options->rate);
        // --seconds counts game time, so the wall limit is divided by the rate. With --seconds 60
        // --rate 10 the loop lasts 6 wall seconds with frames 1/600 s apart, which is 3600 frames,
        // the same number as at rate 1, if the machine keeps up.
        director->runRealTime(options->seconds ? *options->seconds / options->rate : -1);
    } else {
        runHeadless(options->seconds.value_or(kDefaultHeadlessSeconds));
    }
    // The listener refers to `lastFrame` and `drawing`, locals of this function, so the director
    // must not keep it past this call.
    director->setEndListener({});
    stopSmsRelay();
    logStop(window || options->realtime, options->rate, wallStart);
    // Comes before the script's result, so when both the screenshot and the script fail the exit
    // code is 1, not 3. The move gives `lastFrame` up; it is not read again.
    if (!options->screenshotFile.empty() && !writeScreenshot(options->screenshotFile, std::move(lastFrame),
                                                             options->scale.value_or(1), drawing)) {
        return 1;
    }
    // Without a script the player is null and the run counts as a success.
    return player && player->hasFailed() ? 3 : 0;
}
