/*
 * Registers the achievements with the catalogues and reads them from JSON. Both names are
 * required, while absent rewards become 0 and an absent icon an empty name.
 */
#include "game/catalogue/data_thanhtich.h"

#include "engine/content/catalogues.h"

namespace {
const bool registered = [] {
    eng::Catalogues::addType<DataThanhtich>(DataThanhtich::kAssetType);
    return true;
}();
}  // namespace

void from_json(const nlohmann::json& j, Thanhtich& t) {
    t.nameV = j.at("nameV").get<std::string>();
    t.nameE = j.at("nameE").get<std::string>();
    t.exp = j.value("exp", 0);
    t.diamod = j.value("diamod", 0);
    t.gem = j.value("gem", 0);
    t.icon = eng::SpriteRef{j.value("icon", std::string())};
    t.itemOrders.clear();
    // The goods list may be absent, but each line in it needs both its id and its amount.
    if (auto it = j.find("itemOrders"); it != j.end())
        for (const auto& line : *it)
            t.itemOrders.push_back(
                {line.at("idVatphams").get<int>(), line.at("soluong").get<int>()});
}

void from_json(const nlohmann::json& j, DataThanhtich& d) {
    d.data = j.at("data").get<std::vector<Thanhtich>>();
}
