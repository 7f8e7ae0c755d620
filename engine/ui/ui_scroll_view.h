#pragma once
// A scrolling list: its content rectangle moves inside the viewport (the scroll view's own
// rectangle unless viewport is set) by dragging, and keeps gliding with a decelerating
// velocity after release. The content never leaves the scrollable range. Children are clipped
// to the viewport where the device can clip; controls wholly outside are skipped.
// Normalized position: 0 shows the content's left (bottom) edge, 1 its right (top) edge.
// Velocity is in canvas units per second of the content's parent; negative x moves the content
// left, towards position 1.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/pointer_event.h"
#include "engine/render/registry.h"
#include "engine/ui/signal.h"
#include "engine/ui/ui_rect.h"

namespace eng {

class UIScrollView : public ComponentT<UIScrollView> {
  public:
    static constexpr const char* kTypeName = "UIScrollView";

    CompRef<UIRect> content;
    CompRef<UIRect> viewport;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the velocity left after one second
    Vec2 velocity;
    // Called with the normalized position whenever the content moves.
    Signal<Vec2> onValueChanged;

    UIScrollView() = default;
    UIScrollView(const UIScrollView&) = default;
    ~UIScrollView() override;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    // The viewport's and the content's sizes, in the content's parent's units (zero without a
    // content): the list scrolls along an axis where the content is the larger.
    struct Extent {
        Vec2 view;
        Vec2 content;
    };
    Extent extent() const;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    void stopMovement() { velocity = {}; }

    // Drags, from the UI or passed on by a control that takes drags itself.
    void beginDrag(const PointerEvent& e);
    void drag(const PointerEvent& e);
    void endDrag(const PointerEvent& e);
    bool dragging() const { return dragging_; }

    // Glides and tracks the drag velocity; the UI system calls it once a frame.
    void tick(float dt);
    // Screen rectangle that clips the content.
    Rect viewportScreenRect() const;

    RegistryHook& registryHook(Registry<UIScrollView>*) { return hook_; }

  private:
    struct Geometry {
        UIRect* content;
        UIFrame parentFrame;  // the content's parent: anchoredPosition units
        Rect contentLocal;    // both in the parent's local units, y up
        Rect viewLocal;
    };
    bool geometry(Geometry& g) const;
    // Moves the content by delta (parent units) along the enabled axes, clamped to the range;
    // zeroes the velocity of an axis that hits an end.
    void moveContent(Vec2 delta);
    void clampContent();

    RegistryHook hook_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 lastContentPos_;
    Vec2 lastNotified_{-1e30f, -1e30f};
};

}  // namespace eng
