// The sound service: switches in the device store, the music rules of a
// screen switch, battle effects only in the fight, the platform's extension.
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "data/audio_constants.h"

namespace {

// Plays audio_manager against a headless engine that records its calls, its music and its effects,
// and checks which requests get through. A test normally calls init first, because before it the
// service passes no sound on; init also loads the two switches from the key-value store. After
// that the tests set open_music, open_effect and infight directly and compare the recorded calls.
// The active track is the service's own record, kept apart from what the engine is playing, and a
// screen switch is judged against it.
class AudioManagerTest : public ShellTest {
protected:
    audio_manager& audio() { return audio_manager::getInstance(); }
    // Counts the recorded calls of one operation, so 0 means that the request was stopped inside
    // the service.
    static size_t callCount(const char* op) { return headlessAudio().callsOf(op).size(); }
    // A fresh service and store, as a relaunch of the client finds them.
    void restartClient() {
        restartGame();
        // A new engine starts with an empty record, so counts taken after a restart leave out
        // earlier calls.
        engine::setAudioEngine(std::make_unique<engine::HeadlessAudioEngine>());
    }
};

TEST_F(AudioManagerTest, SilentUntilInitThenSwitchesDefaultOn) {
    audio().playbackgroundMusic(data::LOADING_BGM, true, 0.8f);
    audio().playeffectMusic(data::BUTTON_EFFECT);
    EXPECT_TRUE(headlessAudio().calls().empty());
    // LOADING_BGM is also the value held before anything plays, so this does not show that the
    // silent request stored it.
    EXPECT_EQ(audio().getActiveBGM(), data::LOADING_BGM);

    audio().init();
    EXPECT_TRUE(audio().open_music);
    EXPECT_TRUE(audio().open_effect);
    audio().playbackgroundMusic(data::LOADING_BGM, true, 0.8f);
    EXPECT_EQ(headlessAudio().music().path, data::LOADING_BGM);
    EXPECT_TRUE(headlessAudio().music().loop);
    EXPECT_FLOAT_EQ(headlessAudio().musicVolume(), 0.8f);
}

TEST_F(AudioManagerTest, SwitchesSurviveARestartOfTheClient) {
    // The settings screen turns both off and writes the keys.
    storage::keyValues().setBool(audio_manager::kMusicKey, false);
    storage::keyValues().setBool(audio_manager::kEffectKey, false);
    restartClient();

    // The switches reach the new service through init, which reads both keys; the second half
    // repeats restart and init after changing one of them.
    audio().init();
    EXPECT_FALSE(audio().open_music);
    EXPECT_FALSE(audio().open_effect);
    audio().playbackgroundMusic(data::LOADING_BGM, true, 0.8f);  // the login scene stays silent
    audio().playeffectMusic(data::BUTTON_EFFECT);
    EXPECT_EQ(callCount("playMusic"), 0u);
    EXPECT_EQ(callCount("playEffect"), 0u);

    // The two switches are independent: effects back on, music still off.
    storage::keyValues().setBool(audio_manager::kEffectKey, true);
    restartClient();
    audio().init();
    EXPECT_FALSE(audio().open_music);
    EXPECT_TRUE(audio().open_effect);
}

TEST_F(AudioManagerTest, MusicOffSwitchStopsEffectsAndStartsNothing) {
    audio().init();
    audio().playeffectMusic(data::BUTTON_EFFECT);
    audio().open_music = false;
    // An effect is already playing when music is switched off, so the screen switch has something
    // to stop. It ends the effects but neither starts MAIN_BGM nor records it as active.
    audio().switchLayerBGM(data::MAIN_BGM);
    EXPECT_TRUE(headlessAudio().effects().empty());
    EXPECT_EQ(callCount("stopAllEffects"), 1u);
    EXPECT_EQ(callCount("playMusic"), 0u);
    EXPECT_EQ(audio().getActiveBGM(), data::LOADING_BGM);
}

TEST_F(AudioManagerTest, SameMusicIsNotRestartedOtherMusicPlaysAtScreenVolume) {
    audio().init();
    // Before anything played, the loading music is already activeBGM.
    audio().switchLayerBGM(data::LOADING_BGM);
    EXPECT_EQ(callCount("playMusic"), 0u);

    // The settings screen turns music on: MAIN_BGM at 0.8.
    audio().playbackgroundMusic(data::MAIN_BGM, true, 0.8f);
    EXPECT_EQ(audio().getActiveBGM(), data::MAIN_BGM);
    // Drops the record of the play at 0.8, so the zero counts below concern the repeated request
    // alone.
    headlessAudio().clearCalls();

    // A request for the active track leaves the volume alone too: it stays at 0.8 and does not
    // fall to the 0.3 of a screen switch.
    audio().switchLayerBGM(data::MAIN_BGM);
    EXPECT_EQ(callCount("playMusic"), 0u);
    EXPECT_EQ(callCount("setMusicVolume"), 0u);
    EXPECT_FLOAT_EQ(headlessAudio().musicVolume(), 0.8f);

    audio().switchLayerBGM(data::FAVOR_BGM);
    ASSERT_EQ(callCount("playMusic"), 1u);
    EXPECT_EQ(headlessAudio().music().path, data::FAVOR_BGM);
    EXPECT_TRUE(headlessAudio().music().loop);
    EXPECT_FLOAT_EQ(headlessAudio().musicVolume(), 0.3f);
    EXPECT_EQ(audio().getActiveBGM(), data::FAVOR_BGM);
}

TEST_F(AudioManagerTest, StoppingTheTrackElsewhereKeepsActiveBGM) {
    audio().init();
    audio().playbackgroundMusic(data::MAIN_BGM, true, 0.8f);
    // Goes straight to the engine, past the service, so the active track is not reset by the
    // silence.
    engine::audio().stopMusic();  // the settings screen's music switch
    audio().open_music = false;
    EXPECT_EQ(audio().getActiveBGM(), data::MAIN_BGM);
}

TEST_F(AudioManagerTest, BattleEffectsOnlyWhileTheFightIsShown) {
    audio().init();
    // Effects are on here, but infight is still false, and that alone gives kNoAudio.
    EXPECT_EQ(audio().playFightEffect(data::FIGHT_WIN_EFFECT), engine::kNoAudio);
    audio().infight = true;
    const engine::AudioId id = audio().playFightEffect(data::FIGHT_WIN_EFFECT, 0.7f);
    ASSERT_NE(id, engine::kNoAudio);
    const auto* effect = headlessAudio().effect(id);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->loop);
    EXPECT_FLOAT_EQ(effect->gain, 0.7f);
    EXPECT_FLOAT_EQ(effect->pitch, 1.0f);
    EXPECT_FLOAT_EQ(effect->pan, 0.0f);

