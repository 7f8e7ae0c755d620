#pragma once
// One animal of a pen. A tap plays its call and offers to sell an animal of its pen. Fed, it
// grows through a timed cycle ("eat" while growing, "stand" once ready) and then shows a basket
// that collects its product. The cycle's start and fed flag are kept in the save store under
// (pen square, animal index), so the cycle runs on while the game is closed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/input/tap_test.h"

namespace eng {
class SkeletonAnimation;
}
class ChuongController;

class MouseDownConvat : public eng::ComponentT<MouseDownConvat> {
  public:
    static constexpr const char* kTypeName = "MouseDownConvat";
    static constexpr float kStateResetDelay = 1.0f;
    static constexpr int kHarvestEffect = 1;

    eng::CompRef<ChuongController> chuongController;
    int idLuoi = 0;
    int idConvat = 0;
    std::string nameV;
    std::string nameE;
    int timept = 0;
    int kcpt = 0;
    eng::SpriteRef thucan;
    int idthucan = 0;
    eng::SpriteRef sanpham;
    int idSP = 0;
    eng::Ref<eng::GameObject> objhothuhoach;  // the basket shown when ready
    eng::Ref<eng::GameObject> spThucan;       // the feed picture shown while growing
    std::string trangthai = "null";           // "null", "phattrien", "thuhoach"
    int timeStart = 0;
    int timeDachay = 0;
    int timeClock = 0;
    bool checkThuhoach = false;
    eng::TapTest tap;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;
    void onOverlapStay(eng::Collider2D& other) override;

    // Feeds the animal: its cycle starts now.
    void _choAn();
    void thuhoach();
    int getKcpt() const;
    void buyKcpt();
    void speedTime();
    // The pen moved from square idOld to idNew: the saved cycle moves with it.
    void changeConvat(int idOld, int idNew);
    void playSoundAnimal();

  private:
    void loadConvat();
    void convatPt();
    void restartCountdown();
    eng::Sequence chayPt();
    eng::Sequence delayTrangthai();
    // A feed bag of this animal's feed over it: charged feeding, or the refusal once per bag.
    void feedFromBag(eng::GameObject& bag);
    void setAnimation(const char* name);
    void showFeed(bool on);
    void showBasket(bool on);
    eng::Vec3 position() const;

    eng::SkeletonAnimation* anim_ = nullptr;
    eng::SequenceId countdown_;
    eng::Ref<eng::GameObject> refusedBag_;
    bool started_ = false;
};
