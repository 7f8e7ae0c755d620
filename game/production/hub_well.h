#pragma once
// The hub's share of the well, the pets and the gift balloon: the well tapped last, which the
// timer panel's buttons reach; the pet's short timer display; the balloon's route over the
// farm, the wait from one balloon's arrival to the next, and the balloon parked with its gift,
// which comes back after a restart.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/core/hub/area_calls.h"
#include "game/core/hub/hub_share.h"

class GiengController;

class HubWell : public HubShare, public WellCalls {
  public:
    static constexpr float kPetPanelLifetime = 4.0f;
    static constexpr float kPetPanelLeft = 0.2f;
    // Above the pet's middle; a pet stands on its origin, half its height below.
    static constexpr float kPetPanelRise = 1.6f;

    // The well tapped last.
    eng::CompRef<GiengController> giengController;

    void buyKcptTappedWell() override;
    void speedTimeTappedWell() override;
    // The timer panel over a pet for a few seconds: its countdown only, without its title and
    // buttons.
    void showCVPets(eng::GameObject& pet, int timeLife);

    // --- the gift balloon
    static constexpr std::size_t kMinRoutePoints = 4;

    // Point 0 is where the balloon parks over the farm; points 1 to count - 2 are where it
    // comes from and leaves to; the last one is never chosen.
    std::vector<eng::Ref<eng::GameObject>> tfKhicau;
    eng::Ref<eng::GameObject> objKhicau;  // the balloon template
    // Seconds from one balloon's spawn to the next spawn, at least.
    int timeDelayKhicau = 600;
    int rdvt = 0;  // the entry point of the balloon spawned last; 0 before any
    int timeStart = 0;
    int timeDachay = 0;
    int timeClock = 0;

    // Start-up: a new game stores its first wait's start; a balloon parked when the game
    // closed comes back with its gift, otherwise the wait for the next one runs.
    void startKhicau();
    void sinhKhicau();
    void chayKhicau();
    std::vector<eng::Vec3> route() const;
    // The balloon now on the farm, if any.
    eng::GameObject* balloon() const { return balloon_.get(); }
    // The share's fields, listed by the hub's fields().
    void wellFields(eng::FieldVisitor& v);

  private:
    void balloonFields(eng::FieldVisitor& v);
    eng::Sequence chayPtGieng();
    eng::GameObject* spawnAt(int point);

    eng::SequenceId wait_;
    eng::Ref<eng::GameObject> balloon_;
};
