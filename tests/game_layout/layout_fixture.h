#pragma once
// The farm scene loaded from the real content, as the app loads it, on virtual time, with a
// memory save store that outlives the world so a test can quit and start the farm again. Pointer
// events go through the input queue in screen pixels.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/tweens.h"
#include "engine/content/catalogues.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/content/runtime.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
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
#include "game/layout/move_obj.h"
#include "game/persistence/player_prefs_controller.h"
#include "tests/support/app_services.h"

namespace layout_test {

constexpr float kFrame = 1.0f / 60.0f;

struct FarmScene : ::testing::Test {
    test_support::AppServices services{"en"};
    std::unique_ptr<eng::World> world;
    GameManagerControll* hub = nullptr;
    PlayerPrefsController* prefs = nullptr;
    GetAPI* api = nullptr;
    // What the account server keeps between two starts.
    LoDatData record;
    long long money = 0;

    FarmScene() {
        static const bool once = [] {
            eng::registerEngineComponents();
            velmora::registerGameComponents();
            eng::Catalogues::loadAll(velmora::gameContentDirectory());
            return true;
        }();
        (void)once;
        eng::LocalClock::setFixed({2026, 3, 15, 10, 0, 0});
        record.isFirst = true;  // not a first run: the player is at level 1
        record.slodat = 6;
        PlayerPrefsController().setLevel(1);
    }
    ~FarmScene() override {
        world.reset();
        eng::LocalClock::useSystem();
    }
    // Starts the farm on what the store and the account hold; the camera looks at the grid rows
    // below the path.
    void start() {
        world = std::make_unique<eng::World>();
        eng::installRuntime(*world);
        eng::ContentLoader(*world, velmora::gameContentDirectory()).loadScene("GamePlay");
        hub = GameManagerControll::instance(*world);
        prefs = PlayerPrefsController::instance(*world);
        api = GetAPI::instance(*world);
        api->data = record;
        api->_money = money;
        frame();
        eng::Camera::of(*world).position = {0, -4, -40};
        frame();
    }
    // Quits (the account keeps the record and the balance) and starts again.
    void restart() {
        record = api->data;
        money = api->_money;
        world.reset();
        start();
    }

    void frame() { world->step(kFrame); }
    void run(float seconds) { world->run(seconds, kFrame); }

    eng::Vec2 screenOf(eng::Vec3 p) {
        eng::Vec3 s = eng::Camera::of(*world).worldToScreen(p);
        return {s.x, s.y};
    }
    void press(eng::Vec3 at) {
        eng::InputQueue::of(*world).push(eng::PointerPressed{screenOf(at)});
        frame();
    }
    void release(eng::Vec3 at) {
        eng::InputQueue::of(*world).push(eng::PointerReleased{screenOf(at)});
        frame();
    }
    // Drags from one world point to another in small steps, a frame each, then lets go.
    void drag(eng::Vec3 from, eng::Vec3 to, bool letGo = true) {
        press(from);
        for (int i = 1; i <= 12; ++i) {
            eng::Vec3 p = from + (to - from) * (static_cast<float>(i) / 12.0f);
            eng::InputQueue::of(*world).push(eng::PointerMoved{screenOf(p)});
            frame();
        }
        if (letGo) release(to);
    }
    // A press held in place for the long press, then released.
    void longPress(eng::Vec3 at) {
        press(at);
        run(1.5f);
        release(at);
    }
    void click(const std::string& path) {
        eng::GameObject* o = world->findByName(path.substr(0, path.find('/')));
        ASSERT_NE(o, nullptr) << path;
        o = o->find(path.substr(path.find('/') + 1));
        ASSERT_NE(o, nullptr) << path;
        eng::Rect r = o->getComponent<eng::UIRect>()->screenRect();
        eng::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        eng::InputQueue::of(*world).push(eng::PointerPressed{at});
        frame();
        eng::InputQueue::of(*world).push(eng::PointerReleased{at});
        frame();
    }
    void tick() { click("MoveButtons/groupBtnMove/BtnTick"); }
    void rotate() { click("MoveButtons/groupBtnMove/BtnRotate"); }
    void remove() { click("MoveButtons/groupBtnMove/BtnRemove"); }
    bool buttonShown(const char* name) const {
        return !world->findByName("groupBtnMove")
                    ->find(name)
                    ->getComponent<eng::Animator>()
                    ->getBool("hiden");
    }

    // A label somewhere in the scene shows the text (floating texts, dialogs).
    bool showsText(const std::string& text) const {
        bool found = false;
        auto visit = [&](auto& self, const eng::GameObject& o) -> void {
            if (auto* l = o.getComponent<eng::UILabel>();
                l && l->text == text && o.activeInHierarchy())
                found = true;
            for (const auto& c : o.children()) self(self, *c);
        };
        for (const auto& r : world->roots()) visit(visit, *r);
        return found;
    }

    // Where the floating text with these words rises from; nullopt when none shows.
    std::optional<eng::Vec3> textAt(const std::string& text) const {
        for (const auto& r : world->roots()) {
            bool says = false;
            auto visit = [&](auto& self, const eng::GameObject& o) -> void {
                if (auto* l = o.getComponent<eng::UILabel>(); l && l->text == text) says = true;
                for (const auto& c : o.children()) self(self, *c);
            };
            visit(visit, *r);
            if (says && r->activeInHierarchy()) return r->transform().position();
        }
        return std::nullopt;
    }

    MouseDownLuoi* square(int id) const { return hub->grid.square(id); }
    eng::Vec3 squareAt(int id) const {
        eng::Vec3 p = square(id)->transform().position();
        return {p.x, p.y, 0};
    }
    // A new building from a shop list, handed to the grid as the shop hands it over.
    MoveObj* buy(const HubGrid::ShopList& list, int index) {
        const ObjShop& entry = *list.at(static_cast<std::size_t>(index)).get();
        eng::Vec2 c = Until::centerCamera(*world);
        eng::GameObject* obj = world->spawn(*entry.obj, {c.x, c.y, 0});
        auto* move = obj->getComponent<MoveObj>();
        move->setMode(MoveObj::Mode::New);
        move->coint = entry.coint;
        hub->grid.objInstance = obj;
        frame();
        return move;
    }
    eng::Vec3 at(const MoveObj& m) const {
        eng::Vec3 p = m.transform().position();
        return {p.x, p.y, 0};
    }
    // The building standing on a square, by its saved kind.
    MoveObj* standingOn(int id) const {
        for (eng::GameObject* c : {hub->grid.tfNhamay.get(), hub->grid.tfChuong.get(),
                                   hub->grid.tfTrangtri.get(), hub->grid.tfHangrao.get()})
            for (std::size_t i = 0; i < c->childCount(); ++i)
                if (auto* m = c->child(i)->getComponent<MoveObj>();
                    m && !c->child(i)->isDestroying() && m->idluoinow == id)
                    return m;
        return nullptr;
    }
};

}  // namespace layout_test
