/*
 * Paints a canvas by handing a Painter to walkCanvas, which calls back for objects and clip
 * changes. A visit skips what is transparent or outside the clip, then draws the object's enabled
 * graphics in component order.
 */
#include "engine/ui/ui_painter.h"

#include <cmath>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_walk.h"

namespace eng {

namespace {
struct Painter {
    RenderDevice& device;

    void visit(const UIVisit& v) {
        if (v.alpha <= 0) return;
        if (v.clip && !v.clip->overlaps(v.rect)) return;
        // Starts afresh for each object, so a button tints only graphics on its own object.
        Color tint;
        if (const UIButton* b = v.object.getComponent<UIButton>(); b && b->enabled())
            tint = b->tint(v.interactable);
        float pixelScale = std::fabs(v.node.frame.scale.y);
        for (const auto& c : v.object.components()) {
            auto* g = dynamic_cast<UIGraphic*>(c.get());
            if (!g || !g->enabled()) continue;
            g->draw(UIDrawArgs{device, v.node, v.rect, v.alpha, tint, pixelScale});
        }
    }
    void clipChanged(const Rect* clip) { device.setClipRect(clip); }
};
}  // namespace

void paintCanvas(Canvas& canvas, RenderDevice& device) {
    Painter painter{device};
    walkCanvas(canvas, painter);
}

}  // namespace eng
