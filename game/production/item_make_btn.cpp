/*
 * Reads a product's material lines from content and tells whether the product needs none of them.
 */
#include "game/production/item_make_btn.h"

#include <algorithm>

#include "engine/core/field_error.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(ItemMakeBtn)

bool ItemMakeBtn::readContentField(std::string_view key, const eng::Json& value) {
    if (key != "itemNedd") return false;
    if (!value.is_array() || value.size() > kLines)
        throw eng::FieldError("expected a list of at most 3 material lines");
    // Replaces earlier lines and keeps the list at three entries, so a single line in content
    // leaves two default ones behind it.
    itemNedd.assign(kLines, ItemOrder{});
    for (std::size_t i = 0; i < value.size(); ++i) {
        const eng::Json& line = value[i];
        // Both numbers are required in each line; the error names the line's index and the field.
        auto number = [&](const char* name) {
            if (!line.is_object() || !line.contains(name) || !line[name].is_number_integer())
                throw eng::FieldError("itemNedd[" + std::to_string(i) + "]." + name +
                                      ": expected a whole number");
            return line[name].get<int>();
        };
        itemNedd[i] = {number("idVatphams"), number("soluong")};
    }
    return true;
}

bool ItemMakeBtn::checkMake() const {
    // A quantity of 2 in one line is enough to make this false, whatever the others hold.
    return std::all_of(itemNedd.begin(), itemNedd.end(),
                       [](const ItemOrder& line) { return line.soluong <= 0; });
}
