#include "engine/backend/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/services/log.h"

namespace eng::backend {

namespace {

constexpr int kChannels = 32;

int mixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice(int rate, Uint16 format, int channels)
        : rate_(rate), format_(format), outChannels_(channels) {
        channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    }
    ~SdlAudioDevice() override {
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int play(const AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return 0;
        int channel = freeChannel();
        if (channel < 0) return 0;
        Mix_Volume(channel, mixerVolume(volume));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
        int id = nextVoice_++;
        channelVoice_[static_cast<std::size_t>(channel)] = id;
        return id;
    }
    void stop(int voice) override {
        int ch = channelOf(voice);
        if (ch >= 0) {
            Mix_HaltChannel(ch);
            channelVoice_[static_cast<std::size_t>(ch)] = 0;
        }
    }
    void setVolume(int voice, float volume) override {
        int ch = channelOf(voice);
        if (ch >= 0) Mix_Volume(ch, mixerVolume(volume));
    }
    bool isPlaying(int voice) const override {
        int ch = channelOf(voice);
        return ch >= 0 && Mix_Playing(ch);
    }

  private:
    struct Converted {
        const std::int16_t* source = nullptr;  // identifies the clip's samples it came from
        std::size_t sourceSize = 0;
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    int channelOf(int voice) const {
        if (voice <= 0) return -1;
        for (std::size_t i = 0; i < channelVoice_.size(); ++i)
            if (channelVoice_[i] == voice) return static_cast<int>(i);
        return -1;
    }
    int freeChannel() {
        for (std::size_t i = 0; i < channelVoice_.size(); ++i)
            if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
        return -1;
    }

    Mix_Chunk* chunkFor(const AudioClip& clip) {
        if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
        Converted& c = chunks_[&clip];
        if (c.chunk && c.source == clip.samples.data() && c.sourceSize == clip.samples.size())
            return c.chunk;
        if (c.chunk) {
            // The clip changed: no channel may keep playing the old bytes.
            for (std::size_t i = 0; i < channelVoice_.size(); ++i)
                if (Mix_GetChunk(static_cast<int>(i)) == c.chunk)
                    Mix_HaltChannel(static_cast<int>(i));
            Mix_FreeChunk(c.chunk);
            c.chunk = nullptr;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_,
                              static_cast<Uint8>(outChannels_), rate_) < 0)
            return nullptr;
        std::size_t inBytes = clip.samples.size() * sizeof(std::int16_t);
        cvt.len = static_cast<int>(inBytes);
        c.bytes.assign(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
        std::memcpy(c.bytes.data(), clip.samples.data(), inBytes);
        cvt.buf = c.bytes.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
        c.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
        c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
        c.source = clip.samples.data();
        c.sourceSize = clip.samples.size();
        return c.chunk;
    }

    int rate_;
    Uint16 format_;
    int outChannels_;
    std::vector<int> channelVoice_;  // voice id playing on each channel (0: none)
    std::map<const AudioClip*, Converted> chunks_;
    int nextVoice_ = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> openSdlAudio() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::string(driver) == "dummy") {
        Log::info("audio: dummy driver, sounds are silent");
        return makeSilentAudioDevice();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info(std::string("audio: no sound device (") + SDL_GetError() +
                  "), sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return makeSilentAudioDevice();
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    return std::make_unique<SdlAudioDevice>(rate, format, channels);
}

}  // namespace eng::backend
