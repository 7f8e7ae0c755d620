#pragma once
// The materials of one product of a factory list: up to three lines, each an item id with a
// quantity. The game keeps no stock, so a product that needs any material cannot be queued.
// Content: "itemNedd": [{"idVatphams": 51, "soluong": 2}, ...].
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/content_field_hooks.h"
#include "game/catalogue/item_order.h"

class ItemMakeBtn : public eng::ComponentT<ItemMakeBtn>, public eng::ContentFieldHooks {
  public:
    static constexpr const char* kTypeName = "ItemMakeBtn";
    static constexpr std::size_t kLines = 3;

    std::vector<ItemOrder> itemNedd = std::vector<ItemOrder>(kLines);

    bool readContentField(std::string_view key, const eng::Json& value) override;

    // True when no line asks for anything.
    bool checkMake() const;
    // Takes the materials: nothing, as there is no stock to take them from.
    void removeSPMake() {}
};
