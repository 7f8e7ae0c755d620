#pragma once
// The game's entry point (velmora::registerGame, declared by the app) and the pieces it is made
// of, which tests use to set up a world as the app does.
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_entry.h"

namespace velmora {

// Scene build order: index 0 is the loading screen.
const std::vector<std::string>& gameSceneOrder();
// VELMORA_CONTENT_DIR when set, else the repository's content folder.
std::filesystem::path gameContentDirectory();
// Adds every game component type to the content loader's registry.
void registerGameComponents();
// The build-order scenes whose files exist, in order.
std::vector<std::string> existingScenes(const std::filesystem::path& contentDir);

}  // namespace velmora
