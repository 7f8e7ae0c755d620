#pragma once
// Small helpers shared by the pen components.
#include "engine/core/math.h"
#include "engine/ui/ui_image.h"
#include "game/base/until.h"
#include "game/catalogue/buy_ga_config.h"
#include "game/land/game_manager.h"
#include "game/production/chuong_controller.h"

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

// A pen's dialog shows the kind of animal of the pen tapped last; the icon keeps its picture
// when there is no such pen.
inline void showAnimalOfTappedPen(eng::World& world, eng::UIImage* icon) {
    const ChuongController* pen = ChuongController::tappedLast(world);
    const eng::SpriteRef picture = pen ? pen->animalPicture() : eng::SpriteRef{};
    if (icon && !picture.empty()) icon->sprite = picture;
}

}  // namespace pens
