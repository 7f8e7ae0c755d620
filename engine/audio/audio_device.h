#pragma once
// Where audio sources play. The SDL backend mixes with SDL_mixer; the default is silent and only
// tracks what would be playing, so tests can read it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // mono PCM
    std::size_t frames = 0;             // the length while the samples are not made yet
    float seconds() const {
        std::size_t n = samples.empty() ? frames : samples.size();
        return sampleRate > 0 ? static_cast<float>(n) / sampleRate : 0.0f;
    }
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // A voice plays one clip; answers a voice id (0 when it could not play).
    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool isPlaying(int voice) const = 0;
    // Advances silent devices by frame time; real devices ignore it.
    virtual void advance(float) {}
    // False for devices that only need a clip's length (silent ones): clips made from code
    // are then never made.
    virtual bool needsSamples() const { return true; }
};

std::unique_ptr<AudioDevice> makeSilentAudioDevice();
AudioDevice& audio();
void setAudio(std::unique_ptr<AudioDevice> device);

// Clips by name, registered at start (synthesized sounds, loaded files). Registering a name
// again replaces its clip; pointers handed out before stay valid until clearClips().
void registerClip(AudioClip clip);
// A clip of a known length whose samples make() builds the first time they are needed.
void registerClipRecipe(std::string name, int sampleRate, std::size_t frames,
                        std::function<AudioClip()> make);
// The clip, its samples made if they are not yet; with withSamples false a clip from a recipe
// may come without them (its length is known).
const AudioClip* findClip(const std::string& name, bool withSamples = true);
std::size_t clipCount();
void clearClips();

}  // namespace eng
