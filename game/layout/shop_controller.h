#pragma once
// The shop dialog: tabs of buttons for buildings, pets, decorations, fence pieces, road pieces
// and items. A building, decoration, fence or road piece is checked against the balance, the shop
// closes and the new object goes to the placement grid in move mode, paid only when its place is
// confirmed. A pet is paid at once and shown at the pet spot. An item opens the buy popup.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/ui_image.h"

class ObjShop;

class ShopController : public eng::ComponentT<ShopController> {
  public:
    static constexpr const char* kTypeName = "ShopController";
    // Buttons of the item tab are the catalogue's items from this id on, in order.
    static constexpr int kFirstItem = 78;
    static constexpr int kItemPage = 4;
    static constexpr eng::Vec2 kPopupOffset{-0.5f, 1.0f};

    std::vector<eng::CompRef<eng::UIImage>> spTab;
    std::vector<eng::Ref<eng::GameObject>> tabScroll;
    eng::SpriteRef spTabOn;
    eng::SpriteRef spTabOff;
    eng::Ref<eng::GameObject> objPosPes;
    eng::Ref<eng::GameObject> objBuyItem;
    eng::SpriteRef spDiamod;
    eng::Ref<eng::GameObject> tfTrangtri;
    eng::Ref<eng::GameObject> tfHangrao;
    eng::Ref<eng::GameObject> objInstance;
    int idTabOdl = 0;
    eng::Vec2 postext;
    eng::Ref<eng::GameObject> objShowBuyItem;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void onDisable() override;

    void btnTabClick(int id);
    // The pressed button's UnlockItem names the building's entry.
    void btnItemBuildClick(eng::GameObject* button);
    void btnItemPestClick(int id);
    void btnItemTrangtriClick(int id);
    void btnItemWallClick(int id);
    void btnItemRoadClick(int id);
    void btnItemItemsClick(int id);
    void ondragScrollItem();
    void btnCloseClick();

    // The button of item id on the item page.
    eng::GameObject* itemButton(int id) const;

  private:
    // The common part of the four placeable purchases; null when refused.
    eng::GameObject* buyPlaceable(const std::vector<eng::CompRef<ObjShop>>& list, int id,
                                  eng::GameObject* container);
    void showPet(int id, bool checkInstance);
    void say(const char* vi, const char* en);
    void closeShop();
};
