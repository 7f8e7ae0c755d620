#pragma once
// Arrow buttons that show a scroll view's list goes on past its edges: the back arrow shows
// while there is more of the list to the left, the forward arrow while there is more to the
// right, and a tap on one moves the list by most of a view's width (unless the arrows move it
// themselves). Horizontal lists.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_scroll_view.h"

namespace eng {

class UIScrollArrows : public ComponentT<UIScrollArrows> {
  public:
    static constexpr const char* kTypeName = "UIScrollArrows";
    // Position 0 and 1 are the list's ends; closer than this counts as there.
    static constexpr float kAtEnd = 0.01f;

    CompRef<UIScrollView> scroll;
    Ref<GameObject> back;     // shown while the list goes on to the left
    Ref<GameObject> forward;  // ...and to the right
    float page = 0.8f;        // of the view's width, moved by a tap
    bool stepOnTap = true;    // false: the arrows' own buttons move the list, this only shows them

    void fields(FieldVisitor& v) override;
    void awake() override;
    void update() override;

    // Moves the list a page back (-1) or forward (+1).
    void step(int direction);
    // Shows each arrow where the list goes on.
    void refresh();
};

}  // namespace eng
