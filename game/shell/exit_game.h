#pragma once
// The exit animation screen: once the animation's current state has played more than three
// times over, the app ends (after saving, as every quit does).
#include "engine/core/component.h"

class ExitGame : public eng::ComponentT<ExitGame> {
  public:
    static constexpr const char* kTypeName = "ExitGame";
    static constexpr float kLoopsBeforeQuit = 3.0f;

    void start() override { checkEnd(); }
    void update() override { checkEnd(); }

  private:
    void checkEnd();
    bool quitting_ = false;
};
