#pragma once
// The app's one sound player: background music, the numbered sound effects, an endless loop of
// random bird calls, and the music and sound volumes. It lives across scene loads.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

class SoundController : public eng::ComponentT<SoundController> {
  public:
    static constexpr const char* kTypeName = "SoundController";
    static constexpr int kSoundCount = 26;
    static constexpr int kFirstBird = 10;
    static constexpr int kLastBird = 17;
    // The one of its world; null when there is none.
    static SoundController* instance(eng::World& world);

    std::vector<eng::CompRef<eng::AudioSource>> MusicAudio;  // only the first is played
    std::vector<eng::CompRef<eng::AudioSource>> SoundAudio;  // by sound-effect number

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    void _playSound(int index);
    void _stopSound(int index);
    void _playMusicBgr(int id, float volum);
    void _changeMusicVolume(float vl);
    void _changeSoundVolume(float vl);
    void _playSoundBird();

  private:
    eng::AudioSource* sound(int index) const;
    eng::Sequence delaySoundBird();
    bool duplicate_ = false;
};
