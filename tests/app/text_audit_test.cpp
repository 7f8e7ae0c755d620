// The checks for text outside its control and for text running into another text or a picture
// of its control, on the real text renderer, at two screen shapes.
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
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"

namespace eng::backend {
namespace {

// The screen size in pixels that each test is run with.
struct Shape {
    int width, height;
};

// GoogleTest finds this by its name in the type's own namespace and prints a parameter as 1280x720
// instead of as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// Builds a small canvas for each test and asks the audit about it. The tests add controls with the
// helpers, then call overlapping() or outside(), which draw a frame and turn the findings into
// sorted strings.
class TextAuditTest : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        PlatformOptions o;
        o.headless = true;
        o.width = GetParam().width;
        o.height = GetParam().height;
        platform_ = SdlPlatform::create(o);
        // A fatal failure here keeps the test body from running, so the tests need not check the
        // platform again.
        ASSERT_NE(platform_, nullptr);
        // The renderer is given a pointer to the platform's device, so the platform has to exist
        // first.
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
    // A null parent stands for the canvas. The object has a place and a size but nothing to draw
    // until the caller adds a component.
    GameObject* node(const std::string& name, GameObject* parent, Vec2 size, Vec2 at) {
        GameObject* o = world_.createObject(name, parent ? parent : canvas_);
        auto* r = o->addComponent<UIRect>();
        r->sizeDelta = size;
        r->anchoredPosition = at;
        return o;
    }
    // One control with an opaque face of 150x150. What is put under it belongs to that control
    // when overlaps are looked for.
    GameObject* button(const std::string& name, Vec2 at) {
        GameObject* o = node(name, nullptr, {150, 150}, at);
        o->addComponent<UIImage>()->color = {0.9f, 0.8f, 0.6f, 1};
        o->addComponent<UIButton>();
        return o;
    }
    // A plain picture. Its opacity matters to the audit: it decides whether a picture beneath
    // still counts as seen.
    GameObject* panel(const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                      float opacity = 1) {
        GameObject* o = node(name, parent, size, at);
        o->addComponent<UIImage>()->color = {0.2f, 0.1f, 0.1f, opacity};
        return o;
    }
    void text(const std::string& name, GameObject* parent, Vec2 at, const std::string& words) {
        auto* l = node(name, parent, {140, 40}, at)->addComponent<UILabel>();
        l->text = words;
        l->fontSize = 22;
    }
    // The step comes first because the audit reports on texts that were drawn. Each entry reads
    // "text path / path of what it meets", and sorting keeps the expected lists independent of the
    // drawing order.
    std::vector<std::string> overlapping() {
        world_.step(1.0f / 60.0f);
        std::vector<std::string> found;
        for (const Overlap& o : TextAudit::of(world_).overlaps())
            found.push_back(o.text.path + " / " + o.otherPath);
        std::sort(found.begin(), found.end());
        return found;
    }
    std::vector<std::string> outside() {
        world_.step(1.0f / 60.0f);
        std::vector<std::string> paths;
        for (const PlacedText& t : TextAudit::of(world_).outsideBoxes()) paths.push_back(t.path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Members are destroyed in reverse order, so the world and its renderer go before the platform
    // whose device they use. Keep platform_ above world_.
    std::unique_ptr<SdlPlatform> platform_;
    World world_;
    GameObject* canvas_ = nullptr;
};

TEST_P(TextAuditTest, NamesTheLabelsWhoseTextLeavesTheirBox) {
    label("Fits", "Honey", {200, 40}, 24);
    // A single word has no space to wrap at, so it runs out sideways. The next label wraps but
    // grows taller than its 30 units, and the same words at the same width fit once the box is 120
    // high.
    label("LongWord", "Nhàmáythứcăn", {90, 60}, 24);
    label("TallLines", "Unlock Level 3 to make it", {120, 30}, 24);
    label("RoomyLines", "Unlock Level 3 to make it", {120, 120}, 24);
    EXPECT_EQ(outside(), (std::vector<std::string>{"Canvas/LongWord", "Canvas/TallLines"}));
    // Relies on the frame that outside() has just drawn. The two labels that fit are counted too.
    EXPECT_EQ(TextAudit::of(world_).lastFrame().size(), 4u) << "every drawn text is recorded";
}

TEST_P(TextAuditTest, TextThatShowsNothingIsNotChecked) {
    label("Empty", "", {10, 10}, 24);
    // The box is far smaller than the font size, so only the lack of visible letters can keep this
    // label off the list.
    label("Spaces", "   ", {4, 4}, 24);
    EXPECT_TRUE(outside().empty());
}

TEST_P(TextAuditTest, NamesTheTextsThatRunIntoAnotherTextOrAPictureOfTheirControl) {
    // Title is placed 30 units from an Icon that is 70 high, so the two meet. Button faces lie
    // under the texts as well, yet they are not in the expected list.
    GameObject* onIcon = button("TitleOnIcon", {-400, 150});
    panel("Icon", onIcon, {70, 70}, {0, 0});
    text("Title", onIcon, {0, 30}, "Honey");
    GameObject* onName = button("LockOnName", {-200, 150});
    text("Name", onName, {0, -40}, "Honey");
    text("Lock", onName, {0, -40}, "Unlock Level 3");
    // The lock is opaque by only 0.3, so the icon shows through and clashes with the caption. The
    // caption sits one level deeper than the icon, so the comparison covers the whole control and
    // not just siblings.
    GameObject* dimmed = button("SeenThroughLock", {0, 150});
    panel("Icon", dimmed, {70, 70}, {0, 0});
    text("Caption", panel("Lock", dimmed, {150, 150}, {0, 0}, 0.3f), {0, -20}, "Level 3");
    EXPECT_EQ(overlapping(),
              (std::vector<std::string>{
                  "Canvas/LockOnName/Name / Canvas/LockOnName/Lock",
                  "Canvas/SeenThroughLock/Lock/Caption / Canvas/SeenThroughLock/Icon",
                  "Canvas/TitleOnIcon/Title / Canvas/TitleOnIcon/Icon"}));
}

TEST_P(TextAuditTest, BackdropsBadgesAndShadowsAreNoClash) {
    GameObject* face = button("Face", {-400, 150});  // its own face under its caption
    text("Caption", face, {0, 0}, "Buy");
    GameObject* pill = button("Pill", {-200, 150});  // a price on a pill
    panel("Back", pill, {140, 44}, {0, -40});
    text("Price", pill, {0, -40}, "1200");
    GameObject* badge = button("Badge", {0, 150});  // a time badge on an icon's corner
    panel("Icon", badge, {100, 100}, {0, 0});
    // The opaque pill hides the part of the icon beneath the words. The box from text() is 140x40,
    // larger than the pill, so the result depends on where the words are drawn and not on their
    // box.
    text("Time", panel("Pill", badge, {60, 30}, {30, -40}), {0, 0}, "30s");
    GameObject* locked = button("Locked", {200, 150});  // a lock that hides the picture
    panel("Icon", locked, {70, 70}, {0, 0});
    // Same layout as SeenThroughLock above except for the opacity: 0.85 hides the icon where 0.3
    // did not. The limit lies somewhere between the two.
    text("Caption", panel("Lock", locked, {150, 150}, {0, 0}, 0.85f), {0, -20}, "Level 3");
    GameObject* title = button("Title", {400, 150});  // words and their shadow
    // Both texts hold the same words, 2 units apart. Different words in one place are reported, as
    // LockOnName shows.
    text("Shadow", title, {2, -2}, "Velmora");
    text("Name", title, {0, 0}, "Velmora");
    // With rects centred on their positions, this text lies at -10 + 90 = 80, while Face reaches
    // down to 150 - 75 = 75. It therefore runs into Face but belongs to Neighbour.
    text("Next", button("Neighbour", {-400, -10}), {0, 90}, "Honey");  // on another control
    EXPECT_EQ(overlapping(), std::vector<std::string>{});
}

// Runs each test once at 16:9 and once at 20:9. The last argument makes the test name's ending,
// where GoogleTest accepts only letters, digits and underscores, hence the "x".
INSTANTIATE_TEST_SUITE_P(Screens, TextAuditTest,
                         ::testing::Values(Shape{1280, 720}, Shape{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace eng::backend
