/*
 * Drives the farm from the outside: a test fills the account record, builds the land, steps frames
 * and then reads plots, coins and pictures. The constructor sets up the world's systems, a fixed
 * clock and the two account components, while buildFarm() adds the hub and wires it to the scene's
 * plots and seed bars. The hub, root and plot helpers work only after buildFarm(), and record
 * changes belong before the first frame that follows it. Pointer helpers merely queue events, so a
 * frame has to run before their effect can be checked.
 */
#pragma once
// A farm world built from the real content: the land scene file, the catalogues and the land's
// templates, a hub, the save store and an account client over a memory store, on virtual time
// with input, physics and the UI. Pointer events go through the input queue in screen pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/catalogues.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/services/clock.h"
#include "engine/services/kv_store.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/account/get_api.h"
#include "game/base/until.h"
#include "game/game_entry.h"
#include "game/hub/game_manager_controll.h"
#include "game/land/odat_controll.h"
#include "game/persistence/player_prefs_controller.h"
#include "tests/support/app_services.h"

namespace land_test {

inline const std::filesystem::path kContent = VELMORA_CONTENT_DIR;

struct LandFixture : ::testing::Test {
    // Declared before the world so that it is constructed first and destroyed last; the components
    // in the world can still reach the services while they are torn down.
    test_support::AppServices services;
    eng::World world;
    GetAPI* api = nullptr;
    PlayerPrefsController* prefs = nullptr;
    // Null until buildFarm() runs.
    GameManagerControll* hub = nullptr;
    // Non-owning; the world owns these objects once they are adopted.
    std::vector<eng::GameObject*> roots;

    LandFixture() {
        // A function-local static runs its initialiser once per process, so the tests share one
        // set of registrations and catalogues. A catalogue entry changed by one test stays changed
        // for the next unless it is put back.
        static const bool once = [] {
            eng::registerEngineComponents();
            velmora::registerGameComponents();
            eng::Catalogues::loadAll(kContent);
            return true;
        }();
        (void)once;
        world.install<eng::Input>();
        world.install<eng::Physics2D>();
        world.install<eng::UISystem>();
        // The date is arbitrary but fixed, so elapsed time comes only from elapse(); the
        // destructor returns to the system clock because this setting outlives the fixture.
        eng::LocalClock::setFixed({2026, 3, 15, 10, 0, 0});
        api = world.createObject("GetAPI")->addComponent<GetAPI>();
        prefs = world.createObject("Prefs")->addComponent<PlayerPrefsController>();
        api->data.isFirst = true;  // not a first run: the record below is the player's
        api->data.slodat = 6;
    }
    ~LandFixture() override { eng::LocalClock::useSystem(); }

    // Builds the land and the hub; the farm record is read when the first frame starts them.
    void buildFarm() {
        eng::ContentLoader loader(world, kContent);
        auto built = loader.buildSceneFile(kContent / "scenes/GamePlay/land.json");
        auto* hubObject = world.createObject("Hub");
        hub = hubObject->addComponent<GameManagerControll>();
        // Loads through the same loader and world as the land, and wraps the result in the
        // reference type the hub's fields take.
        auto tpl = [&](const char* id) {
            return eng::Ref<eng::GameObject>(loader.loadTemplate(id));
        };
        hub->feedback.objText = tpl("objText");
        hub->feedback.objThuhoach = tpl("objThuhoach");
        for (const char* e : {"eff0", "eff1"}) hub->feedback.arEff.push_back(tpl(e));
        hub->timerPanel.canvasTime = tpl("canvasTime");
        hub->farmTools.objLuoiliem = tpl("objLuoiliem");
        hub->farmTools.cvGiothuhoach = tpl("cvGiothuhoach");
        hub->farmTools.objTuoinuoc = tpl("objTuoinuoc");
        hub->farmTools.objLuoiliemThuhoach = tpl("objLuoiliemThuhoach");
        hub->farmTools.objGiothuhoach = tpl("objGiothuhoach");
        hub->farmTools.binhtuoinuoc = tpl("binhtuoinuoc");
        hub->clearingTools.spVatpham = {
            eng::SpriteRef{"emoji/26cf"}};  // the shovel, as in the farm scene
        for (const char* s : {"hatgiong", "hatgiong2", "hatgiong3"})
            hub->seedBar.loaiHatGiong.push_back(tpl(s));
        // The id has to be set before resolve(), which turns it into the catalogue that item()
        // reads.
        hub->feedback.dataNongSan.id = "dataNongSan";
        hub->feedback.dataNongSan.resolve();
        hub->timerPanel.idBinhtuoinuoc = 68;
        // Until this loop the roots belong to the local list and root() finds nothing, so the seed
        // bar and plot lookups below have to follow it.
        for (auto& r : built) roots.push_back(world.adopt(std::move(r)));
        eng::GameObject* bar = root("SeedBar");
        hub->seedBar.panelHatgiong = bar;
        // The order matters: seedButton() takes its bar number as an index into this list.
        for (const char* b : {"Bar0", "Bar1", "Bar2"})
            hub->seedBar.barHatgiong.push_back(bar->find(b));
        for (OdatControll* p : plots()) hub->land.odatControllDefaultOpen.push_back(p);
    }

