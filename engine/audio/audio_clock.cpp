/*
 * Feeds each frame's unscaled time to the current audio device after late update.
 */
#include "engine/audio/audio_clock.h"

#include "engine/audio/audio_device.h"
#include "engine/core/world.h"

namespace eng {

void AudioClock::afterLateUpdate(World& world) {
    audio().advance(world.unscaledDeltaTime());
}

}  // namespace eng
