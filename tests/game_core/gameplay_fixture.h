#pragma once
// The farm scene's real content, loaded as the app loads it, driven by pointer events.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/content/catalogues.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/ui/ui_rect.h"
#include "game/game_entry.h"
#include "hub_fixture.h"

namespace hub_test {

struct GamePlayScene : HubWorld {
    GamePlayScene() {
        // Short silent clips under the sound player's names, so played sounds are found.
        eng::setAudio(eng::makeSilentAudioDevice());
        for (int i = 0; i < 32; ++i)
            eng::registerClip(
                eng::AudioClip{"sfx/" + std::to_string(i), 1000, std::vector<std::int16_t>(100)});
        for (int i = 0; i < 6; ++i)
            eng::registerClip(
                eng::AudioClip{"pet/" + std::to_string(i), 1000, std::vector<std::int16_t>(100)});
        eng::registerClip(eng::AudioClip{"music/0", 1000, std::vector<std::int16_t>(100)});
        eng::registerEngineComponents();
        velmora::registerGameComponents();
        eng::Catalogues::loadAll(velmora::gameContentDirectory());
        eng::ContentLoader(world, velmora::gameContentDirectory()).loadScene("GamePlay");
        hub = GameManagerControll::instance(world);
        frame();
    }

    // The object at a path from the scene's roots ("HUD/BtnKho").
    eng::GameObject* at(const std::string& path) const {
        const std::size_t slash = path.find('/');
        eng::GameObject* root = world.findByName(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->find(path.substr(slash + 1));
    }
    // A tap on a screen control: press and release at its centre.
    void press(eng::GameObject& control) {
        eng::Rect r = control.getComponent<eng::UIRect>()->screenRect();
        eng::Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        push(eng::PointerPressed{centre});
        frame();
        push(eng::PointerReleased{centre});
        frame();
    }
    void press(const std::string& path) {
        eng::GameObject* control = at(path);
        ASSERT_NE(control, nullptr) << path;
        press(*control);
    }
};

}  // namespace hub_test
