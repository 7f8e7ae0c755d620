#pragma once
// The hub's share of plot lists, locked plots and land levels.
#include <vector>

#include "engine/core/fields.h"
#include "game/land/odat_controll.h"

class GameManagerControll;

class HubLand {
  public:
    std::vector<eng::CompRef<OdatControll>> listODatControlls;
    std::vector<eng::CompRef<OdatControll>> odatControllDefaultOpen;

  protected:
    void landFields(eng::FieldVisitor& v) {
        v("listODatControlls", listODatControlls);
        v("odatControllDefaultOpen", odatControllDefaultOpen);
    }
};
