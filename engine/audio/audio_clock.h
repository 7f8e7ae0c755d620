#pragma once
// Moves the audio device's clock on by each frame's real (unscaled) time, so a silent device ends
// its voices when their clips would have ended. Installed by the first audio source.
#include "engine/core/subsystem.h"

namespace eng {

class AudioClock : public Subsystem {
  public:
    void afterLateUpdate(World& world) override;
};

}  // namespace eng
