#pragma once
// The hub's share of the placement grid: the grid and the containers buildings stand in, the five
// shop lists, the building being moved, and the move buttons.
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/catalogue/obj_shop.h"
#include "game/core/hub/hub_share.h"
#include "game/layout/move_obj.h"

class HubGrid : public HubShare {
  public:
    using ShopList = std::vector<eng::CompRef<ObjShop>>;
    static constexpr int kRemoveEffect = 3;
    static constexpr int kRemoveSound = 9;

    eng::Ref<eng::GameObject> tfLuoi;
    eng::Ref<eng::GameObject> tfTrangtri;
    eng::Ref<eng::GameObject> tfNhamay;
    eng::Ref<eng::GameObject> tfChuong;
    eng::Ref<eng::GameObject> tfHangrao;
    eng::Ref<eng::GameObject> tfHouse;
    // The spot where the pet chosen last stands.
    eng::Ref<eng::GameObject> objPosPes;
    ShopList objNha;
    ShopList objPes;
    ShopList objTrangtri;
    ShopList objWall;
    ShopList objRoad;
    // The building in move mode, and the object the move buttons act on.
    eng::CompRef<MoveObj> moveObj;
    eng::Ref<eng::GameObject> objInstance;

    // Numbers the squares and puts every saved building back on its square.
    void loadObjLuoi();
    // Puts the pet chosen last back on its spot.
    void loadPets();
    // Moves the building under the container of its kind.
    void setParent(eng::GameObject& obj);
    // The shop list of a kind of building; null for any other tag.
    const ShopList* getArrObj(std::string_view tag) const;
    void btnRotationClick();
    void btnTickClick();
    void btnRemoveClick();
    // Click areas of every placed building, and of the houses.
    void tatBoxClick(bool check);
    // The scene's move-button group ("groupBtnMove").
    eng::GameObject* moveButtons();
    MouseDownLuoi* square(int idLuoi) const;
    // The free square nearest `near` on which the building's footprint overlaps no obstacle,
    // so a building just bought can wait there ready to confirm; null when there is none. The
    // building is left where it was.
    MouseDownLuoi* freeSquareFor(eng::GameObject& building, eng::Vec2 near);

    // The share's fields, listed by the hub's fields().
    void gridFields(eng::FieldVisitor& v);

  private:
    eng::GameObject* restore(MouseDownLuoi& square);
    eng::Ref<eng::GameObject> moveButtons_;
};
