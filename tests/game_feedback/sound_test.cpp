/*
 * Follows sound from the player object to the screens that control it. The sound controller holds
 * one source per numbered effect plus the music; the menu, the settings dialog and the click
 * button reach it through the world, so each test spawns it before them. A source's voice number
 * tells one playback from the next, which lets tests detect a restart or a new call without
 * listening. Volumes live in the preferences store and are copied to the sources.
 */
#include <set>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_slider.h"
#include "feedback_fixture.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/shell/btn_click_play_sound.h"
#include "game/shell/dialog_setting.h"
#include "game/shell/main_menu_controll.h"

namespace velmora_test {
namespace {

using SoundTest = FeedbackWorld;

// Number 0 is the tap sound; 22 is the one the click button plays.
struct RepeatCase {
    int number;
    bool restarts;
};
std::string repeatName(const RepeatCase& c) {
    return "Sound" + std::to_string(c.number);
}
void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << repeatName(c);
}
class RepeatedSoundTest : public FeedbackWorld, public ::testing::WithParamInterface<RepeatCase> {};

// A second call one frame later falls well inside the 0.5 s clip. The tap sound must keep its
// voice, while the other numbers must get a new one, which means they began again.
TEST_P(RepeatedSoundTest, TapSoundNeverRestartsItselfOthersDo) {
    SoundController& sound = spawnSoundController();
    eng::AudioSource& source = *sound.SoundAudio[GetParam().number].get();
    sound._playSound(GetParam().number);
    const int first = source.voice();
    ASSERT_TRUE(source.isPlaying());
    world.step(kFrame);
    sound._playSound(GetParam().number);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.voice() != first, GetParam().restarts);
}
INSTANTIATE_TEST_SUITE_P(Numbers, RepeatedSoundTest,
                         ::testing::Values(RepeatCase{0, false}, RepeatCase{22, true},
                                           RepeatCase{3, true}),
                         [](const auto& info) { return repeatName(info.param); });

// The scenes are empty, so whatever remains after a load survived by itself. The newcomer must be
// gone within one frame, and the lookup must go on returning the first player, also after the
// scene change.
TEST_F(SoundTest, OnePlayerSurvivesLoadsAndASecondOneLeaves) {
    world.registerScene("MainMenu", [](eng::World&) {});
    world.registerScene("GamePlay", [](eng::World&) {});
    world.loadSceneNow("MainMenu");
    SoundController& first = spawnSoundController();
    eng::Ref<eng::GameObject> firstObject = &first.gameObject();
    eng::Ref<eng::GameObject> second = &spawnSoundController().gameObject();
    world.step(kFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundController::instance(world), &first);
    world.loadSceneNow("GamePlay");
    EXPECT_TRUE(firstObject);
    EXPECT_EQ(SoundController::instance(world), &first);
}

TEST_F(SoundTest, VolumesReachEverySourceAndMusicKeepsPlayingAtZero) {
    SoundController& sound = spawnSoundController();
    sound._playMusicBgr(0, 0.8f);
    eng::AudioSource& music = *sound.MusicAudio[0].get();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 0.8f);
    // Volume 0 must not stop the source, or the music would be gone when the slider is raised
    // again.
    sound._changeMusicVolume(0);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 0.0f);
    sound._changeSoundVolume(0.25f);
    for (auto& source : sound.SoundAudio) EXPECT_FLOAT_EQ(source->volume, 0.25f);
}

// A player who turned the sound off hears no clicks in the menu either.
TEST_F(SoundTest, TheMenuAppliesBothStoredVolumes) {
    // Both values are stored before the menu exists, because its start-up is what applies them.
    eng::prefs().setFloat("volumemusic", 0.4f);
    eng::prefs().setFloat("volumesound", 0.0f);
    SoundController& sound = spawnSoundController();
    world.createObject("MainMenu")->addComponent<MainMenuControll>();
    world.step(kFrame);
    EXPECT_FLOAT_EQ(sound.MusicAudio[0]->volume, 0.4f);
    for (auto& source : sound.SoundAudio) EXPECT_FLOAT_EQ(source->volume, 0.0f);
}

