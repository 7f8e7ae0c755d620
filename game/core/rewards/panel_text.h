#pragma once
// A floating message at the screen's centre, above the rewards panels ("Canvas" layer), in the
// panels' own brown and at a size that fits a sentence: the farm's light floating text would
// not read over their cream.
#include <string>

namespace eng {
class World;
}

void sayOverPanel(eng::World& world, const std::string& text);
