/*
 * Shows the seed bar that fits the tapped plot, plants a clicked seed there and spawns the seed
 * that a drag pulls out. The plot's tag picks one index for both the bars and the seed templates,
 * so the two lists must keep the same order. Clicks reach the plot through the hub's objOdatclick
 * and drags through the tagOdat flag, and a tapped plot sets both before it opens a bar.
 */
#include "game/land/hub_seed_bar.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/camera_lock.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/hub/hub_feedback.h"
#include "game/land/hatgiong_forllow.h"
#include "game/land/hub_land.h"

void HubSeedBar::seedBarFields(eng::FieldVisitor& v) {
    v("panelHatgiong", panelHatgiong);
    v("barHatgiong", barHatgiong);
    v("loaiHatGiong", loaiHatGiong);
    v("currentLevelLandChoose", currentLevelLandChoose);
}

int HubSeedBar::barIndexOf(const std::string& plotTag) {
    if (plotTag == "odat") return 0;
    if (plotTag == "odat2") return 1;
    if (plotTag == "odat3") return 2;
    return -1;
}

void HubSeedBar::_showBarshopcaytrong(const std::string& odattag, bool check, int levelLand) {
    currentLevelLandChoose = levelLand;
    // Each bar goes off first, so a tag without a bar, or a call with check false, leaves none
    // showing.
    for (auto& bar : barHatgiong)
        if (eng::GameObject* b = bar.get()) b->setActive(false);
    // The bar first, so the panel's unlock pass sees the list it is about to show.
    const int index = barIndexOf(odattag);
    if (index >= 0 && static_cast<std::size_t>(index) < barHatgiong.size())
        if (eng::GameObject* b = barHatgiong[index].get()) b->setActive(check);
    if (eng::GameObject* panel = panelHatgiong.get()) panel->setActive(check);
    farm(world()).dialogs->hidenButton(check);
    Until::flags(world()).showPanel = check;
    // Dragging a seed out of the bar must not pan the camera; the seed clears the lock.
    setCameraLock(world(), true);
}

void HubSeedBar::hatgiongclick(int id) {
    // The plot itself refuses when it is not empty, the id is unknown or the coins fall short.
    if (OdatControll* plot = farm(world()).land->objOdatclick.get()) plot->trongcay(id);
}

eng::GameObject* HubSeedBar::getHatgiong() const {
    const int index = barIndexOf(Until::flags(world()).tagOdat);
    // A tag without a bar falls back to template 0. For "odat3" the index is 2, and a list with
    // only two templates gives null.
    const auto i = static_cast<std::size_t>(index < 0 ? 0 : index);
    return i < loaiHatGiong.size() ? loaiHatGiong[i].get() : nullptr;
}

eng::GameObject* HubSeedBar::_sinhhatgiong(eng::Vec3 position, int id) {
    setCameraLock(world(), true);
    eng::GameObject* tpl = getHatgiong();
    if (!tpl) return nullptr;
    eng::GameObject* seed = world().spawn(*tpl, position, 0);
    const DataNongSan* catalogue = farm(world()).feedback->dataNongSan.get();
    if (const NongSan* crop = catalogue ? catalogue->find(id) : nullptr)
        if (auto* sr = seed->getComponentInChildren<eng::SpriteRenderer>())
            sr->setSprite(crop->iconMake);
    // The plot reads this id when the seed overlaps it and plants that crop.
    if (auto* follow = seed->getComponent<HatgiongForllow>()) follow->idHatgiong = id;
    return seed;
}
