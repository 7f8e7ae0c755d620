#pragma once
// The loading screen: fills a bar over 100 frames, then opens the main menu.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

class Loading : public eng::ComponentT<Loading> {
  public:
    static constexpr const char* kTypeName = "Loading";
    static constexpr int kSteps = 100;
    static constexpr float kStep = 0.01f;
    static constexpr float kDelayAfterFill = 0.3f;

    eng::CompRef<eng::UIImage> imgLoading;
    eng::CompRef<eng::UILabel> txtLoading;
    float fillMount = 0.0f;

    void fields(eng::FieldVisitor& v) override;
    void start() override;

    // "100%" above 0.97, else the fill as a truncated percentage. Kept in 32-bit floats: the
    // text follows the rounding of each added step (it reads 4% twice).
    static std::string loadingText(float fill);

  private:
    eng::Sequence fill();
};
