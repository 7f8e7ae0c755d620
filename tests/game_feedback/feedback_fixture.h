/*
 * Builds the world in which the flight, hub and sound tests run. The constructor first fills the
 * process-wide audio and component registries, then the catalogue, and last loads the templates
 * and hangs them on the hub's feedback part. A test derives from the fixture, calls the feedback
 * helpers itself, and moves time by runFor or single world steps.
 */
#pragma once
// A headless farm world on virtual time and the silent audio device, with the game's feedback
// templates and sound player loaded from the real content, a small catalogue, and a hub that is
// never started (its helpers are called directly).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/content/assets.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/kv_store.h"
#include "engine/services/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/catalogue/data_nong_san.h"
#include "game/core/sound_controller.h"
#include "game/hub/game_manager_controll.h"
#include "tests/support/app_services.h"

namespace velmora_test {

constexpr float kFrame = 0.05f;  // a frame time that divides the game's 0.2 s and 0.5 s waits

class FeedbackWorld : public ::testing::Test {
  protected:
    // Declared ahead of the world, so the services are built before it and outlive it on teardown.
    test_support::AppServices services;

    FeedbackWorld() {
        eng::setAudio(eng::makeSilentAudioDevice());
        eng::clearClips();
        for (int i = 0; i < 32; ++i) stubClip("sfx/" + std::to_string(i), 0.5f);
        for (int i = 0; i < 6; ++i) stubClip("pet/" + std::to_string(i), 0.5f);
        stubClip("music/0", 8.0f);
        registerComponents();
        // A fixed seed makes random draws, such as the factory bonus, come out the same on each
        // run.
        eng::Random::seed(20240607);

        // An item's id is its index here, and its sprite names carry that id: item 4 has "icon/4"
        // and "pic/4". A test can thus read from a sprite which item and which of its two pictures
        // was chosen.
        auto catalogue = std::make_shared<DataNongSan>();
        for (int id = 0; id < 8; ++id) {
            NongSan item;
            item.iconMake.name = "icon/" + std::to_string(id);
            item.hinhanh.name = "pic/" + std::to_string(id);
            catalogue->data.push_back(item);
        }

        eng::GameObject* hubObject = world.createObject("Hub");
        hubObject->setActive(false);  // its start-up belongs to the scene, not to these tests
        hub = hubObject->addComponent<GameManagerControll>();
        hub->publish();
        hub->feedback.dataNongSan.id = "dataNongSan";
        hub->feedback.dataNongSan.asset = catalogue;
        hub->feedback.idCua = 3;
        hub->feedback.idSpeedTime = 6;
        hub->feedback.idThuocno = 7;
        hub->feedback.objText = loader.loadTemplate("objText");
        hub->feedback.objThuhoach = loader.loadTemplate("objThuhoach");
        // Six effects, 0 to 5; a larger number lies past the end of the list.
        for (int id = 0; id <= 5; ++id)
            hub->feedback.arEff.emplace_back(loader.loadTemplate("eff" + std::to_string(id)));
        hub->feedback.posCoin = world.createObject("posCoin");
        hub->feedback.posCoin->transform().setPosition({4, 3, 0});
        hub->feedback.posExp = world.createObject("posExp");
        hub->feedback.posExp->transform().setPosition({-4, 3, 0});
    }

    // The samples are value-initialised, hence silence; 0.5 s at rate 1000 gives 500 of them.
    static void stubClip(const std::string& name, float seconds) {
        const int rate = 1000;
        eng::registerClip(eng::AudioClip{
            name, rate, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate))});
    }
    static void registerComponents() {
        eng::registerEngineComponents();
        for (const GameComponentType& t : gameComponentTypes())
            eng::ComponentRegistry::add(t.name, t.make);
    }

    SoundController& spawnSoundController() {
        eng::GameObject* player = world.spawn(*loader.loadTemplate("SoundController"));
        return *player->getComponent<SoundController>();
    }
    void runFor(float seconds) { world.run(seconds, kFrame); }

    eng::World world;
    // Takes the world, so it must stay declared after it: members are initialised in this order.
    eng::ContentLoader loader{world, VELMORA_CONTENT_DIR};
    GameManagerControll* hub = nullptr;
};

}  // namespace velmora_test
