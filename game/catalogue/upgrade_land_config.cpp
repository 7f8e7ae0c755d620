/*
 * Makes the land upgrade table loadable: its type is added to the catalogues during static
 * initialisation, and the JSON readers fill it, tolerating gaps in an entry but not in the table.
 */
#include "game/catalogue/upgrade_land_config.h"

#include "engine/content/catalogues.h"

namespace {
const bool registered = [] {
    eng::Catalogues::addType<UpgradeLandConfig>(UpgradeLandConfig::kAssetType);
    return true;
}();
}  // namespace

void from_json(const nlohmann::json& j, LandUpgradeData& d) {
    d.level = j.value("level", 0);
    d.cost = j.value("cost", 0);
    d.upgradeImage = eng::SpriteRef{j.value("upgradeImage", std::string{})};
}

void from_json(const nlohmann::json& j, UpgradeLandConfig& c) {
    // Both keys are required: at() throws when one is missing.
    c.maxLevel = j.at("maxLevel").get<int>();
    c.upgrades = j.at("upgrades").get<std::vector<LandUpgradeData>>();
}
