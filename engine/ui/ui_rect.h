#pragma once
// Layout of a screen control inside its parent's rectangle. Coordinates are canvas units with
// y up: anchors 0..1 pick points of the parent's rectangle (0,0 bottom-left), the pivot is the
// point of this rectangle that anchoredPosition places, sizeDelta adds to the span between the
// anchors. The object's localScale scales the control and its children about the pivot; its
// localPosition and rotation are not used by the layout.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Canvas;
class GameObject;

// Maps local canvas units to screen pixels: screen = offset + local * scale (per axis).
struct UIFrame {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    Vec2 toScreen(Vec2 local) const {
        return {offset.x + local.x * scale.x, offset.y + local.y * scale.y};
    }
    Vec2 toLocal(Vec2 screen) const {
        return {scale.x != 0 ? (screen.x - offset.x) / scale.x : 0,
                scale.y != 0 ? (screen.y - offset.y) / scale.y : 0};
    }
};

// A laid-out control: its own rectangle (min, size) in its local frame.
struct UINode {
    UIFrame frame;
    Vec2 min;
    Vec2 size;
    Rect screenRect() const;
};

class UIRect : public ComponentT<UIRect> {
  public:
    static constexpr const char* kTypeName = "UIRect";

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    void fields(FieldVisitor& v) override;

    // Where the control is on screen now; empty when it is not under a canvas.
    Rect screenRect() const;
    bool containsScreenPoint(Vec2 screen) const { return screenRect().contains(screen); }
    // Width and height in canvas units.
    Vec2 size() const;
    // Makes the rectangle w x h canvas units whatever its anchors.
    void setSize(Vec2 size);
};

// Node of child laid out in parent (objects without a UIRect take their parent's node).
UINode layoutChild(const UINode& parent, const GameObject& child);
// Node of any object in a canvas tree (the outermost canvas is the root); false outside one.
bool layoutOf(const GameObject& object, UINode& out, Canvas** canvas = nullptr);

}  // namespace eng
