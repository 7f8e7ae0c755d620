/*
 * Finds an object by its path and answers the screen point at its middle, for a tap to land on.
 * The point comes from the UI layout, else the sprite's bounds, else the object's position. It is
 * then dropped if it falls off the screen or outside a scroll view around the object.
 */
#include "app/screen_point.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_view.h"

namespace velmora::app {

namespace {

eng::GameObject* findActive(eng::World& world, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (const auto& r : world.roots()) {
        // Roots may share a name, so a match whose child is absent or inactive does not end the
        // search.
        if (r->name != root) continue;
        eng::GameObject* at = slash == std::string::npos
                                  ? r.get()
                                  : r->find(std::string_view(path).substr(slash + 1));
        if (at && at->activeInHierarchy()) return at;
    }
    return nullptr;
}

}  // namespace

std::optional<eng::Vec2> screenPointOf(eng::World& world, const std::string& path) {
    eng::GameObject* object = findActive(world, path);
    if (!object) return std::nullopt;
    eng::Vec2 at;
    eng::UINode node;
    const eng::Camera& camera = eng::Camera::of(world);
    // A control that gets no layout falls through to the sprite or position below.
    if (object->getComponent<eng::UIRect>() && eng::layoutOf(*object, node)) {
        const eng::Rect r = node.screenRect();
        at = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    } else if (auto* sprite = object->getComponent<eng::SpriteRenderer>()) {
        const eng::Rect b = sprite->bounds();
        const eng::Vec3 s = camera.worldToScreen({b.x + b.w * 0.5f, b.y + b.h * 0.5f, 0});
        at = {s.x, s.y};
    } else {
        const eng::Vec3 s = camera.worldToScreen(object->transform().position());
        at = {s.x, s.y};
    }
    // The far edges are outside: at a width of 800, x = 799.5 passes and 800 does not.
    if (at.x < 0 || at.y < 0 || at.x >= camera.screenWidth || at.y >= camera.screenHeight)
        return std::nullopt;
    // A list entry scrolled out of its view is not shown either.
    for (const eng::GameObject* up = object->parent(); up; up = up->parent())
        if (auto* scroll = up->getComponent<eng::UIScrollView>())
            if (!scroll->viewportScreenRect().contains(at)) return std::nullopt;
    return at;
}

}  // namespace velmora::app
