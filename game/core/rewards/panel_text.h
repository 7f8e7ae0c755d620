#pragma once
// A floating message at the screen's centre, above the rewards panels ("Canvas" layer), at a
// size that fits a sentence on the floating text's dark backdrop.
#include <string>

namespace eng {
class World;
}

void sayOverPanel(eng::World& world, const std::string& text);
