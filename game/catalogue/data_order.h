#pragma once
// The delivery orders of the orders board, in the order the board lists them. Each names the
// goods it asks for and what it promises; finishing one at once costs its finish price.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/catalogue/item_order.h"

struct ListOrder {
    std::string nameOrderV;
    std::string nameOrderE;
    int coint = 0;     // coins paid
    int exp = 0;       // experience shown
    int kcFinist = 0;  // coins to finish it at once
    std::vector<ItemOrder> itemOrders;
};

struct DataOrder {
    static constexpr const char* kAssetType = "DataOrder";
    // The board offers this many at least.
    static constexpr std::size_t kMinOrders = 6;
    std::vector<ListOrder> listOrders;
};

// Refuses a list shorter than kMinOrders, an order without goods, and a finish price below the
// order's coins: the list never changes, so finishing at once must never pay more than it costs.
void from_json(const nlohmann::json& j, ListOrder& o);
void from_json(const nlohmann::json& j, DataOrder& d);
