#pragma once
// One factory on the farm: a four-slot queue of products made one at a time on the game clock,
// a ready list collected from a bubble over the factory, and the factory-kind panel of the
// factory dialog that shows it. The queue, its start, the ready list and the bought extra slots
// live in the save store under the factory's tag and id, so production goes on while the game
// is closed and is caught up when the factory is created again.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/input/tap_test.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/production/factory_view.h"

struct NongSan;
class LoadDialogNhamay;

class NhamayControll : public eng::ComponentT<NhamayControll>, public FactoryView {
  public:
    static constexpr const char* kTypeName = "NhamayControll";
    static constexpr int kDialogNhamay = 3;
    static constexpr int kCollectEffect = 1;
    static constexpr float kPopInterval = 0.3f;
    static constexpr int kInstantFinishPrice = 1;

    // Factory id (not the grid square): set by placement before the factory starts.
    int idLuoi = 0;
    int levelUnlock = 0;
    // Panel of this factory kind inside the factory dialog.
    int idPanelNhamay = 0;
    eng::Ref<eng::GameObject> objChothuhoach;  // ready-bubble template
    eng::Ref<eng::GameObject> objchothuhoach;  // the bubble shown
    eng::CompRef<eng::BoxCollider2D> boxClick;
    eng::Ref<eng::GameObject> objDangchay;  // shown while a product is being made (the smoke)

    // Parts of the panel, looked up at start.
    eng::Ref<eng::GameObject> panelSX;
    eng::Ref<eng::GameObject> objMake;  // the in-production box
    eng::CompRef<eng::UIImage> icon;
    eng::Ref<eng::GameObject> btnBuy;
    std::vector<eng::Ref<eng::GameObject>> btnLock;  // the three extra slots

    std::vector<int> listMake;
    std::vector<int> listthuhoach;
    std::vector<int> vpDahoanthanh;
    int idSP = 0;
    int timeSP = 0;
    int timeStart = 0;
    int timeDachay = 0;
    int timeClock = 0;
    std::string trangthai = "null";
    bool checkThuhoach = true;
    eng::TapTest tap;

    void fields(eng::FieldVisitor& v) override;
    void start() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    const std::string& tag() const { return gameObject().tag; }

    // A product was just stored in the queue by the dialog; its picture goes to a free slot.
    void checkMake(const eng::SpriteRef& sprite);
    void loadNextItemMake();
    // Collect all, and collect ready entry id.
    void thuhoach();
    void thuhoach(int id);
    // Finishes the product in work at once for a flat price.
    void btnBuyKcpt();

    // What its panel shows and asks (FactoryView).
    int secondsLeft() const override { return timeClock; }
    int productSeconds() const override { return timeSP; }
    void buyInstantFinish() override { btnBuyKcpt(); }

    void loadListMake();
    void showTimeBtnBuy(bool on);
    void sinhObjChothuhoach(eng::GameObject& factory, int idNhamay);
    bool countdownRunning() const { return sequenceRunning(chaysp_); }
    // Opens the factory dialog on this factory.
    void openDialog();

  private:
    void loadGameObject();
    void loadItemThuhoach();
    void ptSanpham(int idsp);
    eng::Sequence chayPtSP();
    void startCountdown();
    void finishHead();
    void sinhthuhoach(int id);
    eng::Sequence delaySinhVP(std::vector<int> ready);
    void popProduct(int idsp);
    void showWaitingInSlots();
    void setSlot(std::size_t k, const eng::SpriteRef* sprite);
    void setRunning(bool on);
    // The panel draws this factory only while it is the one the dialog was opened on; another
    // factory of the same kind leaves it alone.
    bool panelShowsMe() const;
    LoadDialogNhamay* panel() const;
    const NongSan* product(int id) const;
    int timeptOf(int id) const;

    eng::SequenceId chaysp_;
};
