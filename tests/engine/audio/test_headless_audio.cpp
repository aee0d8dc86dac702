/*
 * Plays music and effects on the headless engine, which makes no sound but keeps the state a real
 * backend would have, and checks that state. Two views are compared: the live state (the current
 * track, the effects by id) and the log of calls, which also keeps calls that changed nothing.
 * Most tests build their own engine, so ids, voices and logs start fresh. The last test goes
 * through the global audio() accessor instead, which setAudioEngine() switches for the whole
 * process, so it must put the default back before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/base/Log.h"

using engine::AudioId;
using engine::HeadlessAudioEngine;

namespace {

// Reduces the call log to its operation names, in call order, so a whole sequence can be compared
// in one check.
std::vector<std::string> opsOf(const HeadlessAudioEngine& a) {
    std::vector<std::string> ops;
    for (const auto& c : a.calls()) ops.push_back(c.op);
    return ops;
}

TEST(AudioMusic, OneTrackThatPausesResumesAndIsReplaced) {
    HeadlessAudioEngine a;
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(a.musicPath(), "");

    a.playMusic("sound/loading.mp3", true);
    a.setMusicVolume(0.8f);
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_EQ(a.musicPath(), "sound/loading.mp3");
    EXPECT_TRUE(a.music().loop);
    EXPECT_FLOAT_EQ(a.musicVolume(), 0.8f);

    // A pause keeps the track's path, which is what lets resumeMusic() carry on with it. A stop
    // forgets the track, so a resume after it has nothing to start.
    a.pauseMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(a.musicPath(), "sound/loading.mp3");
    a.resumeMusic();
    EXPECT_TRUE(a.isMusicPlaying());

    // Replacing needs no stopMusic() first. The loop flag comes from the new call and is not
    // carried over from the track before.
    a.playMusic("sound/background.mp3", false);
    EXPECT_EQ(a.musicPath(), "sound/background.mp3");
    EXPECT_FALSE(a.music().loop);

    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(a.musicPath(), "");
    a.resumeMusic();  // nothing to resume
    EXPECT_FALSE(a.isMusicPlaying());

    // The resume after the stop is in the log although it changed nothing: the log tells what the
    // caller asked for, not what took effect.
    EXPECT_EQ(opsOf(a), (std::vector<std::string>{"playMusic", "setMusicVolume", "pauseMusic", "resumeMusic",
                                                  "playMusic", "stopMusic", "resumeMusic"}));
}

TEST(AudioEffects, PlaysKeepTheirParametersAndIds) {
    HeadlessAudioEngine a;
    // The arguments after the path are loop, pitch, pan and gain, in that order.
    AudioId click = a.playEffect("sound/button.wav", false, 1.0f, 0.0f, 0.5f);
    AudioId loop = a.playEffect("sound/charge.wav", true, 1.5f, -0.25f, 0.3f);
    ASSERT_NE(click, engine::kNoAudio);
    ASSERT_NE(loop, engine::kNoAudio);
    EXPECT_NE(click, loop);

    const auto* e = a.effect(loop);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->path, "sound/charge.wav");
    EXPECT_TRUE(e->loop);
    EXPECT_FLOAT_EQ(e->pitch, 1.5f);
    EXPECT_FLOAT_EQ(e->pan, -0.25f);
    EXPECT_FLOAT_EQ(e->gain, 0.3f);

    // The log entry carries the id that playEffect() returned, so a logged play can be matched to
    // its voice.
    auto plays = a.callsOf("playEffect");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, "sound/button.wav");
    EXPECT_EQ(plays[0].id, click);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].gain, 0.5f);

    a.stopEffect(click);
    // effect() gives null once a voice has stopped, so the pointer `e` for the other voice is good
    // only while that voice plays.
    EXPECT_EQ(a.effect(click), nullptr);
    EXPECT_NE(a.effect(loop), nullptr);
    a.stopEffect(click);  // already gone: recorded, harmless
    EXPECT_EQ(a.callsOf("stopEffect").size(), 2u);
}

// One looping and one single effect are used, so both sorts must follow the calls for all effects.
TEST(AudioEffects, PauseAllResumeAllAndStopAllReachEveryVoice) {
    HeadlessAudioEngine a;
    AudioId x = a.playEffect("sound/a.wav", true);
    AudioId y = a.playEffect("sound/b.wav");
    a.pauseAllEffects();
    EXPECT_TRUE(a.effect(x)->paused);
    EXPECT_TRUE(a.effect(y)->paused);
    a.resumeAllEffects();
    EXPECT_FALSE(a.effect(x)->paused);
    EXPECT_FALSE(a.effect(y)->paused);
    a.playMusic("sound/background.mp3");
    a.stopAllEffects();
    EXPECT_TRUE(a.effects().empty());
    EXPECT_TRUE(a.isMusicPlaying());  // music is not an effect
    EXPECT_EQ(a.callsOf("stopAllEffects").size(), 1u);
}

TEST(AudioEffects, OutOfRangeParametersAreClampedAndLogged) {
    struct Row {
        float pitch, pan, gain;
        float wantPitch, wantPan, wantGain;
    };
    // Each row gives the input, then the wanted result. The second and third push every value past
    // opposite ends: pitch 5 becomes 2 and 0.1 becomes 0.5, pan is held to -1..1 and gain to 0..1.
    // A pitch that is not a number falls back to 1, the normal speed.
    const Row rows[] = {
        {1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f},
        {5.0f, -3.0f, 2.0f, 2.0f, -1.0f, 1.0f},
        {0.1f, 3.0f, -1.0f, 0.5f, 1.0f, 0.0f},
        {std::nanf(""), 0.0f, 1.0f, 1.0f, 0.0f, 1.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.pitch << " " << r.pan << " " << r.gain);
        // A fresh engine and capture for each row, so a line logged for one row can't count for
        // the next.
        HeadlessAudioEngine a;
        engine::LogCapture log;
        const auto* e = a.effect(a.playEffect("sound/hit.wav", false, r.pitch, r.pan, r.gain));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->pitch, r.wantPitch);
        EXPECT_FLOAT_EQ(e->pan, r.wantPan);
        EXPECT_FLOAT_EQ(e->gain, r.wantGain);
        // This holds for the NaN row too: NaN compares unequal to everything, so `clamped` is true
        // and a log line is expected.
        bool clamped = r.pitch != r.wantPitch || r.pan != r.wantPan || r.gain != r.wantGain;
        EXPECT_EQ(log.lines().empty(), !clamped);
    }
    HeadlessAudioEngine a;
    a.setEffectsVolume(1.7f);
    EXPECT_FLOAT_EQ(a.effectsVolume(), 1.0f);
    a.setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(a.effectsVolume(), 0.25f);
    EXPECT_EQ(a.playEffect(""), engine::kNoAudio);
}

TEST(AudioEffects, FullMixerTakesTheOldestOneShotNeverALoop) {
    HeadlessAudioEngine a;
    AudioId loop = a.playEffect("sound/engine.wav", true);
    AudioId firstShot = a.playEffect("sound/shot0.wav");
    AudioId secondShot = a.playEffect("sound/shot1.wav");
    // Starts at 3 because the loop and two shots already hold a voice each; this fills the mixer
    // to exactly kVoices without pushing anything out.
    for (size_t i = 3; i < HeadlessAudioEngine::kVoices; ++i) a.playEffect("sound/fill.wav");
    ASSERT_EQ(a.effects().size(), HeadlessAudioEngine::kVoices);

    // One play too many. The loop is the oldest voice but is passed over, and the first shot, the
    // oldest one-shot, gives up its place, so the number of voices stays at kVoices.
    AudioId extra = a.playEffect("sound/extra.wav");
    EXPECT_NE(extra, engine::kNoAudio);
    EXPECT_EQ(a.effects().size(), HeadlessAudioEngine::kVoices);
    EXPECT_NE(a.effect(loop), nullptr);
    EXPECT_EQ(a.effect(firstShot), nullptr);
    EXPECT_NE(a.effect(secondShot), nullptr);

    HeadlessAudioEngine loops;
    // With a loop on every voice nothing may be taken, so the next play is turned down with
    // kNoAudio and a log line naming the sound.
    for (size_t i = 0; i < HeadlessAudioEngine::kVoices; ++i) loops.playEffect("sound/l.wav", true);
    engine::LogCapture log;
    EXPECT_EQ(loops.playEffect("sound/one.wav"), engine::kNoAudio);
    EXPECT_TRUE(log.contains("sound/one.wav"));
}

TEST(AudioEffects, UnloadForgetsThePreloadAndStopsThatSound) {
    HeadlessAudioEngine a;
    a.preloadEffect("sound/button.wav");
    EXPECT_TRUE(a.isPreloaded("sound/button.wav"));
    // Both sounds loop, so neither could have ended by itself: the missing voice was stopped by
    // the unload, which picks voices by path.
    AudioId b = a.playEffect("sound/button.wav", true);
    AudioId other = a.playEffect("sound/other.wav", true);
    a.unloadEffect("sound/button.wav");
    EXPECT_FALSE(a.isPreloaded("sound/button.wav"));
    EXPECT_EQ(a.effect(b), nullptr);
    EXPECT_NE(a.effect(other), nullptr);
}

TEST(AudioEffects, CallLogKeepsTheMostRecentCalls) {
    HeadlessAudioEngine a;
    // Ten calls more than the log holds, then one more play: the size stays at the capacity and
    // the newest call is at the back, so the oldest were dropped.
    for (size_t i = 0; i < HeadlessAudioEngine::kLogCapacity + 10; ++i) a.stopAllEffects();
    a.playMusic("sound/last.mp3");
    EXPECT_EQ(a.calls().size(), HeadlessAudioEngine::kLogCapacity);
    EXPECT_EQ(a.calls().back().path, "sound/last.mp3");
    a.clearCalls();
    EXPECT_TRUE(a.calls().empty());
    EXPECT_EQ(a.musicPath(), "sound/last.mp3");  // clearing the log keeps the state
}

// A backend that only counts, to show that audio() hands out what was installed.
class CountingAudio final : public engine::AudioEngine {
public:
    // The counter belongs to the caller and must outlive this object, which the accessor owns once
    // it is installed.
    explicit CountingAudio(int* plays) : plays_(plays) {}
    void playMusic(const std::string&, bool) override { ++*plays_; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    float musicVolume() const override { return 0; }
    bool isMusicPlaying() const override { return false; }
    std::string musicPath() const override { return {}; }
    AudioId playEffect(const std::string&, bool, float, float, float) override { return engine::kNoAudio; }
    void stopEffect(AudioId) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
    float effectsVolume() const override { return 0; }
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}

private:
    int* plays_;
};

TEST(AudioAccessor, DefaultsToHeadlessAndServesAnInstalledBackend) {
    // Null installs the default headless engine, so the test doesn't depend on what ran before it.
    engine::setAudioEngine(nullptr);
    auto* headless = dynamic_cast<HeadlessAudioEngine*>(&engine::audio());
    ASSERT_NE(headless, nullptr);
    engine::audio().playMusic("sound/x.mp3");
    EXPECT_EQ(headless->musicPath(), "sound/x.mp3");

    int plays = 0;
    engine::setAudioEngine(std::make_unique<CountingAudio>(&plays));
    engine::audio().playMusic("sound/y.mp3");
    EXPECT_EQ(plays, 1);

    // Takes the counting backend out before `plays` goes out of scope, since it holds a pointer to
    // it. The engine that follows has no track, so nothing carries over from the first headless
    // one, and `headless` is not used again.
    engine::setAudioEngine(nullptr);
    auto* fresh = dynamic_cast<HeadlessAudioEngine*>(&engine::audio());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->musicPath(), "");
}

}  // namespace
