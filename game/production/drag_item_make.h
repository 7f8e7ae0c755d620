#pragma once
// An entry of a factory's product list. Horizontal drags scroll the list; a vertical pull of
// more than half a world unit lifts the product out as an object that follows the finger, to
// be dropped on the production box or a free slot. A level-locked entry cannot be lifted.
#include "engine/core/component.h"
#include "engine/ui/ui_drag_handler.h"
#include "engine/ui/ui_scroll_view.h"

class DragItemMake : public eng::ComponentT<DragItemMake>, public eng::UIDragHandler {
  public:
    static constexpr const char* kTypeName = "DragItemMake";
    static constexpr float kLiftDistance = 0.5f;

    int idsp = 0;
    eng::CompRef<eng::UIScrollView> scrollRect;
    eng::Vec3 vitricu;

    void fields(eng::FieldVisitor& v) override {
        v("idsp", idsp);
        v("scrollRect", scrollRect);
    }
    void onPointerDown(const eng::PointerEvent& e) override;
    void onBeginDrag(const eng::PointerEvent& e) override;
    void onPointerDrag(const eng::PointerEvent& e) override;
    void onEndDrag(const eng::PointerEvent& e) override;

    // While the entry's level lock (its UnlockItem) shows its overlay.
    bool locked() const;
};
