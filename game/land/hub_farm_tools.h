#pragma once
// The hub's share of the harvesting and tree tools: the bubbles above a plot and the tools pulled
// out of them. Bubbles share the one floating-panel slot (`dialogTime`) with the timer panel.
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/hub/hub_share.h"

class OdatControll;

class HubFarmTools : public HubShare {
  public:
    static constexpr float kHarvestPanelLifetime = 5.0f;
    static constexpr float kWaterPanelLifetime = 4.0f;

    eng::Ref<eng::GameObject> objTuoinuoc;
    eng::Ref<eng::GameObject> objLuoiliem;
    eng::Ref<eng::GameObject> cvGiothuhoach;
    eng::Ref<eng::GameObject> objLuoiliemThuhoach;
    eng::Ref<eng::GameObject> binhtuoinuoc;
    eng::Ref<eng::GameObject> objGiothuhoach;

    eng::GameObject* _sinhObjLuoiliem(OdatControll& plot);
    eng::GameObject* _sinhCanvasTuoinuoc(OdatControll& plot);
    eng::GameObject* _sinhluoiliemthuhoach(eng::Vec3 position);
    eng::GameObject* _sinhBinhTuoinuoc(eng::Vec3 position);
    eng::GameObject* _sinhXengxoacay(eng::Vec3 position);

    // The share's fields, listed by the hub's fields().
    void farmToolsFields(eng::FieldVisitor& v);

  private:
    eng::GameObject* showPanel(const eng::Ref<eng::GameObject>& panel, OdatControll& plot,
                               float lifetime);
};
