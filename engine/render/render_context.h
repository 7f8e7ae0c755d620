#pragma once
// The device the running app draws with, for code that needs picture sizes outside the render
// phase (an image taking its sprite's natural size). The renderer sets it with its device.
#include "engine/render/render_device.h"

namespace eng {

void setCurrentRenderDevice(RenderDevice* device);
RenderDevice* currentRenderDevice();

}  // namespace eng
