#pragma once
// Small helpers shared by the pen components.
#include "engine/core/math.h"
#include "game/base/until.h"
#include "game/catalogue/buy_ga_config.h"
#include "game/land/game_manager.h"

namespace pens {

// The pens' prices and period; all 0 without a configuration holder.
inline const BuyGaConfig& config(eng::World& world) {
    static const BuyGaConfig none;
    GameManager* gm = GameManager::Instance(world);
    return gm && gm->buyGaConfig ? *gm->buyGaConfig : none;
}

// Where a dialog's message floats: the world point under the screen's centre, where the
// dialogs stand.
inline eng::Vec3 dialogPoint(eng::World& world) {
    const eng::Vec2 c = Until::centerCamera(world);
    return {c.x, c.y, 0};
}

}  // namespace pens
