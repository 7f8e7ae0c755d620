#pragma once
// Prices and the laying period of the animal pens.
#include <nlohmann/json.hpp>

struct BuyGaConfig {
    static constexpr const char* kAssetType = "BuyGaConfig";
    int priceBuyGa = 0;          // coins paid for one animal
    int priceSellGa = 0;         // coins received for one animal
    int timeSanXuatTrungGa = 0;  // laying period, seconds
    int priceTrung = 0;          // coins paid for one egg
};

void from_json(const nlohmann::json& j, BuyGaConfig& c);
