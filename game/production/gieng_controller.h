#pragma once
// The well: a building of the grid that fills up on the game clock with its output item. Full,
// it shows a ready bubble and a tap (on it or on the bubble) collects one or two pops of the
// item and starts it filling again. While it fills, a tap opens the timer panel, whose buy
// button finishes it at once for coins. Its start is kept in the save store under the square it
// stands on, so it goes on filling while the game is closed and moves with the well.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/input/tap_test.h"

class GiengController : public eng::ComponentT<GiengController> {
  public:
    static constexpr const char* kTypeName = "GiengController";
    static constexpr int kCollectEffect = 1;
    static constexpr float kSecondPopDelay = 1.0f;
    static constexpr float kRefillDelay = 0.5f;
    // The bubble stands this much lower than the bubble template's own place over a building.
    static constexpr float kBubbleDrop = 0.2f;

    // The square it stands on (set by the grid); its start is stored under it.
    int idgieng = 0;
    // The output item: its timept is the filling time, its kcpt the instant-finish base price.
    int idSp = 0;
    int levelUnlock = 0;
    std::string trangthai = "phattrien";  // "phattrien" filling, "thuhoach" full
    int timeStart = 0;
    int timeDachay = 0;
    int timeClock = 0;
    bool checkThuhoach = true;
    eng::Ref<eng::GameObject> objChothuhoach;  // ready-bubble template
    eng::Ref<eng::GameObject> objchothuhoach;  // the bubble shown
    eng::TapTest tap;

    void fields(eng::FieldVisitor& v) override;
    void start() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    // Takes the stored start up again and counts down from it.
    void ptGieng();
    // Collects the full well (a tap on it or on its bubble).
    void thuhoach();
    int getKcpt() const;
    void buyKcpt();
    void speedTime();
    // The grid put the well on square idLuoi; a new well starts filling from now.
    void placeOn(int idLuoi, bool isNew);
    // The well moved from one square to another: its start goes with it.
    void changePosition(int idOld, int idNew);

    int timept() const;

  private:
    void restartCountdown();
    eng::Sequence chayPtGieng();
    eng::Sequence delayRandomItem();
    void sinhObjChothuhoach();
    void removeBubble();
    void pop();
    bool beingPlaced() const;

    eng::SequenceId countdown_;
};
