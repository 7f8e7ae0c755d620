#include "game/game_entry.h"

#include <cstdlib>

#include "engine/content/catalogues.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_error.h"
#include "engine/services/log.h"
#include "game/core/component_types.h"

namespace velmora {

namespace {
constexpr const char* kFallbackFirstScene = "GamePlay";
}

const std::vector<std::string>& gameSceneOrder() {
    static const std::vector<std::string> order{"Loading", "MainMenu", "GamePlay", "Thank"};
    return order;
}

std::filesystem::path gameContentDirectory() {
    if (const char* dir = std::getenv("VELMORA_CONTENT_DIR"); dir && *dir) return dir;
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "content";
}

void registerGameComponents() {
    for (const GameComponentType& t : gameComponentTypes())
        eng::ComponentRegistry::add(t.name, t.make);
}

std::vector<std::string> existingScenes(const std::filesystem::path& contentDir) {
    std::vector<std::string> found;
    for (const std::string& name : gameSceneOrder()) {
        const auto scenes = contentDir / "scenes";
        std::error_code ec;
        if (std::filesystem::exists(scenes / (name + ".json"), ec) ||
            std::filesystem::is_directory(scenes / name, ec))
            found.push_back(name);
    }
    return found;
}

GameSetup registerGame(eng::World&) {
    registerGameComponents();
    const std::filesystem::path dir = gameContentDirectory();
    std::error_code ec;
    if (std::filesystem::is_directory(dir / "catalogues", ec)) {
        try {
            eng::Catalogues::loadAll(dir);
        } catch (const eng::ContentError& e) {
            eng::Log::error(std::string("content: ") + e.what());
        }
    }
    GameSetup setup;
    setup.sceneBuildOrder = existingScenes(dir);
    // Until the loading screen exists the farm is the first screen.
    const bool hasLoading =
        !setup.sceneBuildOrder.empty() && setup.sceneBuildOrder.front() == gameSceneOrder().front();
    if (!hasLoading) setup.firstScene = kFallbackFirstScene;
    return setup;
}

}  // namespace velmora
