/*
 * Registers the pens' price settings with the catalogues and reads them from JSON; all four keys
 * are required, as at() throws when one is absent.
 */
#include "game/catalogue/buy_ga_config.h"

#include "engine/content/catalogues.h"

namespace {
const bool registered = [] {
    eng::Catalogues::addType<BuyGaConfig>(BuyGaConfig::kAssetType);
    return true;
}();
}  // namespace

void from_json(const nlohmann::json& j, BuyGaConfig& c) {
    c.priceBuyGa = j.at("priceBuyGa").get<int>();
    c.priceSellGa = j.at("priceSellGa").get<int>();
    c.timeSanXuatTrungGa = j.at("timeSanXuatTrungGa").get<int>();
    c.priceTrung = j.at("priceTrung").get<int>();
}
