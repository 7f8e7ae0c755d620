#pragma once
// The achievements: names in both languages, what claiming one announces, and the goods it
// asks for.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "game/catalogue/item_order.h"

struct Thanhtich {
    std::string nameV;
    std::string nameE;
    int exp = 0;
    int diamod = 0;
    int gem = 0;
    eng::SpriteRef icon;
    std::vector<ItemOrder> itemOrders;
};

struct DataThanhtich {
    static constexpr const char* kAssetType = "DataThanhtich";

    std::vector<Thanhtich> data;

    // Null for an index outside the table.
    const Thanhtich* find(int id) const {
        return id >= 0 && static_cast<std::size_t>(id) < data.size() ? &data[id] : nullptr;
    }
};

void from_json(const nlohmann::json& j, Thanhtich& t);
void from_json(const nlohmann::json& j, DataThanhtich& d);
