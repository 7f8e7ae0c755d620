/*
 * Registers the level table with the catalogues and reads it from JSON, keeping the array's order
 * because the index is the level.
 */
#include "game/catalogue/data_level.h"

#include <string>

#include "engine/content/catalogues.h"

namespace {
const bool registered = [] {
    eng::Catalogues::addType<DataLevel>(DataLevel::kAssetType);
    return true;
}();
}  // namespace

void from_json(const nlohmann::json& j, DataLevel::Item& item) {
    item.icons.clear();
    // A level without "icons" is valid and gets an empty list.
    if (auto it = j.find("icons"); it != j.end())
        for (const auto& name : *it) item.icons.push_back(eng::SpriteRef{name.get<std::string>()});
}

void from_json(const nlohmann::json& j, DataLevel& d) {
    d.data = j.at("data").get<std::vector<DataLevel::Item>>();
}
