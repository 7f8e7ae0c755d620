#pragma once
// Where a scene object shows on screen, for scripted taps: the centre of a control's rectangle,
// of a sprite's picture, or else the object's position as the camera sees it.
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace eng {
class World;
}

namespace velmora::app {

// path: the root's name, then child names, separated by '/'. Empty when no active object has
// that path or it lies off the screen or out of its scroll view.
std::optional<eng::Vec2> screenPointOf(eng::World& world, const std::string& path);

}  // namespace velmora::app