    eng::GameObject* root(const std::string& name) const {
        for (eng::GameObject* r : roots)
            if (r->name == name) return r;
        return nullptr;
    }
    // Lists plots area by area in child order. plot() reads each entry without a null check, so
    // every child of these three groups has to carry an OdatControll.
    std::vector<OdatControll*> plots() const {
        std::vector<OdatControll*> out;
        for (const char* area : {"OdatDat", "OdatDat1", "OdatDat2"}) {
            eng::GameObject* group = root("Land")->find(area);
            for (std::size_t i = 0; i < group->childCount(); ++i)
                out.push_back(group->child(i)->getComponent<OdatControll>());
        }
        return out;
    }
    // Matches the plot's own id, not its position in the list, and gives null if no plot has it.
    OdatControll* plot(int idOdat) const {
        for (OdatControll* p : plots())
            if (p->idOdat == idOdat) return p;
        return nullptr;
    }

    void frame(float dt = 1.0f / 60.0f) { world.step(dt); }
    // Steps the world only; the fixed game clock stays put, unlike in elapse().
    void run(float seconds) { world.run(seconds, 0.05f); }
    // Moves the game clock and the world's clock together.
    void elapse(int seconds) {
        for (int i = 0; i < seconds * 10; ++i) {
            // Ten frames of 0.1 s make one second, and the clock moves before the first of them,
            // so all ten see the new time. elapse(2) is 20 frames with clock steps at i = 0 and i
            // = 10; zero or less runs nothing.
            if (i % 10 == 0) eng::LocalClock::advanceFixed(1);
            frame(0.1f);
        }
    }

    // Uses the camera as it stands at the call, so move the camera before queueing a world-point
    // event, not after.
    eng::Vec2 screenOf(eng::Vec3 point) {
        eng::Vec3 s = eng::Camera::of(world).worldToScreen(point);
        return {s.x, s.y};
    }
    void press(eng::Vec3 at) { eng::InputQueue::of(world).push(eng::PointerPressed{screenOf(at)}); }
    void move(eng::Vec3 at) { eng::InputQueue::of(world).push(eng::PointerMoved{screenOf(at)}); }
    void release(eng::Vec3 at) {
        eng::InputQueue::of(world).push(eng::PointerReleased{screenOf(at)});
    }
    void pressScreen(eng::Vec2 s) { eng::InputQueue::of(world).push(eng::PointerPressed{s}); }
    void moveScreen(eng::Vec2 s) { eng::InputQueue::of(world).push(eng::PointerMoved{s}); }
    void releaseScreen(eng::Vec2 s) { eng::InputQueue::of(world).push(eng::PointerReleased{s}); }
    void tap(eng::Vec3 at) {
        press(at);
        // Separates the two events, so the press is handled in one frame and the release in the
        // next.
        frame();
        release(at);
        frame();
    }

    // The centre of a screen control, in screen pixels.
    static eng::Vec2 centreOf(const eng::GameObject& control) {
        eng::Rect r = control.getComponent<eng::UIRect>()->screenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    eng::GameObject* seedButton(int bar, int child) const {
        return hub->seedBar.barHatgiong[bar]->find("Scroll/Content")->child(child);
    }

    void setCoins(int coins) { api->_money = coins; }
    int coins() const { return prefs->getCoin(); }
    // Call before the first frame after buildFarm(), when the saved record is read; a later entry
    // would miss that reading.
    void saveCrop(int idOdat, int idCay, int start) {
        api->data.cayOdatList.push_back({idOdat, idCay, start});
    }
    // Refers to the shared catalogue entry itself, so a changed growth time shows through it.
    const NongSan& item(int id) const { return hub->feedback.dataNongSan->data.at(id); }
};

}  // namespace land_test
