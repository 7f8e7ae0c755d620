#pragma once
// Points where reward feedback asks other areas of the game for something they own. Each area
// sets its hook when it is built; an unset hook leaves the template's picture or does nothing.
#include <functional>

#include "engine/core/fields.h"

struct FeedbackHooks {
    // Product picture (`sanpham`) of the pen animal tapped last, until the hub has a
    // `mouseDownConvat` slot whose animal carries one.
    static inline std::function<eng::SpriteRef()> productOfTappedAnimal;
};
