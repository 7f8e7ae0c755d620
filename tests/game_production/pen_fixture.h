#pragma once
// A farm with animal pens built from the real content: the land fixture's world, the pen
// dialogs of the farm scene, the feed-bag templates, and pens spawned from their templates the
// way the placement grid creates them (a copy, then its square id, then its first frame).
#include <string>

#include "engine/services/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_label.h"
#include "game/land/game_manager.h"
#include "game/land/land_common.h"
#include "game/production/chuong_controller.h"
#include "game/production/dia_log_ban_ga.h"
#include "game/production/dia_log_mua_ga.h"
#include "game/production/mouse_down_convat.h"
#include "game/production/mouse_down_trung.h"
#include "tests/game_land/land_fixture.h"

namespace pen_test {

using land_test::kContent;

struct PenFixture : land_test::LandFixture {
    eng::ContentLoader loader{world, kContent};
    eng::GameObject* dialogs = nullptr;

    PenFixture() {
        buildFarm();
        auto built = loader.buildSceneFile(kContent / "scenes/GamePlay/pens.json");
        for (auto& r : built) dialogs = world.adopt(std::move(r));
        hub->dialogs.dialog.resize(19);
        hub->dialogs.dialog[17] = dialogs->find("DialogMuaGa");
        hub->dialogs.dialog[18] = dialogs->find("DialogBanGa");
        hub->pens.objCanvasTuiTA = loader.loadTemplate("objCanvasTuiTA");
        hub->pens.objTuithucan = loader.loadTemplate("tuithucan");
        hub->feedback.posCoin = world.createObject("posCoin");
        frame();
        Until::flags(world).chuongController.reset();
    }
    ~PenFixture() override { Until::flags(world).chuongController.reset(); }

    const BuyGaConfig& config() { return *GameManager::Instance(world)->buyGaConfig; }

    // A pen of the template on square idChuong, created as the grid restores one.
    ChuongController* spawnPen(int idChuong, const char* tpl = "chuong_ga",
                               eng::Vec3 at = {0, -3, 0}) {
        eng::GameObject* pen = world.spawn(*loader.loadTemplate(tpl), at, 0);
        auto* c = pen->getComponent<ChuongController>();
        c->idChuong = idChuong;
        frame();
        return c;
    }
    void savePen(int idChuong, int soGa, int start) {
        api->data.chuongGaList.push_back({idChuong, soGa, start});
    }
    int shownAnimals(const ChuongController& pen) const {
        int n = 0;
        for (const auto& a : pen.convat) n += a->activeSelf() ? 1 : 0;
        return n;
    }
    std::vector<MouseDownTrung*> eggs() const {
        std::vector<MouseDownTrung*> out;
        for (eng::GameObject* o : world.findAllByTag("trung"))
            if (auto* e = o->getComponent<MouseDownTrung>(); e && !o->isDestroying())
                out.push_back(e);
        return out;
    }
    eng::GameObject* dialog(int id) const {
        return hub->dialogs.dialog[static_cast<std::size_t>(id)].get();
    }
    // The floating texts now shown.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& o : world.roots()) {
            if (o->name != "objText" || o->isDestroying()) continue;
            if (auto* l = o->getComponentInChildren<eng::UILabel>()) out.push_back(l->text);
        }
        return out;
    }
    // The sorting layers of the floating texts now shown.
    std::vector<std::string> textLayers() const {
        std::vector<std::string> out;
        for (const auto& o : world.roots()) {
            if (o->name != "objText" || o->isDestroying()) continue;
            if (auto* c = o->getComponentInChildren<eng::Canvas>()) out.push_back(c->sortingLayer);
        }
        return out;
    }
    // Presses and releases a UI button the way the player does.
    void click(eng::GameObject& button) {
        const eng::Vec2 at = centreOf(button);
        pressScreen(at);
        frame();
        releaseScreen(at);
        frame();
    }
};

inline std::string say(const char* vi, const char* en) {
    return land::say(vi, en);
}

}  // namespace pen_test
