/*
 * Plays mono 16-bit clips through SDL_mixer, with a silent device as the fallback. openSdlAudio
 * gets a table of mixer functions, opens the output, asks which format was really granted and
 * builds the device on it. Playing a clip converts it on first use, keeps the result in chunks_,
 * takes an idle channel and notes a new voice id for it in channelVoice_. Later calls look the
 * channel up by that id, so an id whose channel has gone to another sound matches nothing.
 */
#include "engine/backend/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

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

// SDL_mixer, opened when a sound device is first wanted rather than by the dynamic loader at
// start: a headless or silent game never maps it and the codec libraries it pulls in.
struct Mixer {
    // These signatures must agree with SDL_mixer's own, because bind casts the addresses it looks
    // up without any check.
    int (*OpenAudio)(int, Uint16, int, int);
    void (*CloseAudio)();
    int (*QuerySpec)(int*, Uint16*, int*);
    int (*AllocateChannels)(int);
    Mix_Chunk* (*QuickLoad_RAW)(Uint8*, Uint32);
    void (*FreeChunk)(Mix_Chunk*);
    Mix_Chunk* (*GetChunk)(int);
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
    int (*HaltChannel)(int);
    int (*Playing)(int);
    int (*Volume)(int, int);
};

#ifdef __EMSCRIPTEN__
// A page links SDL_mixer in (it has no dlopen): the table names the linked functions.
const Mixer* mixer() {
    static const Mixer linked{
        Mix_OpenAudio,     Mix_CloseAudio, Mix_QuerySpec, Mix_AllocateChannels,
        Mix_QuickLoad_RAW, Mix_FreeChunk,  Mix_GetChunk,  Mix_PlayChannelTimed,
        Mix_HaltChannel,   Mix_Playing,    Mix_Volume};
    return &linked;
}
#else
// The field passed as out supplies the type to cast to. A missing symbol leaves it null and
// returns false.
template <class F>
bool bind(void* lib, const char* name, F& out) {
    void* sym = dlsym(lib, name);
    out = reinterpret_cast<F>(sym);  // NOLINT: the C way to name a loaded function
    return sym != nullptr;
}

