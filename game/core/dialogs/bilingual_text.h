#pragma once
// Fixed scene texts in both languages: the label on this object shows `vi` on a Vietnamese
// device and `en` otherwise, each time it is shown. A stand-in for scene texts until labels are
// translated by key.
#include <string>

#include "engine/core/component.h"

class BilingualText : public eng::ComponentT<BilingualText> {
  public:
    static constexpr const char* kTypeName = "BilingualText";

    std::string vi;
    std::string en;

    void fields(eng::FieldVisitor& v) override {
        v("vi", vi);
        v("en", en);
    }
    void onEnable() override;
};
