#pragma once
// The icon inside a tool bubble: dragging it creates the tool it stands for under the finger.
// With no flag set that is the harvesting tool (sickle or basket by the plot tapped last).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

class DragLuoiliem : public eng::ComponentT<DragLuoiliem> {
  public:
    static constexpr const char* kTypeName = "DragLuoiliem";

    bool thucan = false;                          // an animal-food bag
    bool tuoinuoc = false;                        // the watering can
    bool vatpham = false;                         // a clearing tool
    bool xoacay = false;                          // the shovel
    int idtuita = 0;                              // bag or item id for thucan and vatpham
    eng::CompRef<eng::SpriteRenderer> spPicture;  // the tool shown in the bubble

    void fields(eng::FieldVisitor& v) override {
        v("thucan", thucan);
        v("tuoinuoc", tuoinuoc);
        v("vatpham", vatpham);
        v("xoacay", xoacay);
        v("idtuita", idtuita);
        v("spPicture", spPicture);
    }
    void onBeginDrag(const eng::PointerEvent&) override { pullOut(); }
    void onPointerDrag(const eng::PointerEvent&) override { pullOut(); }

  private:
    void pullOut();
    bool used_ = false;  // each bubble yields one tool, though the icon lingers to the frame's end
};
