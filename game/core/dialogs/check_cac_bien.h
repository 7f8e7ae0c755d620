#pragma once
// Inspection aid: mirrors the shared flags into its own fields every frame.
#include "engine/core/component.h"

class CheckCacBien : public eng::ComponentT<CheckCacBien> {
  public:
    static constexpr const char* kTypeName = "CheckCacBien";

    bool checkShowPanel = false;
    bool checkDichuyen = false;
    bool checkCamFollow = false;

    void fields(eng::FieldVisitor& v) override {
        v("checkShowPanel", checkShowPanel);
        v("checkDichuyen", checkDichuyen);
        v("checkCamFollow", checkCamFollow);
    }
    void update() override;
};
