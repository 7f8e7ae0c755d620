#pragma once
// Makes the button on its object click audibly.
#include "engine/core/component.h"

class BtnClickPlaySound : public eng::ComponentT<BtnClickPlaySound> {
  public:
    static constexpr const char* kTypeName = "BtnClickPlaySound";
    static constexpr int kClickSound = 22;

    BtnClickPlaySound() = default;
    // A copy's button starts without handlers (signals are not copied), so neither is the id.
    BtnClickPlaySound(const BtnClickPlaySound& other) : ComponentT(other) {}

    void onEnable() override;
    void onDisable() override;

  private:
    int handler_ = 0;  // the click handler added at the last showing; 0 when none
};
