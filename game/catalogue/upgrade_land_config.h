#pragma once
// Land levels: what each upgrade costs and how a plot of that level looks. Entry i of `upgrades`
// is land level i (0 = not upgraded).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/fields.h"

enum class TypeLand { lv1 = 0, lv2 = 1, lv3 = 2, lv4 = 3, lv5 = 4 };

struct LandUpgradeData {
    int level = 0;
    int cost = 0;
    eng::SpriteRef upgradeImage;
};

struct UpgradeLandConfig {
    static constexpr const char* kAssetType = "UpgradeLandConfig";
    int maxLevel = 0;
    std::vector<LandUpgradeData> upgrades;

    // Null for a level without an entry.
    const LandUpgradeData* find(int level) const {
        return level >= 0 && static_cast<std::size_t>(level) < upgrades.size() ? &upgrades[level]
                                                                               : nullptr;
    }
};

void from_json(const nlohmann::json& j, LandUpgradeData& d);
void from_json(const nlohmann::json& j, UpgradeLandConfig& c);
