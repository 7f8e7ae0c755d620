#pragma once
#include "engine/render/render_device.h"

namespace eng {

class Canvas;

// Draws a canvas's controls back to front.
void paintCanvas(Canvas& canvas, RenderDevice& device);

}  // namespace eng
