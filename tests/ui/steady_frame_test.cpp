// A steady frame (nothing added or renamed) must not allocate in the renderer or the UI.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "ui_fixture.h"

namespace {
// Replaces the program's plain and nothrow allocation operators with versions built on malloc and
// free, which count allocations while a flag is up. The test builds 500 sprites and a small
// canvas, runs three frames uncounted so that buffers can reach their working size, then counts
// over five more and expects zero. The flag and the counter are atomic, since the operators may be
// called from more than one thread.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the plain and nothrow forms (the sanitizer keeps the aligned ones).
namespace {
void* countedAlloc(std::size_t n) {
    if (g_counting) ++g_allocations;
    // malloc(0) may return null, which the throwing forms would take for exhausted memory, so an
    // empty request asks for one byte.
    return std::malloc(n ? n : 1);
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = countedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = countedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return countedAlloc(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return countedAlloc(n);
}
// Each new form above takes its memory from malloc, so each delete form has to return it with
// free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using SteadyFrame = testing_ui::UITest;

TEST_F(SteadyFrame, DoesNotAllocateInTheRendererOrTheUI) {
    // The recording device copies names; the null one allocates nothing itself.
    auto null = eng::makeNullRenderDevice();
    renderer.setDevice(null.get());
    for (int i = 0; i < 500; ++i) {
        auto* sr = world.createObject("s")->addComponent<eng::SpriteRenderer>();
        sr->setSprite({i % 2 ? "grass" : "flower"});
        // Orders run from 0 down to -499, the reverse of creation, so the sprites are not already
        // in drawing order.
        sr->setSortingOrder(-i);
        sr->transform().localPosition = {static_cast<float>(i % 40) - 20, 0, 0};
    }
    auto* hud = &canvas("hud")->gameObject();
    auto* list = panel(hud, "list", {0, 0}, {400, 100});
    auto* content = element(list, "content", {0, 0}, {1200, 100}, {0, 0.5f});
    panel(content, "item", {10, 0}, {80, 80})->addComponent<eng::UIButton>();
    auto* scroll = list->addComponent<eng::UIScrollView>();
    scroll->content = content->getComponent<eng::UIRect>();
    element(hud, "label", {0, 200}, {300, 40})->addComponent<eng::UILabel>()->text =
        "A label longer than any small-string buffer";
    auto* field = panel(hud, "field", {0, -200}, {300, 40})->addComponent<eng::UIInputField>();
    field->password = true;
    field->setText("secret");

    scroll->velocity = {-300, 0};
    for (int i = 0; i < 3; ++i) {
        renderer.render(world);
        ui.afterLateUpdate(world);
    }
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 5; ++i) {
        renderer.render(world);
        ui.afterLateUpdate(world);
    }
    // Counting stops before the checks, as the test framework may allocate for itself.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // Without this, a renderer that drew nothing would pass the zero count.
    EXPECT_GT(renderer.lastDrawnSprites(), 0u);
    // The renderer belongs to the fixture's world and outlives the local null device, so the
    // fixture's device goes back in first.
    renderer.setDevice(&device);
}

}  // namespace
