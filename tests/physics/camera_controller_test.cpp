/*
 * Drives the touch camera through queued pointer, pinch and wheel events and checks the camera
 * position and size that result. Each test sets locks, limits or screen controls first, then
 * pushes events and runs frames so that they are handled. The last test puts a tap test on the
 * same fixture and its fake screen layer.
 */
#include <gtest/gtest.h>

#include "engine/input/tap_test.h"
#include "engine/input/touch_camera_controller.h"
#include "input_fixture.h"

namespace {

using eng::Camera;
using eng::TouchCameraController;

struct CameraControllerTest : testing_support::InputFixture {
    TouchCameraController* cam =
        world.createObject("Main Camera")->addComponent<TouchCameraController>();
    const float ppu = Camera::of(world).pixelsPerUnit();  // 72
    eng::Vec2 centre{640, 360};

    // Press, move and release each get their own frame; the release repeats the moved point, so it
    // adds no motion.
    void drag(eng::Vec2 by) {
        push(eng::PointerPressed{centre});
        frame();
        push(eng::PointerMoved{centre + by});
        frame();
        push(eng::PointerReleased{centre + by});
        frame();
    }
};

TEST_F(CameraControllerTest, PublishesItselfAsTheInstance) {
    EXPECT_EQ(TouchCameraController::of(world), cam);
    // Destruction is finished by the end of a frame, so one must pass before the lookup gives
    // null.
    world.destroy(&cam->gameObject());
    frame();
    EXPECT_EQ(TouchCameraController::of(world), nullptr);
}

TEST_F(CameraControllerTest, DraggingPansSoTheWorldFollowsTheFinger) {
    drag({ppu, -2 * ppu});  // finger one unit right and two up
    EXPECT_FLOAT_EQ(Camera::of(world).position.x, -1);
    EXPECT_FLOAT_EQ(Camera::of(world).position.y, -2);
}

TEST_F(CameraControllerTest, TheLockStopsPanning) {
    cam->checkCamFollow = true;
    drag({ppu, ppu});
    EXPECT_EQ(Camera::of(world).position.x, 0);
    EXPECT_EQ(Camera::of(world).position.y, 0);
}

TEST_F(CameraControllerTest, APressCaughtByAScreenControlDoesNotPan) {
    // The square covers the press only: the drag leaves it at once and still must not pan.
    layer.controls = {centre.x - 5, centre.y - 5, 10, 10};
    drag({ppu, 0});
    EXPECT_EQ(Camera::of(world).position.x, 0);
}

TEST_F(CameraControllerTest, PinchAndWheelZoomWithinLimits) {
    cam->minSize = 2;
    cam->maxSize = 8;
    // The size is divided by the pinch scale: 5 / 2 = 2.5, and next 2.5 / 0.1 = 25, cut to maxSize
    // 8.
    push(eng::PinchChanged{centre, 2.0f});  // fingers apart: zoom in
    frame();
    EXPECT_FLOAT_EQ(Camera::of(world).orthographicSize, 2.5f);
    push(eng::PinchChanged{centre, 0.1f});
    frame();
    EXPECT_FLOAT_EQ(Camera::of(world).orthographicSize, 8);
    push(eng::WheelScrolled{centre, 4});
    frame();
    EXPECT_FLOAT_EQ(Camera::of(world).orthographicSize, 6);
    push(eng::WheelScrolled{centre, 100});
    frame();
    EXPECT_FLOAT_EQ(Camera::of(world).orthographicSize, 2);
}

TEST_F(CameraControllerTest, PositionStaysInsideTheBounds) {
    cam->boundsMin = {-1, -1};
    cam->boundsMax = {1, 1};
    drag({-5 * ppu, -5 * ppu});  // finger left and up: the camera goes right and down
    EXPECT_FLOAT_EQ(Camera::of(world).position.x, 1);
    EXPECT_FLOAT_EQ(Camera::of(world).position.y, -1);
}

// The pointer overload folds "over a screen control" into the blocked flag.
TEST_F(CameraControllerTest, PointerTapTestIsBlockedOverAScreenControl) {
    eng::TapTest tap;
    push(eng::PointerPressed{centre});
    frame();
    tap.press(world, false);
    EXPECT_TRUE(tap.recorded());
    push(eng::PointerReleased{centre});
    frame();
    layer.controls = {centre.x - 5, centre.y - 5, 10, 10};
    // A refused release keeps the recorded press, so the second call can still accept the same
    // tap.
    EXPECT_FALSE(tap.release(world, false));
    layer.controls = {};
    frame();  // the screen is asked once a frame
    EXPECT_TRUE(tap.release(world, false));
}

}  // namespace
