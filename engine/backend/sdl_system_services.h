#pragma once
// The device's browser, clipboard and preferred language through SDL.
#include "engine/services/system_services.h"

namespace eng::backend {

class SdlSystemServices : public SystemServices {
  public:
    // Headless runs (tests, scripted plays) open no browser: the address is logged instead.
    explicit SdlSystemServices(bool headless = false) : headless_(headless) {}
    void openUrl(const std::string& url) override;
    void setClipboard(const std::string& text) override;
    std::string clipboard() const override;
    // The first preferred locale's language ("vi" from "vi_VN"), lowercased; "en" when none.
    std::string systemLanguage() const override;

  private:
    bool headless_;
};

}  // namespace eng::backend