// Watches every source for a minute and notes each new playback. Calls must come from sources 10
// to 17 and use at least four of them.
TEST_F(SoundTest, BirdCallsComeEveryThreeToFiveSeconds) {
    eng::Random::seed(7);
    SoundController& sound = spawnSoundController();
    ASSERT_GE(sound.SoundAudio.size(), 26u);
    std::vector<int> voices(sound.SoundAudio.size(), 0);
    std::vector<double> times;
    std::set<int> numbers;
    for (int frame = 0; frame < 1200; ++frame) {  // one minute
        world.step(kFrame);
        for (std::size_t i = 0; i < voices.size(); ++i) {
            const int voice = sound.SoundAudio[i]->voice();
            // An unchanged number means no new playback, and 0 means the source has no voice.
            if (voice == voices[i] || voice == 0) continue;
            voices[i] = voice;
            EXPECT_GE(i, 10u);
            EXPECT_LE(i, 17u);
            numbers.insert(static_cast<int>(i));
            times.push_back(world.time());
        }
    }
    // At the longest pause of five seconds, a minute holds 60 / 5 = 12 calls.
    ASSERT_GE(times.size(), 12u);
    EXPECT_GE(numbers.size(), 4u);
    double previous = 0;
    for (double t : times) {
        EXPECT_GE(t - previous, 3.0 - 1e-4);
        // A call is only noticed at the end of a frame, so the upper limit is one frame longer;
        // 1e-4 absorbs rounding. The first pause counts from time 0.
        EXPECT_LE(t - previous, 5.0 + kFrame + 1e-4);
        previous = t;
    }
}

// A settings dialog with two real sliders, built inactive so that its first showing finds the
// sliders assigned and the volumes 0.6 and 0.4 already stored.
class SettingsTest : public FeedbackWorld {
  protected:
    SettingsTest() {
        sound = &spawnSoundController();
        dialog = world.createObject("DialogSetting");
        dialog->setActive(false);
        music = world.createObject("Music", dialog)->addComponent<eng::UISlider>();
        effects = world.createObject("Sound", dialog)->addComponent<eng::UISlider>();
        settings = dialog->addComponent<DialogSetting>();
        settings->sldMusic.set(music);
        settings->sldSound.set(effects);
        prefs.setVolume("music", 0.6f);
        prefs.setVolume("sound", 0.4f);
    }
    // Repeats the show and hide cycle to bring out listeners that pile up.
    void showAndHide(int times) {
        for (int i = 0; i < times; ++i) {
            dialog->setActive(true);
            dialog->setActive(false);
        }
    }
    PlayerPrefsController prefs;  // detached: the volume accessors only use the store
    SoundController* sound = nullptr;
    eng::GameObject* dialog = nullptr;
    eng::UISlider* music = nullptr;
    eng::UISlider* effects = nullptr;
    DialogSetting* settings = nullptr;
};

TEST_F(SettingsTest, ShowingSetsSlidersFromStoredVolumes) {
    dialog->setActive(true);
    EXPECT_FLOAT_EQ(music->value(), 0.6f);
    EXPECT_FLOAT_EQ(effects->value(), 0.4f);
}

// The dialog attaches to its sliders when shown and lets go when hidden. After three full cycles
// and a fourth showing, each slider must therefore have exactly one listener; more would apply and
// store each change several times.
TEST_F(SettingsTest, SliderChangesApplyAndStoreOnceAfterManyShowings) {
    showAndHide(3);
    dialog->setActive(true);
    EXPECT_EQ(music->onValueChanged.size(), 1u);
    EXPECT_EQ(effects->onValueChanged.size(), 1u);

    music->setValue(0.2f);
    effects->setValue(0.9f);
    // A slider change reaches the store and the live sources at once, without closing the dialog.
    EXPECT_FLOAT_EQ(prefs.getVolume("music"), 0.2f);
    EXPECT_FLOAT_EQ(prefs.getVolume("sound"), 0.9f);
    EXPECT_FLOAT_EQ(sound->MusicAudio[0]->volume, 0.2f);
    EXPECT_FLOAT_EQ(sound->SoundAudio[22]->volume, 0.9f);

    dialog->setActive(false);
    EXPECT_TRUE(music->onValueChanged.empty());
}

// The button subscribes again on each activation, so the earlier subscription has to go. Three
// cycles must leave one listener, and one click then starts source 22.
TEST_F(SoundTest, ClickButtonPlaysTheClickOnceHoweverOftenShown) {
    SoundController& sound = spawnSoundController();
    eng::GameObject* buttonObject = world.createObject("Button");
    auto* button = buttonObject->addComponent<eng::UIButton>();
    buttonObject->addComponent<BtnClickPlaySound>();
    for (int i = 0; i < 3; ++i) {
        buttonObject->setActive(false);
        buttonObject->setActive(true);
    }
    EXPECT_EQ(button->onClick.size(), 1u);
    button->click();
    EXPECT_TRUE(sound.SoundAudio[22]->isPlaying());
}

}  // namespace
}  // namespace velmora_test
