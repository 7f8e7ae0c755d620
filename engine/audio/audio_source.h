#pragma once
// A sound on a scene object: one clip, one voice at a time. play() always starts from the
// beginning (cutting off the voice it had); volume and mute changes reach a playing voice at once
// through the setters, and within the frame when the public fields are written directly.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace eng {

class AudioSource : public ComponentT<AudioSource> {
  public:
    static constexpr const char* kTypeName = "AudioSource";

    SoundRef clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;  // plays each time the source is enabled

    void fields(FieldVisitor& v) override;

    void play();
    void stop();
    bool isPlaying() const;
    void setVolume(float v);
    void setMute(bool m);
    // The voice id on the audio device (0: none); for diagnostics and tests.
    int voice() const { return voice_.id; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

  private:
    // A copy (a spawned template) starts silent: the voice belongs to the original.
    struct Voice {
        int id = 0;
        float appliedVolume = -1;
        Voice() = default;
        Voice(const Voice&) {}
        Voice& operator=(const Voice&) { return *this; }
    };
    float effectiveVolume() const { return mute ? 0.0f : volume; }
    void applyVolume();
    Voice voice_;
};

}  // namespace eng
