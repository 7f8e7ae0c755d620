#include "engine/input/screen_layer.h"

namespace eng {

namespace {
ScreenLayer* g_layer = nullptr;
}

void setScreenLayer(ScreenLayer* layer) { g_layer = layer; }
ScreenLayer* screenLayer() { return g_layer; }

}  // namespace eng
