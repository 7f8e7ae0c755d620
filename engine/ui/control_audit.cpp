/*
 * Walks the object trees of a world and collects the buttons whose laid-out rectangle leaves the
 * screen. walk() passes down whether a scroll view lies above, and appends each find to one shared
 * list in tree order, parents before children.
 */
#include "engine/ui/control_audit.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_view.h"

namespace eng {

namespace {

constexpr float kScaledAway = 2.0f;  // pixels: a button shrunk this small is hidden

void walk(const GameObject& o, bool inScroll, const Rect& screen, float tolerance,
          std::vector<PlacedControl>& out) {
    // Returning here also drops the whole subtree below an inactive object.
    if (!o.activeInHierarchy()) return;
    if (!inScroll && o.getComponent<UIButton>()) {
        UINode node;
        Canvas* canvas = nullptr;
        // World canvases are skipped, as are buttons for which layoutOf yields no layout or
        // canvas.
        if (layoutOf(o, node, &canvas) && canvas && !canvas->worldSpace()) {
            const Rect r = node.screenRect();
            const bool shown = r.w >= kScaledAway && r.h >= kScaledAway;
            // The screen starts at 0,0, so its width and height serve as the right and bottom
            // edges. At width 1280 and tolerance 1, a right edge of 1281 passes and 1282 is
            // reported.
            const bool inside = r.x >= screen.x - tolerance && r.y >= screen.y - tolerance &&
                                r.x + r.w <= screen.w + tolerance &&
                                r.y + r.h <= screen.h + tolerance;
            if (shown && !inside) out.push_back({o.path(), r});
        }
    }
    // A scroll view's own children are its content.
    const bool scrolls = inScroll || o.getComponent<UIScrollView>() != nullptr;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        walk(*o.child(i), scrolls, screen, tolerance, out);
}

}  // namespace

std::vector<PlacedControl> buttonsOffScreen(World& world, float screenWidth, float screenHeight,
                                            float tolerance) {
    std::vector<PlacedControl> out;
    const Rect screen{0, 0, screenWidth, screenHeight};
    for (const auto& root : world.roots()) walk(*root, false, screen, tolerance, out);
    return out;
}

std::string describe(const PlacedControl& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, ": %ldx%ld at %ld,%ld", std::lround(p.rect.w),
                  std::lround(p.rect.h), std::lround(p.rect.x), std::lround(p.rect.y));
    return p.path + buf;
}

}  // namespace eng
