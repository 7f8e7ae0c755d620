#pragma once
// The map areas around the farm and their purchase dialog. An area is bought with coins once
// the player has its level; the dialog shows the price and, as its second number, the level.
// Bought is for good: the save store keeps "lockmap" + area number.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/content_field_hooks.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"

class MouseDownLockmap;

class LockmapControll : public eng::ComponentT<LockmapControll>, public eng::ContentFieldHooks {
  public:
    static constexpr const char* kTypeName = "LockmapControll";
    static constexpr float kUnlockSeconds = 1.0f;
    static constexpr int kUnlockEffect = 5;
    // The saved keys join the area's and the piece's numbers without a separator: from ten
    // areas on, "xoarac" + 1 + 12 and "xoarac" + 11 + 2 would be one key.
    static constexpr std::size_t kMostAreas = 10;

    // The area at index i has the number i.
    std::vector<eng::CompRef<MouseDownLockmap>> arrLockmap;
    eng::Ref<eng::GameObject> dialogBuy;
    eng::CompRef<eng::UILabel> txtCoin;
    eng::CompRef<eng::UILabel> txtGem;
    eng::CompRef<eng::UIButton> btnYes;
    eng::CompRef<eng::UIButton> btnNo;
    // The clearing animation of each tool number.
    std::vector<eng::Ref<eng::GameObject>> animvatpham;
    int coin = 0;
    int gem = 0;
    int idmap = -1;
    eng::Vec3 poiteff;

    void fields(eng::FieldVisitor& v) override;
    void checkContentFields() const override;
    void awake() override;
    void start() override;

    void showDialogBuy(int idmap, int coin, int gem, eng::Vec3 point);
    void btnYesBuyClick();
    void btnNoBuyClick();

  private:
    MouseDownLockmap* area(int id) const;
    eng::Sequence delayUnlockMap();
};
