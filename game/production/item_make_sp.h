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

    // Per material line: the row (its image is the material), its stock label and its label of
    // "/" and the quantity.
    std::vector<eng::Ref<eng::GameObject>> objItemNedd;
    std::vector<eng::CompRef<eng::UILabel>> txtStock;
    std::vector<eng::CompRef<eng::UILabel>> txtNeed;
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
};
