// Background layers: the cover scale and the parallax follow.
#include "engine/render/sprite_renderer.h"
#include "game/core/background/bgr_scaler.h"
#include "game/core/background/move_bgr.h"
#include "hub_fixture.h"

namespace hub_test {
namespace {

using BackgroundTest = HubWorld;

TEST_F(BackgroundTest, ScalerCoversTheCameraView) {
    eng::GameObject* sky = world.createObject("Sky");
    // A z scale other than 1 shows that the scaler leaves depth alone.
    sky->transform().localScale = {1, 1, 3};
    sky->addComponent<eng::SpriteRenderer>()->setSize({2, 1});
    sky->addComponent<BgrScaler>();
    frame();
    // 1280x720 at half-height 5: a view of 17.78 x 10 world units.
    const eng::Vec3 s = sky->transform().localScale;
    // The scale is view size over sprite size: 17.78 / 2 = 8.89 across and 10 / 1 = 10 up, so the
    // sprite is stretched and its proportions are not kept.
    EXPECT_NEAR(s.x, 10.0f * 1280 / 720 / 2, 1e-4);
    EXPECT_NEAR(s.y, 10.0f, 1e-4);
    EXPECT_EQ(s.z, 3.0f);
}

TEST_F(BackgroundTest, ParallaxLayerFollowsTheCameraFromItsStart) {
    eng::GameObject* hills = world.createObject("Hills");
    hills->transform().localPosition = {1, 1, 7};
    hills->addComponent<MoveBgr>()->parallaxEff = 0.25f;
    eng::Camera::of(world).position = {4, 2, -10};
    run(0.05f);
    const eng::Vec3 p = hills->transform().position();
    // The start position is an offset: x = 4 * 0.25 + 1 = 2 and y = 2 * 0.25 + 1 = 1.5. The
    // camera's z is ignored.
    EXPECT_FLOAT_EQ(p.x, 4 * 0.25f + 1);
    EXPECT_FLOAT_EQ(p.y, 2 * (0.5f - 0.25f) + 1);
    EXPECT_FLOAT_EQ(p.z, 7.0f);
}

}  // namespace
}  // namespace hub_test