// Null, with the reason logged once, when the library cannot be opened.
const Mixer* mixer() {
    // Runs once, on the first call; a failure is remembered as well, so later calls do not try
    // again.
    static const Mixer* loaded = []() -> const Mixer* {
        // Static because the returned pointer must outlive this lambda.
        static Mixer m{};
        void* lib = dlopen(VELMORA_MIXER_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            Log::error(std::string("audio: cannot open " VELMORA_MIXER_SONAME ": ") +
                       (why ? why : "?"));
            return nullptr;
        }
        // Stops at the first missing name with the table only partly filled, so the table is then
        // withheld entirely.
        const bool ok =
            bind(lib, "Mix_OpenAudio", m.OpenAudio) && bind(lib, "Mix_CloseAudio", m.CloseAudio) &&
            bind(lib, "Mix_QuerySpec", m.QuerySpec) &&
            bind(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
            bind(lib, "Mix_QuickLoad_RAW", m.QuickLoad_RAW) &&
            bind(lib, "Mix_FreeChunk", m.FreeChunk) && bind(lib, "Mix_GetChunk", m.GetChunk) &&
            bind(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
            bind(lib, "Mix_HaltChannel", m.HaltChannel) && bind(lib, "Mix_Playing", m.Playing) &&
            bind(lib, "Mix_Volume", m.Volume);
        if (!ok) Log::error("audio: " VELMORA_MIXER_SONAME " lacks a function we use");
        return ok ? &m : nullptr;
    }();
    return loaded;
}
#endif

// Maps 0..1 onto the mixer's whole-number scale, whose top is 128: 0.5 becomes 64.
int mixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Takes over audio that is already open and closes it on destruction, so one must not be built
// before OpenAudio has succeeded.
class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice(const Mixer& mix, int rate, Uint16 format, int channels)
        : mix_(mix), rate_(rate), format_(format), outChannels_(channels) {
        // Sized by the number of channels the mixer reports, as the loops below use the vector's
        // size as the channel count.
        channelVoice_.assign(static_cast<std::size_t>(mix_.AllocateChannels(kChannels)), 0);
    }
    ~SdlAudioDevice() override {
        // Channels stop first because they read the chunks' bytes, and chunks are freed while the
        // mixer is still open. The bytes themselves go later, with chunks_.
        mix_.HaltChannel(-1);
        for (auto& [clip, c] : chunks_) mix_.FreeChunk(c.chunk);
        mix_.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Returns 0 for no voice: an empty clip, a failed conversion, no idle channel or a refused
    // start. Real ids count up from 1.
    int play(const AudioClip& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return 0;
        int channel = freeChannel();
        if (channel < 0) return 0;
        // Set before the start, or the sound would begin at the level left by the channel's
        // previous one.
        mix_.Volume(channel, mixerVolume(volume));
        if (mix_.PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) return 0;
        int id = nextVoice_++;
        channelVoice_[static_cast<std::size_t>(channel)] = id;
        return id;
    }
    void stop(int voice) override {
        int ch = channelOf(voice);
        if (ch >= 0) {
            mix_.HaltChannel(ch);
            channelVoice_[static_cast<std::size_t>(ch)] = 0;
        }
    }
    void setVolume(int voice, float volume) override {
        int ch = channelOf(voice);
        if (ch >= 0) mix_.Volume(ch, mixerVolume(volume));
    }
    bool isPlaying(int voice) const override {
        int ch = channelOf(voice);
        // A sound that ends by itself leaves its id in channelVoice_, so the mixer has to be asked
        // too.
        return ch >= 0 && mix_.Playing(ch);
    }

  private:
    struct Converted {
        const std::int16_t* source = nullptr;  // identifies the clip's samples it came from
        std::size_t sourceSize = 0;
        // The chunk points into these bytes instead of copying them, so they must stay put for as
        // long as it can be played.
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    int channelOf(int voice) const {
        // Zero marks a channel without a voice, so looking it up would wrongly find one.
        if (voice <= 0) return -1;
        for (std::size_t i = 0; i < channelVoice_.size(); ++i)
            if (channelVoice_[i] == voice) return static_cast<int>(i);
        return -1;
    }
    int freeChannel() {
        // Asks the mixer and not channelVoice_, where ids of finished sounds remain until
        // overwritten.
        for (std::size_t i = 0; i < channelVoice_.size(); ++i)
            if (!mix_.Playing(static_cast<int>(i))) return static_cast<int>(i);
        return -1;
    }

    Mix_Chunk* chunkFor(const AudioClip& clip) {
        if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
        // Entries go by the clip's address; the sample pointer and count then tell whether the
        // kept conversion still belongs to it.
        Converted& c = chunks_[&clip];
        if (c.chunk && c.source == clip.samples.data() && c.sourceSize == clip.samples.size())
            return c.chunk;
        if (c.chunk) {
            // The clip changed: no channel may keep playing the old bytes.
            for (std::size_t i = 0; i < channelVoice_.size(); ++i)
                if (mix_.GetChunk(static_cast<int>(i)) == c.chunk)
                    mix_.HaltChannel(static_cast<int>(i));
            mix_.FreeChunk(c.chunk);
            c.chunk = nullptr;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_,
                              static_cast<Uint8>(outChannels_), rate_) < 0)
            return nullptr;
        std::size_t inBytes = clip.samples.size() * sizeof(std::int16_t);
        cvt.len = static_cast<int>(inBytes);
        // SDL converts in place, so the buffer needs room for the largest stage. A 1000-byte clip
        // at 22050 Hz ends up near 4000 bytes as 16-bit stereo at 44100 Hz.
        c.bytes.assign(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
        std::memcpy(c.bytes.data(), clip.samples.data(), inBytes);
        cvt.buf = c.bytes.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
        // Cut to the real length before the chunk takes its pointer and size; otherwise the spare
        // room would be played as well.
        c.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
        c.chunk = mix_.QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
        c.source = clip.samples.data();
        c.sourceSize = clip.samples.size();
        return c.chunk;
    }

    const Mixer& mix_;
    int rate_;
    Uint16 format_;
    int outChannels_;
    std::vector<int> channelVoice_;  // voice id playing on each channel (0: none)
    std::map<const AudioClip*, Converted> chunks_;
    int nextVoice_ = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> openSdlAudio() {
    // Checked before mixer() so that a dummy run does not load the library.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::string(driver) == "dummy") {
        Log::info("audio: dummy driver, sounds are silent");
        return makeSilentAudioDevice();
    }
    const Mixer* mix = mixer();
    if (!mix) {
        Log::info("audio: no mixer, sounds are silent");
        return makeSilentAudioDevice();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info(std::string("audio: no sound device (") + SDL_GetError() +
                  "), sounds are silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return makeSilentAudioDevice();
    }
    // The device may have settled on something other than what was requested, and clips are
    // converted to what it reports.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    mix->QuerySpec(&rate, &format, &channels);
    return std::make_unique<SdlAudioDevice>(*mix, rate, format, channels);
}

}  // namespace eng::backend
