#pragma once
// Scales a background picture so that it exactly covers the camera view.
#include "engine/core/component.h"

class BgrScaler : public eng::ComponentT<BgrScaler> {
  public:
    static constexpr const char* kTypeName = "BgrScaler";
    // Before the first frame, once the picture's size is known.
    void start() override;
};
