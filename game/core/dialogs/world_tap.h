#pragma once
// The tap test of a tappable world object, with the press it recorded mirrored into the
// object's content fields `mouseTime` and `vitricu` for inspection.
#include "engine/core/math.h"
#include "engine/input/tap_test.h"
#include "game/base/until.h"

struct WorldTap {
    eng::TapTest test;

    // A press while a dialog is open (or over a screen control) records nothing.
    void press(eng::World& world, float& mouseTime, eng::Vec3& vitricu) {
        test.press(world, Until::flags(world).showPanel);
        if (!test.recorded()) return;
        mouseTime = static_cast<float>(test.pressTime());
        vitricu = test.pressPoint();
    }
    // True for a tap; a drag that pans the camera, or a release while a dialog is open or an
    // object is being placed or moved, is not.
    bool release(eng::World& world) const {
        return test.release(world, Until::flags(world).tapsBlocked());
    }
};
