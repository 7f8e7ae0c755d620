#pragma once
// The hub's share of the animal pens: the pen animal tapped last, the two chicken dialogs, and
// the feed bag pulled out of a pen's feed panel.
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_share.h"

class MouseDownConvat;

class HubPens : public HubShare, public PenCalls {
  public:
    static constexpr int kDialogMuaGa = 17;
    static constexpr int kDialogBanGa = 18;
    static constexpr float kFeedPanelLifetime = 4.0f;

    // The pen animal tapped (or harvested) last; the timer panel's buttons reach it first.
    eng::CompRef<MouseDownConvat> mouseDownConvat;
    eng::Ref<eng::GameObject> objCanvasTuiTA;  // feed-bag panel template
    eng::Ref<eng::GameObject> objTuithucan;    // feed-bag template
    eng::Ref<eng::GameObject> tuithucan;       // the feed bag following the finger, if any

    void ShowDialogMuaGa(int idChuong);
    void HideDialogMuaGa();
    void ShowDialogBanGa(int idChuong);
    void HideDialogBanGa();
    // The feed panel above a pen: its handle pulls out a bag of item idtui. It is the floating
    // panel, so it replaces a timer panel or tool bubble and goes when the bag comes out.
    eng::GameObject* _sinhObjCanvasTuiTA(int idtui, eng::Vec3 position);
    // The feed bag of item idtui under the finger; it goes when the pointer is released.
    eng::GameObject* _sinhtuithucan(int idtui, eng::Vec3 position) override;

    eng::SpriteRef productOfTappedAnimal() override;
    void buyKcptTappedAnimal() override;
    void speedTimeTappedAnimal() override;

    // The share's fields, listed by the hub's fields().
    void penFields(eng::FieldVisitor& v);

  private:
    void showPenDialog(int id, int idChuong);
    void hidePenDialog(int id);
};
