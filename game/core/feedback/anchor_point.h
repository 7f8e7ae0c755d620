#pragma once
// Where an anchor is in the world. HUD anchors sit on screen canvases, whose controls are laid
// out by their rectangles rather than their transforms, so their world point follows the camera.
#include "engine/core/game_object.h"
#include "engine/core/math.h"

eng::Vec3 anchorWorldPoint(const eng::GameObject& anchor);
