#pragma once
// Screen buttons a player cannot reach: shown (active, not scaled away) on a screen canvas but
// not wholly on the screen. Buttons in a scroll view's content are left out: the view brings
// them in. For tests and scripted runs, next to the text audit.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class World;

struct PlacedControl {
    std::string path;
    Rect rect;  // screen pixels
};

std::vector<PlacedControl> buttonsOffScreen(World& world, float screenWidth, float screenHeight,
                                            float tolerance = 1.0f);

// One line for a report: path and rectangle.
std::string describe(const PlacedControl& placed);

}  // namespace eng
