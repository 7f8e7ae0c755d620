#pragma once
// The panel of one factory kind in the factory dialog, shared by every factory of that kind and
// told which one it shows each time it opens: the scrolling product list, the in-production
// box with its clock, bar and instant-finish button, the three extra slots bought one after
// another, and the product popup.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/content_field_hooks.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "game/production/factory_view.h"

class LoadDialogNhamay : public eng::ComponentT<LoadDialogNhamay> {
  public:
    static constexpr const char* kTypeName = "LoadDialogNhamay";
    static constexpr int kSlots = 3;
    static constexpr int kSlotPrices[kSlots] = {1000, 3000, 7000};

    eng::CompRef<eng::UIScrollView> scrollRect;
    eng::Ref<eng::GameObject> infoItemMake;  // product-popup template
    eng::Ref<eng::GameObject> info;          // the popup shown
    eng::Ref<eng::GameObject> itemDangsx;    // the in-production box
    eng::CompRef<eng::UIImage> iconDangsx;   // its product picture
    eng::Ref<eng::GameObject> btnBuy;        // its instant-finish button
    eng::CompRef<eng::UIImage> imgLoad;
    eng::CompRef<eng::UILabel> txtTime;
    // The extra slots, and in each its product picture and its lock overlay (kSlots each).
    std::vector<eng::Ref<eng::GameObject>> btnLock;
    std::vector<eng::CompRef<eng::UIImage>> slotIcon;
    std::vector<eng::Ref<eng::GameObject>> slotLock;
    int idBtn = 0;
    int coin = 2;
    // The factory the panel was opened on; it draws only that one.
    eng::Ref<eng::GameObject> nhamayControll;
    FactoryView* factory() const;
    int idNhamay = 0;
    std::string tagNhamay;

    void fields(eng::FieldVisitor& v) override;

    void loadDefault();
    void loadBtnLock();
    void chayDongho();
    void btnItemClick(eng::GameObject& entry);
    void btnUnlockClick(int k);
    void btnBuyClick();
    void btnNextClick();
    void dragScrollHo(int i);
    void desTroyInfo();
    // A slot purchase was confirmed.
    void themOsx();

    // Slot k's parts; null past the slots.
    eng::GameObject* slotAt(std::size_t k) const;
    eng::UIImage* slotIconAt(std::size_t k) const;
    eng::GameObject* slotLockAt(std::size_t k) const;

    // The box's clock: 1:2:5, 02:05, 00:07.
    static std::string clockText(int seconds);
    // Slot k shows its product icon: it is occupied.
    bool slotIconShown(std::size_t k) const;
    bool slotLocked(std::size_t k) const;

  private:
    eng::Sequence chayDh();
    void demthoigian();
    static void setAcceptsDrops(eng::GameObject& slot, bool on);

    eng::SequenceId clock_;
};

// A control of the factory panel or of the slot-purchase dialog. `action`: "next", "left",
// "right" (list scrolling), "buy" (instant finish), "unlock" (extra slot `index`), "info" (the
// product popup of the list entry this control is on), "closeInfo", "confirmSlot" (the
// purchase dialog's yes button), "close" (the close control on the same object, by a click: a
// press on it is ignored while the purchase dialog is open over the factory dialog).
class NhamayDialogButton : public eng::ComponentT<NhamayDialogButton>,
                           public eng::ContentFieldHooks {
  public:
    static constexpr const char* kTypeName = "NhamayDialogButton";

    std::string action;
    int index = 0;
    eng::CompRef<LoadDialogNhamay> panel;

    void fields(eng::FieldVisitor& v) override {
        v("action", action);
        v("index", index);
        v("panel", panel);
    }
    void checkContentFields() const override;
    void awake() override;
    void run();
};
