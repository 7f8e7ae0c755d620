#pragma once
// A locked plot waiting in its land area's queue. Only the first of the queue shows its sign
// (its first child) and can be bought: a tap opens the open-plot dialog, or, below the plot's
// level, says which level opens it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/core/dialogs/world_tap.h"

class MouseDownOdatkhoa : public eng::ComponentT<MouseDownOdatkhoa> {
  public:
    static constexpr const char* kTypeName = "MouseDownOdatkhoa";
    static constexpr float kLockedMessageHold = 1.0f;

    float mouseTime = 0;
    eng::Vec3 vitricu;
    int levelUnlock = 1;
    std::string nameLodat = "Odat dat";
    bool click = false;                 // a level message was shown less than a second ago
    eng::Ref<eng::GameObject> objSign;  // the sign saying this plot is the next for sale

    void fields(eng::FieldVisitor& v) override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    bool signShown() const;
    void showSign();
    // The placeholder's own collider: off while its dialog is open or its plot is opening.
    void setTapEnabled(bool on);
    void _camView();

  private:
    eng::Sequence delayClick();
    WorldTap tap_;
};
