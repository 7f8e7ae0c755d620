#pragma once
// What becomes available at each level: entry L of `data` holds the pictures shown when the
// player reaches level L (entries 0..Until::maxLevel).
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/fields.h"

struct DataLevel {
    static constexpr const char* kAssetType = "DataLevel";

    struct Item {
        std::vector<eng::SpriteRef> icons;
    };
    std::vector<Item> data;

    // Null for a level outside the table.
    const Item* find(int level) const {
        return level >= 0 && static_cast<std::size_t>(level) < data.size() ? &data[level] : nullptr;
    }
};

void from_json(const nlohmann::json& j, DataLevel::Item& item);
void from_json(const nlohmann::json& j, DataLevel& d);
