#pragma once
// An animal pen on the grid. It holds up to four animals: the count is kept in the farm record
// under the square the pen stands on, and animal i is shown while i is below it. While the pen
// stands it lays a batch of eggs (one per shown animal) every laying period, counted from the
// start kept in the farm record, so the period runs on while the game is closed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/input/tap_test.h"
#include "engine/ui/ui_label.h"

class MouseDownConvat;

class ChuongController : public eng::ComponentT<ChuongController> {
  public:
    static constexpr const char* kTypeName = "ChuongController";
    static constexpr float kEggRise = 1.5f;
    // The pen started last.
    // The one of its world; null when there is none.
    static ChuongController* instance(eng::World& world);

    int idChuong = 0;  // the grid square the pen stands on
    int levelUnlock = 0;
    std::vector<eng::Ref<eng::GameObject>> convat;  // the animals, in order
    eng::CompRef<eng::UILabel> txtTime;             // its parent is the countdown panel
    eng::Ref<eng::GameObject> objTrung;             // egg template
    eng::Ref<eng::GameObject> btnChoAn;             // the feed button, shown with the animals
    int timeSanXuatGa = 0;
    int timeStartSanXuatGa = 0;
    int timeDachay = 0;
    int timeClock = 0;
    eng::TapTest tap;

    void fields(eng::FieldVisitor& v) override;
    void start() override;
    void onDestroy() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    // Shows the animals the pen holds and (re)starts its laying countdown.
    void UpdateActiveConvat();
    // Hides or shows every animal (while the pen is moved).
    void setActiveConvat(bool check);
    // After a move from square idOld to idNew: the animals' cycles follow the pen.
    void changeAnimail(int idOld, int idNew);
    void showCanvasMuaGa();

    // The pen published in Until::flags(world).chuongController (tapped last), if it is still
    // there.
    static ChuongController* tappedLast(eng::World& world);
    MouseDownConvat* animal(std::size_t i) const;
    // The feed the pen's animals eat (their first animal's), 0 without animals.
    int idThucan() const;
    // The picture of the pen's kind of animal (its first animal's), empty without animals.
    eng::SpriteRef animalPicture() const;

  private:
    bool checkSoLuongGaMax() const;
    void gaPhatTrien();
    eng::Sequence chayGaPhatTrien();
    void layBatch();
    void resetPeriod();
    eng::SequenceId countdown_;
};
