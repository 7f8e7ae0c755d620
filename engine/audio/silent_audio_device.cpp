/*
 * Simulates playback without sound: advance() counts down each voice that does not loop and erases
 * it when its time is up, while looping voices stay until stopped. The current device also lives
 * here, silent from first use until setAudio() replaces it.
 */
#include <map>

#include "engine/audio/audio_device.h"

namespace eng {

namespace {

// Plays nothing; keeps each voice until its clip would have ended so tests can ask what plays.
class SilentAudioDevice : public AudioDevice {
  public:
    int play(const AudioClip& clip, float volume, bool loop) override {
        int id = nextId_++;
        voices_[id] = Voice{clip.seconds(), volume, loop};
        return id;
    }
    void stop(int voice) override { voices_.erase(voice); }
    void setVolume(int voice, float volume) override {
        auto it = voices_.find(voice);
        if (it != voices_.end()) it->second.volume = volume;
    }
    bool isPlaying(int voice) const override {
        auto it = voices_.find(voice);
        // A clip of zero length that does not loop counts as ended at once.
        return it != voices_.end() && (it->second.loop || it->second.remaining > 0);
    }
    bool needsSamples() const override { return false; }
    void advance(float dt) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            if (!v.loop) v.remaining -= dt;
            // erase() returns the next iterator, so the walk survives a removal. With 0.05 s left,
            // a 0.1 s frame gives -0.05 and drops the voice.
            it = (!v.loop && v.remaining <= 0) ? voices_.erase(it) : std::next(it);
        }
    }

  private:
    struct Voice {
        float remaining;
        float volume;
        bool loop;
    };
    std::map<int, Voice> voices_;
    int nextId_ = 1;
};

std::unique_ptr<AudioDevice>& device() {
    static std::unique_ptr<AudioDevice> d = makeSilentAudioDevice();
    return d;
}

}  // namespace

std::unique_ptr<AudioDevice> makeSilentAudioDevice() {
    return std::make_unique<SilentAudioDevice>();
}

AudioDevice& audio() {
    return *device();
}

void setAudio(std::unique_ptr<AudioDevice> d) {
    // Null selects the silent device, so audio() has an object to dereference.
    device() = d ? std::move(d) : makeSilentAudioDevice();
}

}  // namespace eng
