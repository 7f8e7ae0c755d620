#pragma once
// A pet on the farm's pet spot. It works on a timer of its own: when it is ready its bubble
// shows, and a tap (on the pet or its basket) collects growth pills, shown on screen (the game
// keeps no stock), and starts it again. Its start and state are kept in the save store per pet
// kind, so the timer goes on while the game is closed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/input/tap_test.h"
#include "engine/render/sprite_renderer.h"

class PetsControll : public eng::ComponentT<PetsControll> {
  public:
    static constexpr const char* kTypeName = "PetsControll";
    static constexpr int kCollectEffect = 1;
    static constexpr float kRestartDelay = 0.5f;

    int idconvat = 0;                                 // the pet kind, 0 to 5
    int timept = 0;                                   // its period in seconds
    eng::Ref<eng::GameObject> objChothuhoach;         // its ready bubble (a child, shown or hidden)
    eng::CompRef<eng::SpriteRenderer> spChothuhoach;  // the reward pictured in that bubble
    // Set by the shop when the pet was just bought or chosen: its timer starts from now.
    bool checkInstance = false;
    std::string trangthai = "null";  // "null", "phattrien" counting, "thuhoach" ready
    int timeStart = 0;
    int timeDachay = 0;
    int timeClock = 0;
    eng::TapTest tap;

    void fields(eng::FieldVisitor& v) override;
    void start() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    void ptGieng();
    // Collects the ready pet (a tap on it or on its basket).
    void thuhoach();
    // The pet's sound: its first audio source at the stored sound volume.
    void playSoundDV();
    // Growth pills a collection shows, by pet kind.
    static int getRewars(int idconvat);

  private:
    void restartCountdown();
    eng::Sequence chayPtGieng();
    eng::Sequence delayRandomItem();
    void showBubble(bool on);

    eng::SequenceId countdown_;
};
