/*
 * Spawns the harvest and watering bubbles above a plot and the tools dragged out of them. Bubbles
 * go through showPanel, which clears the shared slot, then places, scales and times the new one.
 * Tools are spawned after the camera is locked. The plot tapped last, objOdatclick, decides
 * between sickle and basket for both bubble and tool, so it must be set before either call.
 */
#include "game/land/hub_farm_tools.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/camera_lock.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/land/hatgiong_forllow.h"
#include "game/land/hub_clearing_tools.h"
#include "game/land/hub_land.h"
#include "game/land/odat_controll.h"

namespace {
constexpr float kPanelRise = 0.5f;

// False when no plot is tapped, so callers then fall back to the sickle.
bool treePlotTapped(HubLand& land) {
    OdatControll* plot = land.objOdatclick.get();
    return plot && plot->gameObject().tag == "odat3";
}
}  // namespace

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
    HubTimerPanel& panels = (*farm(world()).timerPanel);
    // Clearing comes before the template check, so the old panel goes even if no new one can be
    // shown.
    panels.destroyFloatingPanel();
    eng::GameObject* tpl = panel.get();
    if (!tpl) return nullptr;
    const eng::Vec3 at = plot.transform().position();
    eng::GameObject* shown =
        world().spawn(*tpl, {at.x, at.y + kPanelRise, at.z}, 0, &plot.gameObject());
    panels.dialogTime.reset(shown);
    world().destroy(shown, lifetime);
    // Only x and y follow the size: with size 1.2, a scale of (1, 1, 1) becomes (1.2, 1.2, 1).
    const float size = Until::getSize(world());
    const eng::Vec3 s = shown->transform().localScale;
    shown->transform().localScale = {s.x * size, s.y * size, s.z};
    return shown;
}

eng::GameObject* HubFarmTools::_sinhObjLuoiliem(OdatControll& plot) {
    // The plot argument only places the bubble; its kind comes from the plot tapped last.
    return showPanel(treePlotTapped((*farm(world()).land)) ? cvGiothuhoach : objLuoiliem, plot,
                     kHarvestPanelLifetime);
}

eng::GameObject* HubFarmTools::_sinhCanvasTuoinuoc(OdatControll& plot) {
    return showPanel(objTuoinuoc, plot, kWaterPanelLifetime);
}

eng::GameObject* HubFarmTools::_sinhluoiliemthuhoach(eng::Vec3 position) {
    setCameraLock(world(), true);
    eng::GameObject* tpl =
        (treePlotTapped((*farm(world()).land)) ? objGiothuhoach : objLuoiliemThuhoach).get();
    if (!tpl) return nullptr;
    // The basket takes the sickle template's rotation as well, or 0 when no sickle template is
    // set.
    const eng::GameObject* sickle = objLuoiliemThuhoach.get();
    const float rotation = sickle ? sickle->transform().localRotation : 0.0f;
    return world().spawn(*tpl, position, rotation);
}

eng::GameObject* HubFarmTools::_sinhBinhTuoinuoc(eng::Vec3 position) {
    setCameraLock(world(), true);
    farm(world()).timerPanel->destroyHand();
    eng::GameObject* tpl = binhtuoinuoc.get();
    if (!tpl) return nullptr;
    const eng::GameObject* sickle = objLuoiliemThuhoach.get();
    eng::GameObject* can =
        world().spawn(*tpl, position, sickle ? sickle->transform().localRotation : 0.0f);
    if (OdatControll* plot = farm(world()).land->objOdatclick.get()) plot->destroyCanvastuoinuoc();
    return can;
}

eng::GameObject* HubFarmTools::_sinhXengxoacay(eng::Vec3 position) {
    // The shovel is a watering can object with other settings, so it shares the can's camera lock,
    // hand removal and rotation. checkXoacay is what tells the two apart.
    eng::GameObject* shovel = _sinhBinhTuoinuoc(position);
    if (!shovel) return nullptr;
    const eng::SpriteRef picture =
        farm(world()).clearingTools->toolPicture(HubClearingTools::kShovel);
    if (auto* follow = shovel->getComponent<HatgiongForllow>()) {
        follow->checkXoacay = true;
        // With no shovel picture the can's own picture stays, instead of being replaced by an
        // empty one.
        if (eng::SpriteRenderer* sr = follow->spPicture.get(); sr && !picture.empty())
            sr->setSprite(picture);
    }
    return shovel;
}
