/*
 * Spawns the panels and dragged tools for harvesting, watering and digging. Panels all pass
 * through showPanel, which replaces the hub's current floating panel and limits the new one's
 * lifetime; dragged tools lock the camera and get no lifetime here. The choice between tree and
 * ordinary harvest tools depends on the hub's objOdatclick, so that must be set before a harvest
 * call.
 */
#include "game/core/hub/hub_farm_tools.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager_controll.h"
#include "game/core/until.h"
#include "game/land/hatgiong_forllow.h"
#include "game/land/hub_calls.h"
#include "game/land/odat_controll.h"

namespace {
constexpr float kPanelRise = 0.5f;

// Only the tag "odat3" selects the tree tools; with no tapped plot the ordinary ones are used.
bool treePlotTapped(GameManagerControll& hub) {
    OdatControll* plot = hub.objOdatclick.get();
    return plot && plot->gameObject().tag == "odat3";
}
}  // namespace

GameManagerControll& HubFarmTools::self() {
    return static_cast<GameManagerControll&>(*this);
}

void HubFarmTools::farmToolsFields(eng::FieldVisitor& v) {
    v("objTuoinuoc", objTuoinuoc);
    v("objLuoiliem", objLuoiliem);
    v("cvGiothuhoach", cvGiothuhoach);
    v("objLuoiliemThuhoach", objLuoiliemThuhoach);
    v("binhtuoinuoc", binhtuoinuoc);
    v("objGiothuhoach", objGiothuhoach);
}

eng::GameObject* HubFarmTools::showPanel(const eng::Ref<eng::GameObject>& panel, OdatControll& plot,
                                         float lifetime) {
    GameManagerControll& hub = self();
    // The previous panel goes first, even if the new template turns out to be missing.
    hub.destroyFloatingPanel();
    eng::GameObject* tpl = panel.get();
    if (!tpl) return nullptr;
    const eng::Vec3 at = plot.transform().position();
    // The panel becomes a child of the plot, half a unit above it: a plot at y 2 gets its panel at
    // y 2.5.
    eng::GameObject* shown =
        hub.world().spawn(*tpl, {at.x, at.y + kPanelRise, at.z}, 0, &plot.gameObject());
    hub.dialogTime.reset(shown);
    hub.world().destroy(shown, lifetime);
    const float size = Until::getSize();
    // Multiplying keeps the template's own proportions: a template scale of 0.5 with size 2 gives
    // 1. Depth is left alone.
    shown->transform().localScale.x *= size;
    shown->transform().localScale.y *= size;
    return shown;
}

eng::GameObject* HubFarmTools::_sinhObjLuoiliem(OdatControll& plot) {
    // The tapped plot decides which template is used, while the plot argument only decides where
    // it appears.
    return showPanel(treePlotTapped(self()) ? cvGiothuhoach : objLuoiliem, plot,
                     kHarvestPanelLifetime);
}

eng::GameObject* HubFarmTools::_sinhCanvasTuoinuoc(OdatControll& plot) {
    return showPanel(objTuoinuoc, plot, kWaterPanelLifetime);
}

eng::GameObject* HubFarmTools::_sinhluoiliemthuhoach(eng::Vec3 position) {
    hub_calls::setCameraLock(true);
    GameManagerControll& hub = self();
    eng::GameObject* tpl = (treePlotTapped(hub) ? objGiothuhoach : objLuoiliemThuhoach).get();
    if (!tpl) return nullptr;
    const eng::GameObject* sickle = objLuoiliemThuhoach.get();
    // The angle comes from objLuoiliemThuhoach even when objGiothuhoach is the template spawned.
    const float rotation = sickle ? sickle->transform().localRotation : 0.0f;
    return hub.world().spawn(*tpl, position, rotation);
}

eng::GameObject* HubFarmTools::_sinhBinhTuoinuoc(eng::Vec3 position) {
    hub_calls::setCameraLock(true);
    GameManagerControll& hub = self();
    hub.destroyHand();
    eng::GameObject* tpl = binhtuoinuoc.get();
    if (!tpl) return nullptr;
    const eng::GameObject* sickle = objLuoiliemThuhoach.get();
    eng::GameObject* can =
        hub.world().spawn(*tpl, position, sickle ? sickle->transform().localRotation : 0.0f);
    // Reached only once the can exists, so a missing template leaves the plot's watering canvas in
    // place.
    if (OdatControll* plot = hub.objOdatclick.get()) plot->destroyCanvastuoinuoc();
    return can;
}

eng::GameObject* HubFarmTools::_sinhXengxoacay(eng::Vec3 position) {
    // The shovel is a watering can in disguise, so it inherits the camera lock, the hand removal
    // and the closing of the plot's canvas. Changes to the can's spawning affect it too.
    eng::GameObject* shovel = _sinhBinhTuoinuoc(position);
    if (!shovel) return nullptr;
    if (const eng::SpriteRef* picture = hub_calls::shovelPicture(self()))
        if (shovel->childCount() > 0)
            if (auto* sr = shovel->child(0)->getComponent<eng::SpriteRenderer>())
                sr->sprite = *picture;
    // This flag, not the picture, marks the copy as a shovel; it is set even when no picture was
    // found.
    if (auto* follow = shovel->getComponent<HatgiongForllow>()) follow->checkXoacay = true;
    return shovel;
}