    audio().open_effect = false;
    EXPECT_EQ(audio().playFightEffect(data::FIGHT_WIN_EFFECT), engine::kNoAudio);
    // Three requests make one engine call: infight stops the first and open_effect the last.
    EXPECT_EQ(callCount("playEffect"), 1u);
}

TEST_F(AudioManagerTest, InterfaceEffectsLoopOnlyWhenAskedAndPauseTogether) {
    audio().init();
    // Leaves loop and gain at their defaults, false and 0.5, while the next call sets both.
    const engine::AudioId once = audio().playeffectMusic(data::BUTTON_EFFECT);
    const engine::AudioId looped = audio().playeffectMusic(data::TWIST_EFFECT, true, 0.2f);
    ASSERT_NE(headlessAudio().effect(once), nullptr);
    ASSERT_NE(headlessAudio().effect(looped), nullptr);
    EXPECT_FALSE(headlessAudio().effect(once)->loop);
    EXPECT_FLOAT_EQ(headlessAudio().effect(once)->gain, 0.5f);
    EXPECT_TRUE(headlessAudio().effect(looped)->loop);
    EXPECT_FLOAT_EQ(headlessAudio().effect(looped)->gain, 0.2f);

    audio().pauseeffectMusic();
    EXPECT_TRUE(headlessAudio().effect(once)->paused);
    EXPECT_TRUE(headlessAudio().effect(looped)->paused);
}

TEST_F(AudioManagerTest, EffectExtensionFollowsThePlatform) {
    struct Row {
        const char* platform;
        const char* file;
    };
    const Row rows[] = {{"android", "sound/button.ogg"},
                        {"ios", "sound/button.wav"},
                        {"windows", "sound/button.wav"},
                        {"mac", "sound/button.wav"},
                        {"unknown", "sound/button.wav"}};
    audio().init();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.platform);
        // Changed between plays without another init, so the extension is chosen when the effect
        // is played. Only "android" gives .ogg; the "unknown" row shows that .wav is the fallback.
        audio().setPlatform(row.platform);
        const engine::AudioId id = audio().playeffectMusic("sound/button");
        ASSERT_NE(headlessAudio().effect(id), nullptr);
        EXPECT_EQ(headlessAudio().effect(id)->path, row.file);
    }
}

}  // namespace
