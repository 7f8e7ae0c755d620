#pragma once
// Marks a component that takes pointer drags itself. Derive a component from it as well
// (`struct SeedButton : eng::ComponentT<SeedButton>, eng::UIDragHandler`) and the UI sends the
// drags of a press on its object (or inside it) to its onBeginDrag/onPointerDrag/onEndDrag
// instead of to an enclosing scroll view; it may pass them on itself (UIScrollView::drag).
namespace eng {

class UIDragHandler {
  public:
    virtual ~UIDragHandler() = default;
};

}  // namespace eng
