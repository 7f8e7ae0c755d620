#pragma once
// Names a placed building's catalogue entry: its kind and its index in that kind's shop list.
#include <string>

#include "engine/core/component.h"

class ObjIdMapPosInstance : public eng::ComponentT<ObjIdMapPosInstance> {
  public:
    static constexpr const char* kTypeName = "ObjIdMapPosInstance";

    std::string objtag;
    int id = 0;

    void fields(eng::FieldVisitor& v) override {
        v("objtag", objtag);
        v("id", id);
    }
};
