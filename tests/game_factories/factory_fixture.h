#pragma once
// The farm scene as the app loads it, with a bakery restored on its grid square, the factory
// dialog and the slot dialog, headless on virtual time, over a memory store that outlives the
// world: restart() drops the world and loads the farm again on the same store, as a player quitting
// and coming back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/tweens.h"
#include "engine/content/catalogues.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/content/runtime.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/clock.h"
#include "engine/services/kv_store.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/account/get_api.h"
#include "game/base/until.h"
#include "game/game_entry.h"
#include "game/hub/game_manager_controll.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/production/item_make_sp.h"
#include "game/production/load_dialog_nhamay.h"
#include "game/production/nhamay_controll.h"
#include "game/production/sp_chothuhoach.h"
#include "tests/support/app_services.h"

namespace factory_test {

constexpr float kFrame = 1.0f / 60.0f;
// Catalogue products of the bakery and their times.
constexpr int kBread = 23, kCookie = 29, kDonut = 40, kPizza = 30, kDumpling = 49;

struct FactoryFixture : ::testing::Test {
    test_support::AppServices services{"en"};
    std::unique_ptr<eng::World> world;
    GameManagerControll* hub = nullptr;

    FactoryFixture() {
        static const bool once = [] {
            eng::registerEngineComponents();
            velmora::registerGameComponents();
            eng::Catalogues::loadAll(velmora::gameContentDirectory());
            return true;
        }();
        (void)once;
        eng::LocalClock::setFixed({2026, 3, 15, 10, 0, 0});
    }
    ~FactoryFixture() override {
        world.reset();
        eng::LocalClock::useSystem();
    }

    // Loads the farm; its objects start at the first frame.
    void loadFarm(int coins = 0) {
        world.reset();
        // The bakery (entry 4 of the shop's buildings) stands on square 2 as factory 0.
        PlayerPrefsController store;
        store.saveObjLuoi("lonuong", 4, 1, 2);
        store.saveIdNhamayLuoi(2, 0);
        world = std::make_unique<eng::World>();
        eng::installRuntime(*world);
        eng::ContentLoader(*world, velmora::gameContentDirectory()).loadScene("GamePlay");
        hub = GameManagerControll::instance(*world);
        GetAPI::instance(*world)->data.isFirst = true;  // a farm played before
        GetAPI::instance(*world)->_money = coins;
        if (prefs().getLevel() < 1) prefs().setLevel(1);
        frame();
        run(1.2f);  // the night overlay is gone
    }
    void restart(int coins = 0) { loadFarm(coins); }

    void frame() { world->step(kFrame); }
    void run(float seconds) { world->run(seconds, kFrame); }
    // The wall clock and the world's time move together, second by second.
    void elapse(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            eng::LocalClock::advanceFixed(1);
            run(1.0f);
        }
    }

    PlayerPrefsController& prefs() const { return *PlayerPrefsController::instance(*world); }
    int coins() const { return prefs().getCoin(); }
    NhamayControll* factory(const std::string& tag) const {
        for (eng::GameObject* o : world->findAllByTag(tag))
            if (auto* f = o->getComponent<NhamayControll>()) return f;
        return nullptr;
    }
    NhamayControll& bakery() const { return *factory("lonuong"); }
    LoadDialogNhamay& panel(const NhamayControll& f) const {
        return *f.panelSX->getComponent<LoadDialogNhamay>();
    }
    eng::GameObject* dialog(int i) const { return hub->dialogs.dialogAt(i); }
    const NongSan& item(int id) const { return hub->feedback.dataNongSan->data.at(id); }

    // A queue stored before the farm loads, started at `start`.
    void storeQueue(const std::string& tag, const std::vector<int>& ids, int start) {
        for (int id : ids) prefs().addListVp(tag, 0, id);
        prefs().setTimeStartSanpham(tag, 0, start);
    }
    static void storeBefore(const std::string& tag, const std::vector<int>& ids, int start) {
        PlayerPrefsController p;
        for (int id : ids) p.addListVp(tag, 0, id);
        p.setTimeStartSanpham(tag, 0, start);
    }

    // --- pointer, in screen pixels through the input queue
    void push(eng::InputEvent e) { eng::InputQueue::of(*world).push(std::move(e)); }
    eng::Vec2 screenOf(eng::Vec3 p) {
        eng::Vec3 s = eng::Camera::of(*world).worldToScreen(p);
        return {s.x, s.y};
    }
    static eng::Vec2 centreOf(const eng::GameObject& control) {
        eng::Rect r = control.getComponent<eng::UIRect>()->screenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    void tapScreen(eng::Vec2 at) {
        push(eng::PointerPressed{at});
        frame();
        push(eng::PointerReleased{at});
        frame();
    }
    void tapWorld(eng::Vec3 at) { tapScreen(screenOf(at)); }
    void tapControl(const eng::GameObject& control) { tapScreen(centreOf(control)); }
    // Presses at `from`, moves to `to` in steps, holds there a few frames and releases.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        push(eng::PointerPressed{from});
        frame();
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            push(eng::PointerMoved{{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
            frame();
        }
        for (int i = 0; i < 6; ++i) frame();
        push(eng::PointerReleased{to});
        frame();
    }

    // The tapped factory's view: the camera centred on it so it is on screen.
    void lookAt(const NhamayControll& f) {
        const eng::Vec3 p = f.transform().position();
        eng::Camera::of(*world).position = {p.x, p.y, -10};
        frame();  // the camera keeps to its bounds
    }
    void tapFactory(NhamayControll& f) {
        lookAt(f);
        tapWorld(f.transform().position());
    }
    eng::GameObject* bubble(const NhamayControll& f) const { return f.objchothuhoach.get(); }
    // Product ids shown by the visible items of a factory's bubble, in order.
    std::vector<int> bubbleShows(const NhamayControll& f) const {
        std::vector<int> out;
        eng::GameObject* b = bubble(f);
        if (!b) return out;
        for (auto& itemRef : b->getComponent<SPChothuhoach>()->itemChothuhoach) {
            if (!itemRef || !itemRef->activeSelf()) continue;
            const auto* sprite = itemRef->child(0)->getComponent<eng::SpriteRenderer>();
            for (int id = 1; id < static_cast<int>(hub->feedback.dataNongSan->data.size()); ++id)
                if (item(id).iconMake.name == sprite->sprite().name) {
                    out.push_back(id);
                    break;
                }
        }
        return out;
    }
    // Floating texts shown now.
    std::vector<std::string> floatingTexts() const {
        std::vector<std::string> out;
        for (const auto& root : world->roots())
            if (root->name == "objText" && !root->isDestroying())
                out.push_back(root->child(0)->child(0)->getComponent<eng::UILabel>()->text);
        return out;
    }
    // The main icons of the harvest pops shown now, oldest first.
    std::vector<std::string> popIcons() const {
        std::vector<std::string> out;
        for (const auto& root : world->roots())
            if (root->name == "objThuhoach" && !root->isDestroying())
                out.push_back(
                    root->child(0)->child(0)->getComponent<eng::SpriteRenderer>()->sprite().name);
        return out;
    }
};

}  // namespace factory_test
