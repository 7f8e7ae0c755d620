#pragma once
// A small farm scene that exercises the runtime end to end: tiled grass, emoji art, procedural
// shapes, Vietnamese text, a button that changes a label, tappable crops and timed sequences.
// Used when the game library is not linked, and always available as the scene "demo".
#include <string>

namespace eng {
class World;
}

namespace velmora::app {

constexpr const char* kDemoScene = "demo";

// Registers the scene "demo"; answers its name.
std::string registerDemo(eng::World& world);

}  // namespace velmora::app
