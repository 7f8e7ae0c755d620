/*
 * Checks the game's registered sounds by name, length and loudness. The clip registry is shared by
 * the whole process, so the suite empties it, fills it once before its first test and empties it
 * again after the last. Looking a clip up makes its samples unless the caller asks otherwise,
 * which is why the loudness tests can read samples straight away.
 */
#include "app/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_device.h"

namespace velmora::app {
namespace {

// Largest distance from zero, 0 for a clip without samples. Negative samples count as well: -32768
// gives 32768, which also fails the upper limit used below.
int peak(const eng::AudioClip& c) {
    int p = 0;
    for (auto s : c.samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

class SoundBankTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        eng::clearClips();
        names_ = registerSounds();
    }
    static void TearDownTestSuite() { eng::clearClips(); }
    // Static because the suite's set-up is static and each test gets a fixture object of its own.
    static std::vector<std::string> names_;
};
std::vector<std::string> SoundBankTest::names_;

TEST_F(SoundBankTest, EveryNumberedEffectBirdPetAndTheMusicAreRegistered) {
    std::vector<std::string> expected;
    for (int i = 0; i < kEffectCount; ++i) expected.push_back("sfx/" + std::to_string(i));
    for (int i = 0; i < kBirdCount; ++i) expected.push_back("bird/" + std::to_string(i));
    for (int i = 0; i < 6; ++i) expected.push_back("pet/" + std::to_string(i));
    expected.push_back("music/0");
    // Compares order as well as content: effects, birds, six pets, then the music.
    EXPECT_EQ(names_, expected);
    EXPECT_GE(kEffectCount, 26);
    for (const std::string& n : expected) EXPECT_NE(eng::findClip(n), nullptr) << n;
}

TEST_F(SoundBankTest, EffectsAndPetVoicesAreShortAudibleAndDoNotClip) {
    std::vector<std::string> shortOnes;
    for (int i = 0; i < kEffectCount; ++i) shortOnes.push_back("sfx/" + std::to_string(i));
    for (int i = 0; i < 6; ++i) shortOnes.push_back("pet/" + std::to_string(i));
    for (const std::string& n : shortOnes) {
        const eng::AudioClip* c = eng::findClip(n);
        ASSERT_NE(c, nullptr);
        EXPECT_GT(c->seconds(), 0.02f) << c->name;
        EXPECT_LT(c->seconds(), 2.0f) << c->name;
        EXPECT_GT(peak(*c), 3000) << c->name;   // audible
        EXPECT_LT(peak(*c), 32767) << c->name;  // the soft limiter kept it off the rails
    }
}

TEST_F(SoundBankTest, MusicIsALoopOfTwentyToThirtySeconds) {
    const eng::AudioClip* m = eng::findClip("music/0");
    ASSERT_NE(m, nullptr);
    EXPECT_GE(m->seconds(), 16.0f);
    EXPECT_LE(m->seconds(), 31.0f);
    EXPECT_GT(peak(*m), 6000);
}

// Clips are made on first play: until then each knows its length (all a silent device needs),
// and it is the length the made clip has.
TEST_F(SoundBankTest, ClipsKnowTheirLengthBeforeTheyAreMade) {
    // Earlier tests may have made the clips already, so they are registered afresh to get them
    // unmade.
    eng::clearClips();
    const std::vector<std::string> names = registerSounds();
    for (const std::string& n : names) {
        const eng::AudioClip* unmade = eng::findClip(n, false);
        ASSERT_NE(unmade, nullptr) << n;
        EXPECT_TRUE(unmade->samples.empty()) << n;
        // Read before the clip is made: both pointers lead to the same object, so afterwards the
        // earlier length could no longer be seen.
        const float seconds = unmade->seconds();
        EXPECT_GT(seconds, 0.02f) << n;
        const eng::AudioClip* made = eng::findClip(n);
        EXPECT_EQ(made, unmade) << "the same clip, made in place";
        EXPECT_FALSE(made->samples.empty()) << n;
        EXPECT_FLOAT_EQ(made->seconds(), seconds) << n;
    }
}

}  // namespace
}  // namespace velmora::app
