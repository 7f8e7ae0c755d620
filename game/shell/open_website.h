#pragma once
// A button hook that opens a web page in the system browser. The address is the button's
// (scene data): `url`, used by the UIButton on the same object.
#include <string>

#include "engine/core/component.h"

class OpenWebsite : public eng::ComponentT<OpenWebsite> {
  public:
    static constexpr const char* kTypeName = "OpenWebsite";

    std::string url;

    void fields(eng::FieldVisitor& v) override { v("url", url); }
    void awake() override;
    void OpenURL(const std::string& address);
};
