#pragma once
// The thank-you screen: an advert, three seconds, then the app ends once the balance and farm
// record have been saved (or the bounded wait for the server has run out).
#include "engine/core/component.h"

class Thanks : public eng::ComponentT<Thanks> {
  public:
    static constexpr const char* kTypeName = "Thanks";
    static constexpr float kSecondsBeforeQuit = 3.0f;

    void start() override;

  private:
    eng::Sequence delayQuit();
};
