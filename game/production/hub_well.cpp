/*
 * Passes the timer panel's buy and speed calls on to the well tapped last, and shows a pet's
 * countdown in a cut-down copy of the timer panel. That copy takes the shared floating slot, so it
 * replaces whatever panel was there.
 */
#include "game/production/hub_well.h"

#include <array>

#include "engine/core/world.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/core/timer/dongho_game.h"
#include "game/production/gieng_controller.h"
#include "game/production/pets_controll.h"

namespace {

// The panel's parts a pet's display leaves out: its title and both buttons.
constexpr std::array<const char*, 3> kHiddenOnPets = {"Panel/Name", "Panel/Buy", "Panel/Speed"};

}  // namespace

void HubWell::wellFields(eng::FieldVisitor& v) {
    v("giengController", giengController);
    balloonFields(v);
}

void HubWell::buyKcptTappedWell() {
    if (GiengController* well = giengController.get()) well->buyKcpt();
}

void HubWell::speedTimeTappedWell() {
    if (GiengController* well = giengController.get()) well->speedTime();
}

void HubWell::showCVPets(eng::GameObject& pet, int timeLife) {
    HubTimerPanel& panels = *farm(world()).timerPanel;
    panels.destroyFloatingPanel();
    eng::GameObject* tpl = panels.canvasTime.get();
    if (!tpl) return;
    const eng::Vec3 at = pet.transform().position();
    // A pet at (2, 1) gets its panel at (1.8, 2.6), slightly left and above its head.
    eng::GameObject* panel =
        world().spawn(*tpl, {at.x - kPetPanelLeft, at.y + kPetPanelRise, at.z}, 0);
    panels.dialogTime.reset(panel);
    if (auto* clock = panel->getComponent<DonghoGame>()) {
        clock->_Dem(timeLife);
        const auto* pets = pet.getComponent<PetsControll>();
        // The full time comes from the pet's own component; a pet without one gets 0.
        clock->timeCay = pets ? pets->timept : 0;
    }
    // The template is shared with the full timer panel, so the parts are hidden on this copy only.
    for (const char* path : kHiddenOnPets)
        if (eng::GameObject* part = panel->find(path)) part->setActive(false);
    const float size = Until::getSize(world());
    const eng::Vec3 s = panel->transform().localScale;
    panel->transform().localScale = {s.x * size, s.y * size, s.z};
    world().destroy(panel, kPetPanelLifetime);
}
