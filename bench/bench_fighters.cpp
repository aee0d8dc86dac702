// The fighters in the client: three girls of the content (their own skill
// configurations and behaviour trees, automatic XP) against the waves of story
// stage 1-10 (monster teams drawn by their weights, each monster with its own
// configuration and tree) in the Game's fight, every kill reported with
// "pass_level" through the client's session to the in-process server, which
// answers by its rules and rolls the drops; server and client take turns on
// one thread, one pump before each frame, as in the tests. No views.
// 36,000 frames (ten minutes of fight) a run; it fails when no monster came or none
// was killed. Budget: at least 6,000 frames a second on one core.

#include <benchmark/benchmark.h>

#include <memory>

#include "Game.h"
#include "data/TableSource.h"
#include "devserver/PassLevelRules.h"
#include "devserver/Server.h"
#include "engine/director/Director.h"
#include "engine/net/Base64.h"
#include "engine/net/RandomKey.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "fight/FightEffects.h"
#include "fight/FightHooks.h"
#include "fight/FightSkills.h"
#include "game/fight/ContentStage.h"
#include "network/net_session.h"
#include "network/network.h"
#include "support/SessionKillReport.h"

namespace {

constexpr int kFrames = 36000;
constexpr double kUnixOffset = 1700000000;

// A client booted on a bare scene and logged in as a guest of the in-process server.
class Session {
public:
    Session() {
        auto* director = engine::Director::getInstance();
        director->reset();
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(RK_RES_DIR);
        data::setResourceRoot(RK_RES_DIR);
        engine::Random::game().seed(7);
        engine::Random::cosmetic().seed(8);
        director->runWithScene(engine::Scene::create("BenchScene"));

        devserver::ServerConfig config;
        // The identity client and server share: drawn for this run, never written down.
        config.clientIdentity = engine::base64Encode(engine::randomKey(18).value_or(std::string(18, 'z')))
                                    .substr(0, devserver::ServerConfig::kClientIdentityLength);
        config.resourceRoot = RK_RES_DIR;
        config.recording = false;
        config.dropSeed = 7;
        config.unixTimeOffset = kUnixOffset;
        server = std::make_unique<devserver::Server>(config);
        ok = server->start();
        player = server->addPlayer("fresh");
        server->player(player)->cur_stayin_level = 10;
        devserver::PassLevelSettings rulesSettings;
        rulesSettings.seed = config.dropSeed;
        rules = devserver::installPassLevelRules(*server, rulesSettings);

        GameOptions options;
        options.settings.set(Settings::kClientIdentity, config.clientIdentity);
        options.config.server_addr = "127.0.0.1";
        options.config.server_port = server->port();
        game = std::make_unique<Game>(std::move(options));
        network& session = network::getInstance();
        session.setClock([] { return engine::Director::getInstance()->getTotalTime() + kUnixOffset; });
        bool connected = false, in = false;
        ok = ok && session.connect([&] { connected = true; });
        runUntil([&] { return connected; });
        session.set_login_info(LOGININFO_PLAYERID, player);
        session.defaultAccountLogin([&](int result, const engine::Value&) { in = result == 1; });
        ok = ok && runUntil([&] { return in; });
    }
    ~Session() {
        game.reset();  // its socket closes before the server goes
        server->stop();
        engine::Director::getInstance()->reset();
    }

    void frame() {
        server->pump(engine::Director::getInstance()->getTotalTime());
        engine::Director::getInstance()->step();
    }
    template <class Done>
    bool runUntil(Done done) {
        for (int i = 0; i < 600 && !done(); ++i) frame();
        return done();
    }

    bool ok = false;
    std::unique_ptr<devserver::Server> server;
    std::shared_ptr<devserver::PassLevelRules> rules;
    int64_t player = 0;
    std::unique_ptr<Game> game;
};

void BM_ThreeGirlsAgainstTheStagesWaves(benchmark::State& state) {
    Session session;
    if (!session.ok) {
        state.SkipWithError("the client did not log in to the local server");
        return;
    }
    FightManager& fight = session.game->fight();
    fighttest::StagePlayerModel player;
    player.level = 10;
    for (int slot = 1; slot <= 3; ++slot) player.formation[slot] = FormationEntry{slot, slot, {}, {}};
    auto report = std::make_shared<rktest::SessionKillReport>();
    FightHooks hooks;
    installFightEffects(hooks);
    installFightSkills(hooks);
    hooks.killReport = report;
    fight.setHooks(hooks);
    fight.setPlayerModel(&player);
    int64_t spawned = 0, waves = 0, lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fighttest::ContentStage stage(fight, player);
        stage.buildGirls();
        fight.setFightStatus(data::FIGHTSTATUS_SEARCHING);
        fight.mainloop();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) session.frame();
        state.PauseTiming();
        spawned += stage.monstersSpawned;
        waves += stage.successes;
        lost += stage.fails;
        fight.releaseAllCharacter();
        state.ResumeTiming();
    }
    fight.setPlayerModel(nullptr);
    if (spawned == 0 || report->granted == 0) {
        state.SkipWithError("the fight stalled: no monster came or none was killed");
        return;
    }
    const double runs = double(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["monsters_per_run"] = double(spawned) / runs;
    state.counters["waves_won_per_run"] = double(waves) / runs;
    state.counters["waves_lost_per_run"] = double(lost) / runs;
    state.counters["kills_granted_per_run"] = double(report->granted) / runs;
    state.counters["kills_refused"] = double(report->refused);
}
BENCHMARK(BM_ThreeGirlsAgainstTheStagesWaves)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
