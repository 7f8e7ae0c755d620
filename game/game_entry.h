#pragma once
// The game's entry point (velmora::registerGame, declared by the app) and the pieces it is made
// of, which tests use to set up a world as the app does.
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_entry.h"

namespace velmora {

// Scene build order: index 0 is the loading screen. Every scene of the content is in it.
const std::vector<std::string>& gameSceneOrder();

// Adds every game component type to the content loader's registry.
void registerGameComponents();
// Every fault of the game's content, each naming its file, object path and field: the
// runtime's checks of every catalogue, template and scene, plus a missing content, catalogue or
// scene folder, a build-order scene without its file and a scene missing from the build order.
std::vector<std::string> checkGameContent(const std::filesystem::path& contentDir);

}  // namespace velmora
