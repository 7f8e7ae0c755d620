// The check for text outside its control, on the real text renderer: a label that fits, a word
// too long for its button and wrapped lines taller than their box, at two screen shapes.
#include "engine/ui/text_audit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backend/sdl_platform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"

namespace eng::backend {
namespace {

struct Shape {
    int width, height;
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

class TextAuditTest : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        PlatformOptions o;
        o.headless = true;
        o.width = GetParam().width;
        o.height = GetParam().height;
        platform_ = SdlPlatform::create(o);
        ASSERT_NE(platform_, nullptr);
        world_.install<Renderer2D>(&platform_->renderDevice());
        Camera::of(world_).screenWidth = o.width;
        Camera::of(world_).screenHeight = o.height;
        canvas_ = world_.createObject("Canvas");
        canvas_->addComponent<Canvas>();
        TextAudit::of(world_).enable(true);
    }
    void label(const std::string& name, const std::string& text, Vec2 size, float fontSize) {
        GameObject* o = world_.createObject(name, canvas_);
        auto* r = o->addComponent<UIRect>();
        r->sizeDelta = size;
        r->anchoredPosition = {0, static_cast<float>(80 * world_.roots().size())};
        auto* l = o->addComponent<UILabel>();
        l->text = text;
        l->fontSize = fontSize;
    }
    std::vector<std::string> outside() {
        world_.step(1.0f / 60.0f);
        std::vector<std::string> paths;
        for (const PlacedText& t : TextAudit::of(world_).outsideBoxes()) paths.push_back(t.path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    std::unique_ptr<SdlPlatform> platform_;
    World world_;
    GameObject* canvas_ = nullptr;
};

TEST_P(TextAuditTest, NamesTheLabelsWhoseTextLeavesTheirBox) {
    label("Fits", "Honey", {200, 40}, 24);
    label("LongWord", "Nhàmáythứcăn", {90, 60}, 24);
    label("TallLines", "Unlock Level 3 to make it", {120, 30}, 24);
    label("RoomyLines", "Unlock Level 3 to make it", {120, 120}, 24);
    EXPECT_EQ(outside(), (std::vector<std::string>{"Canvas/LongWord", "Canvas/TallLines"}));
    EXPECT_EQ(TextAudit::of(world_).lastFrame().size(), 4u) << "every drawn text is recorded";
}

TEST_P(TextAuditTest, TextThatShowsNothingIsNotChecked) {
    label("Empty", "", {10, 10}, 24);
    label("Spaces", "   ", {4, 4}, 24);
    EXPECT_TRUE(outside().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, TextAuditTest,
                         ::testing::Values(Shape{1280, 720}, Shape{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace eng::backend
