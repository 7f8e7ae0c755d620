#pragma once
// The AudioDevice on SDL_mixer. Each clip's mono PCM is converted once to the mixer's format and
// kept as a chunk; a voice is one mixer channel (at least 32 of them).
#include <memory>

#include "engine/audio/audio_device.h"

namespace eng::backend {

// The SDL_mixer device; when SDL_AUDIODRIVER is "dummy" or no audio can be opened, the silent
// device (with one info line saying why).
std::unique_ptr<AudioDevice> openSdlAudio();

}  // namespace eng::backend
