#pragma once
// A building on the placement grid and its move mode. A new building from the shop starts in move
// mode; a placed one enters it after a long press. In move mode it follows the finger, is pulled
// toward the free square under it, turns red over an obstacle, and the move buttons offer remove,
// rotate and confirm. Only confirm and remove change what is saved.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/grid_placing.h"
#include "game/layout/building_kind.h"
#include "game/layout/mouse_down_luoi.h"

class MoveObj : public eng::ComponentT<MoveObj>, public GridPlacing {
  public:
    static constexpr const char* kTypeName = "MoveObj";
    static constexpr float kFirstHoldSeconds = 0.5f;
    static constexpr float kSecondHoldSeconds = 0.8f;
    static constexpr float kHoldMinSeconds = 0.4f;
    static constexpr float kHoldTravel = 0.2f;
    static constexpr float kRayLength = 1.0f;
    static constexpr float kGlideSeconds = 0.3f;
    static constexpr float kReorderSeconds = 0.4f;
    static constexpr float kBackDepthSeconds = 0.2f;
    static constexpr float kBackDepth = -10.0f;
    static constexpr float kEarlyReleaseBlock = 1.0f;
    static constexpr float kBodyLinger = 0.5f;
    static constexpr int kConfirmSound = 4;

    // Where the building is in its handling; each change goes through setMode.
    enum class Mode {
        Placed,         // on its square; a long press starts moving it
        Holding,        // pressed, the long press running
        ReleasedEarly,  // let go before the long press ended: a moment without moving
        Moving,         // a placed building in move mode
        New,            // bought and not yet confirmed: in move mode, paid for on confirm
    };

    int idluoinow = 0;
    bool dcdat = true;  // may be put down; when not, a drop glides back to where it was taken
    eng::Ref<eng::GameObject> imgmuiten;
    eng::CompRef<MouseDownLuoi> posCurrent;
    eng::CompRef<MouseDownLuoi> postarget;
    eng::CompRef<MouseDownLuoi> posOdl;
    eng::Ref<eng::GameObject> tfLuoi;
    float localscale = 0;
    eng::CompRef<eng::PolygonCollider2D> boxClick;
    // The pictures tinted and lifted while the building is carried, and its animator; a fence
    // piece's come from the look it shows.
    eng::CompRef<eng::SpriteRenderer> mSprite;
    eng::CompRef<eng::SpriteRenderer> conSprite;
    eng::CompRef<eng::SpriteRenderer> mSprite2;
    eng::CompRef<eng::Animator> anim;
    int coint = 0;
    int gem = 0;
    eng::SequenceId stopdem;
    eng::SequenceId animMove;
    eng::Ref<eng::GameObject> effectmove;
    eng::Ref<eng::GameObject> groupBtnMove;
    eng::Vec3 posStart;
    eng::Vec2 offset;
    eng::Color color;
    eng::Color noColor;
    eng::Vec3 vitricu;
    eng::Vec3 dist;
    float posX = 0;
    float posY = 0;
    float mouseTime = 0;

    Mode mode() const { return mode_; }
    // Enters a mode and applies what it means for the farm (its flags, the other buildings'
    // taps, the move buttons, the building's look); the only place that does.
    void setMode(Mode next);
    // The mode as the flags it replaces.
    bool demMove() const { return mode_ == Mode::Moving || mode_ == Mode::New; }
    bool checkMove() const { return demMove(); }
    bool checkInstanceObj() const { return mode_ == Mode::New; }
    bool placingNew() const override { return checkInstanceObj(); }
    bool checkMouseUpMove() const { return mode_ == Mode::ReleasedEarly; }
    // Blocked by an obstacle under it, and so not to be confirmed.
    bool checkVacham() const { return !obstacles_.empty(); }
    bool checkSave() const { return obstacles_.empty(); }

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerDrag(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
    void onOverlapStay(eng::Collider2D& other) override;
    void onOverlapExit(eng::Collider2D& other) override;

    // A building just bought stands on a free square at once, as if dropped there, so the
    // tick confirms it without a drag.
    void placeOnSquare(MouseDownLuoi& square);
    // Confirm (the tick button): refused with "There is no space" without a free square.
    void saveData();
    // Forgets the saved square and hides the move buttons.
    void removeData();
    void changRotation();
    void showButtonMove(bool check);
    void _addRigitboby();
    void _DestroyRigitbody();
    // Lifts the building's pictures onto the "move" layer or puts them back.
    void sortingLayer(const char* nameLayer);

    BuildingKind kind() const { return buildingKindOf(gameObject().tag); }
    // Where the arrows appear over a building about to move.
    eng::Vec3 arrowPoint() const;

  private:
    eng::Sequence longPressFirst();
    eng::Sequence longPressSecond();
    // The look and the farm's state of move mode, on entering and on leaving it.
    void showMoveMode();
    void endMoveMode();
    void setPicturesLayer(const char* nameLayer);
    void dropOnTarget();
    void returnToSavedSquare();
    void tint(const eng::Color& c);
    // Says why the confirm placed nothing, at the building itself.
    void refuse(const char* vi, const char* en);
    void glideTo(eng::Vec3 to);

    Mode mode_ = Mode::Placed;
    // Obstacles overlapping the building while it is handled.
    std::vector<eng::Ref<eng::Collider2D>> obstacles_;
    // The body that reports overlaps stays while the building is dragged.
    bool keepBody_ = false;
    eng::Vec3 createdAt_;
};
