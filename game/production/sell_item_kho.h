#pragma once
// The item popup with quantity buttons: the warehouse opens it to sell an item (sell mode), the
// shop's item tab to buy one (buy mode, `buyItem`). The popup is spawned at a world point and
// shown on its own screen canvas over the dialogs, its panel kept over that point and scaled
// like the popup's root (see popupScale).
//
// Buy mode takes no coins: the game keeps no stock of goods, so a bought item is only its
// flying icon and the player is never charged for it. Its opener shows a price of 0.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"

struct NongSan;

class SellItemKho : public eng::ComponentT<SellItemKho> {
  public:
    static constexpr const char* kTypeName = "SellItemKho";
    static constexpr const char* kNoDiamondVi = "Không đủ kim cương";
    static constexpr const char* kNoDiamondEn = "Not enough diamond";

    eng::CompRef<eng::UILabel> txtSl;
    eng::CompRef<eng::UILabel> txtCoin;
    eng::CompRef<eng::UIImage> imgCoin;
    int idvp = 0;
    int giavp = 0;
    int slban = 1;
    bool buyItem = false;
    int slvpkho = 0;  // not read

    // The popup's parts that its opener fills (fillItem) and its buttons.
    eng::CompRef<eng::UIRect> panel;
    eng::CompRef<eng::UILabel> txtName;
    eng::CompRef<eng::UIImage> imgIcon;
    eng::CompRef<eng::UILabel> txtBtn;
    eng::CompRef<eng::UIButton> btnCong;
    eng::CompRef<eng::UIButton> btnTru;
    eng::CompRef<eng::UIButton> btnCell;
    eng::CompRef<eng::UIButton> btnClose;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

    // Shows item id: its name in the device language, its icon at natural size, the unit price
    // and the confirm button's label; the price becomes the unit price of the popup.
    void fillItem(int id, const NongSan& item, int price, const std::string& buttonLabel);

    void btnCongClick();
    void btnTruClick();
    void btnCellClick();
    // Dismisses the popup without selling or buying.
    void btnCloseClick();

    std::int64_t total() const { return static_cast<std::int64_t>(giavp) * slban; }
    // Keeps the panel inside a part of the screen (screen pixels) rather than the whole of it:
    // the shop keeps its popup over the item list, clear of its tabs and title.
    void keepWithin(const eng::Rect& screenArea) { area_ = screenArea; }

  private:
    void showQuantity();
    void sell();
    void buy();
    void placePanel();

    eng::Rect area_;  // empty: the whole screen
};
