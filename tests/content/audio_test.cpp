/*
 * Checks audio sources against a silent device wrapped in a recorder, then the synthesiser on its
 * own. A source starts a voice on the global device, stepping the world carries playback forward,
 * and the tests read back the voice's state and its last volume. No sound hardware is needed,
 * since the silent device still tells when a clip has ended.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records the volume the device was last given for each voice.
class RecordingDevice : public eng::AudioDevice {
  public:
    explicit RecordingDevice(std::map<int, float>& volumes) : volumes_(volumes) {}
    int play(const eng::AudioClip& c, float volume, bool loop) override {
        // The silent device hands out the voice number, which is also the key the tests look
        // volumes up by.
        int id = inner_->play(c, volume, loop);
        volumes_[id] = volume;
        return id;
    }
    void stop(int v) override { inner_->stop(v); }
    // Only noted in the map and not passed on to the silent device.
    void setVolume(int v, float volume) override { volumes_[v] = volume; }
    bool isPlaying(int v) const override { return inner_->isPlaying(v); }
    void advance(float dt) override { inner_->advance(dt); }

  private:
    std::unique_ptr<eng::AudioDevice> inner_ = eng::makeSilentAudioDevice();
    // Belongs to the fixture and has to outlive this device.
    std::map<int, float>& volumes_;
};

// Members are set up before the constructor body, so the source exists before its clip and the
// device do; that works because nothing plays until a test asks for it.
struct AudioTest : ::testing::Test {
    AudioTest() {
        eng::synth::Tone click;
        click.wave = eng::synth::Wave::Square;
        click.frequency = 880;
        // The tests' waiting times are chosen around this half second.
        click.seconds = 0.5f;
        eng::registerClip(eng::synth::tone("click", click));
        eng::setAudio(std::make_unique<RecordingDevice>(volumes));
    }
    ~AudioTest() override {
        // The recorder refers to volumes, so it is replaced here, while that map still exists.
        eng::setAudio(nullptr);
        eng::clearClips();
    }
    std::map<int, float> volumes;
    eng::World world;
    eng::AudioSource* source = [this] {
        auto* s = world.createObject("Sound")->addComponent<eng::AudioSource>();
        s->clip = {"click"};
        return s;
    }();
};

TEST_F(AudioTest, PlaysUntilTheClipEndsAndRestartsFromTheStart) {
    source->play();
    EXPECT_TRUE(source->isPlaying());
    world.run(0.4f, kFrame);
    int first = source->voice();
    source->play();  // from the start again: a fresh half second
    EXPECT_NE(source->voice(), first);
    EXPECT_FALSE(eng::audio().isPlaying(first));
    // 0.8 s after the first play but 0.4 s after the second: only a restarted clip is still
    // playing. Another 0.2 s makes 0.6 and ends it.
    world.run(0.4f, kFrame);
    EXPECT_TRUE(source->isPlaying());
    world.run(0.2f, kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopNeverEndsAndStopEndsIt) {
    source->loop = true;
    source->play();
    world.run(5.0f, kFrame);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, VolumeAndMuteReachThePlayingVoice) {
    source->volume = 0.8f;
    source->play();
    EXPECT_EQ(volumes[source->voice()], 0.8f);
    // The setters reach the voice at once, without a step. Muting sends 0 but leaves the source's
    // own volume alone, so 0.3 comes back afterwards.
    source->setVolume(0.3f);
    EXPECT_EQ(volumes[source->voice()], 0.3f);
    source->setMute(true);
    EXPECT_EQ(volumes[source->voice()], 0.0f);
    source->mute = false;  // written directly: applied within the frame
    world.step(kFrame);
    EXPECT_EQ(volumes[source->voice()], 0.3f);
}

TEST_F(AudioTest, DeactivatingStopsAndPlayOnAwakePlaysWhenShown) {
    source->playOnAwake = true;
    source->loop = true;
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Playing starts within setActive itself; no step is needed.
    source->gameObject().setActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST(SynthTest, MelodyLastsItsBeatsAndNotesHaveTheirPitch) {
    EXPECT_NEAR(eng::synth::noteFrequency("A4"), 440.0f, 1e-3f);
    // Three semitones above A4: 440 * 2^(3/12) = 523.25. Bb3 lies eleven below: 440 * 2^(-11/12) =
    // 233.08.
    EXPECT_NEAR(eng::synth::noteFrequency("C5"), 523.25f, 0.01f);
    EXPECT_NEAR(eng::synth::noteFrequency("Bb3"), 233.08f, 0.01f);
    EXPECT_EQ(eng::synth::noteFrequency("R"), 0.0f);
    // At 120 beats a minute a beat lasts 0.5 s, so 1 + 0.5 + 0.5 beats make 1 s. The rest takes
    // its time too.
    eng::AudioClip clip = eng::synth::melody("tune", "C5:1 R:0.5 E5:0.5", 120, {});
    EXPECT_NEAR(clip.seconds(), 1.0f, 1e-3f);
    EXPECT_EQ(clip.name, "tune");
}

}  // namespace
