#pragma once
// A seed button of the seed bar. A tap plants the plot tapped last; pulling the button upward out
// of the bar spawns a seed that follows the finger. Horizontal drags scroll the bar.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_drag_handler.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"

class InstaneHatgiong : public eng::ComponentT<InstaneHatgiong>, public eng::UIDragHandler {
  public:
    static constexpr const char* kTypeName = "InstaneHatgiong";
    // The pull-out window: vertical world distance from the press point, both ends excluded.
    static constexpr float kPullMin = 0.3f;
    static constexpr float kPullMax = 2.0f;

    eng::Vec3 vitricu;
    int idhatgiong = 0;
    int levelUnlock = 0;
    eng::CompRef<eng::UIScrollView> scrollRect;
    // The card's looks, named in the content: open (price and time) or locked (with a caption).
    eng::Ref<eng::GameObject> objNormal;
    eng::Ref<eng::GameObject> objLock;
    eng::CompRef<eng::UILabel> txtLock;

    void fields(eng::FieldVisitor& v) override {
        v("idhatgiong", idhatgiong);
        v("levelUnlock", levelUnlock);
        v("scrollRect", scrollRect);
        v("objNormal", objNormal);
        v("objLock", objLock);
        v("txtLock", txtLock);
    }
    void awake() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onBeginDrag(const eng::PointerEvent& e) override;
    void onPointerDrag(const eng::PointerEvent& e) override;
    void onEndDrag(const eng::PointerEvent& e) override;

    static bool inPullWindow(float dy) { return dy > kPullMin && dy < kPullMax; }
    // While the card shows its lock.
    bool locked() const;
    // Shows the card open or locked for a plot of that land level.
    void showFor(int landLevel);
    // The world point under the button's centre.
    eng::Vec3 worldCentre() const;

  private:
    bool dragged_ = false;  // a drag of this press never counts as a tap
};
