#pragma once
// The HUD's orders button: besides opening the board's dialog (its DialogControll), its click
// glides the camera to the board on the farm and reloads the board.
#include "engine/core/component.h"

class BtnOrdersBoard : public eng::ComponentT<BtnOrdersBoard> {
  public:
    static constexpr const char* kTypeName = "BtnOrdersBoard";

    void awake() override;
    void onClick();
};
