#pragma once
// One square of the placement grid ("Grounds"). Its id is its child index; its polygon area is
// enabled while the square is free, so a building's ray finds only free squares.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/polygon_collider2d.h"

class MouseDownLuoi : public eng::ComponentT<MouseDownLuoi> {
  public:
    static constexpr const char* kTypeName = "MouseDownLuoi";
    static constexpr float kDepth = 50.0f;  // behind everything, so taps reach what stands on it
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kTapSeconds = 0.2f;
    static constexpr float kTapTravel = 0.2f;

    int idLuoi = 0;
    int countClick = 0;
    bool dichuyen = false;
    float mouseTime = 0;
    eng::Vec3 vitricu;
    eng::CompRef<eng::PolygonCollider2D> boxluoi;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    int getIdluoi() const { return idLuoi; }
    // Enabled: the square is free.
    void endBoxLuoi(bool check);
    bool isFree() const;

  private:
    eng::Sequence delayDichuyen();
    eng::SequenceId hold_{};
};
