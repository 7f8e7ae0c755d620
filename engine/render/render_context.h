#pragma once
// The device a world draws with, for code that needs picture sizes outside the render phase (an
// image taking its sprite's natural size): the device of the world's renderer.
#include "engine/render/render_device.h"

namespace eng {

class World;

// Null for no world, or a world without a renderer or with a renderer without a device.
RenderDevice* renderDeviceOf(const World* world);

}  // namespace eng
