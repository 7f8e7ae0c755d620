#pragma once
// A piece of debris in a map area: mushrooms and holes, stones, fallen trees, grass. Its name
// says which clearing tool it needs. A tap selects it and shows that tool in a bubble; a
// dragged tool of the right kind selects it too. Clearing plays the tool's animation and
// removes the piece for good.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/core/dialogs/world_tap.h"

class MouseDownLockmap;

class MouseDownRac : public eng::ComponentT<MouseDownRac> {
  public:
    static constexpr const char* kTypeName = "MouseDownRac";
    static constexpr float kToolDebounce = 2.0f;
    static constexpr float kAnimationLifetime = 1.2f;
    static constexpr float kFirstStep = 1.0f;
    static constexpr float kSecondStep = 0.7f;
    static constexpr float kMostAnimationDelay = 1.5f;

    eng::CompRef<MouseDownLockmap> mouseDownLockmap;
    int idrac = 0;
    int idVpPhamap = 0;
    eng::Vec3 vitricu;
    float mouseTime = 0;
    bool vacham = true;

    // The tool a piece needs, by the first letters of its name.
    static int toolFor(const std::string& name);

    void fields(eng::FieldVisitor& v) override;
    void start() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
    void onOverlapStay(eng::Collider2D& other) override;

    eng::Sequence delayXoarac(int idvp);

  private:
    void select();
    eng::Sequence delayAnimation();
    eng::Sequence delayVacham();
    WorldTap tap_;
};
