#pragma once
// A fence piece steps through a fixed set of looks (straight, corner, ...) instead of mirroring.
// The look shown is `obj` (the template's own look until the piece first turns), and its number
// is the orientation value the grid saves for the piece.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class MoveObj;

class MouseDownHangrao : public eng::ComponentT<MouseDownHangrao> {
  public:
    static constexpr const char* kTypeName = "MouseDownHangrao";
    static constexpr float kReorderSeconds = 0.05f;

    std::vector<eng::Ref<eng::GameObject>> objHangrao;
    int idchange = 0;
    eng::Ref<eng::GameObject> obj;
    eng::CompRef<MoveObj> moveObj;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;

    // The rotate button: the next look, wrapping to the first after the last.
    void rotation();
    // Start-up: the stored look.
    void loadHangrao(float id);

  private:
    void showVariant(int n);
};
