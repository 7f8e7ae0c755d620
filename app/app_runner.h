#pragma once
// The game's process from start to exit: services, sounds, the world and its subsystems, the
// scenes, and the frame loop (a window until quit, or headless for a number of frames).
#include "app/command_line.h"

namespace velmora::app {

// Answers the process exit code.
int runApp(const CommandLine& options);

}  // namespace velmora::app
