#pragma once
// The real farm scene (quit and start again included) with the land's and the map's handles:
// the locked plots, the plots by id, the dialogs' buttons, the camera over a spot.
#include <string>
#include <vector>

#include "game/land/hub_land.h"
#include "game/land/mouse_down_odatkhoa.h"
#include "tests/game_layout/layout_fixture.h"

namespace land_test {

struct FarmLand : layout_test::FarmScene {
    MouseDownOdatkhoa* placeholder(int i) const {
        eng::GameObject* o =
            world->findByName("Land")->find("OdatKhoa/OdatKhoa" + std::to_string(i));
        return o && !o->isDestroying() ? o->getComponent<MouseDownOdatkhoa>() : nullptr;
    }
    std::vector<int> plotIds() const {
        std::vector<int> ids;
        for (const auto& p : hub->land.listODatControlls)
            if (p) ids.push_back(p->idOdat);
        return ids;
    }
    OdatControll* plotWithId(int id) const {
        for (const auto& p : hub->land.listODatControlls)
            if (p && p->idOdat == id) return p.get();
        return nullptr;
    }
    // The camera over a world point, as after a pan.
    void lookAt(eng::Vec3 p) {
        eng::Camera::of(*world).position = {p.x, p.y, -40};
        frame();
    }
    void tapWorld(eng::Vec3 p) {
        lookAt(p);
        press(p);
        release(p);
    }
    bool dialogOpen(int id) const { return hub->dialogs.dialogAt(id)->activeSelf(); }
};

}  // namespace land_test
