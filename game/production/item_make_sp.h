#pragma once
// The product popup of a factory list: name, production time and the material lines. It
// closes when the player presses outside it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "game/catalogue/item_order.h"

class ItemMakeSp : public eng::ComponentT<ItemMakeSp> {
  public:
    static constexpr const char* kTypeName = "ItemMakeSp";

    // Per material line: the row's image is the material, its first child the stock, its
    // second child "/" and the quantity.
    std::vector<eng::Ref<eng::GameObject>> objItemNedd;
    eng::CompRef<eng::UILabel> txtName;
    eng::CompRef<eng::UILabel> txtTimept;
    eng::CompRef<eng::UILabel> txtSlKho;
    std::string nameSp;
    int timePt = 0;
    int slKho = 0;  // no stock is kept
    std::vector<ItemOrder> itemNedd;

    void fields(eng::FieldVisitor& v) override;
    void start() override;
    void update() override;

    // 1:2:5, 2:5, 45, 2:00.
    static std::string getFormatTime(int seconds);
    // The popup scale for the camera's half-height: 1.3 in (3, 4), 1.5 in [4, 5], else 1.
    static float scaleFor(float orthographicSize);
};
