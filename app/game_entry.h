#pragma once
// Where the app hands over to the game. The game library implements registerGame in
// game/game_entry.cpp.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace velmora {

struct GameSetup {
    // Where the game's content is (the one place that decides it is the game).
    std::filesystem::path contentDir;
    // Every fault of the content, each naming its file, object path and field. When there is
    // any, nothing was registered and the game must not start.
    std::vector<std::string> contentProblems;
    // The scene to start with (build index 0).
    std::string firstScene;
};

// The content directory, worked out here only: VELMORA_CONTENT_DIR when set, else a "content"
// folder beside the executable, else share/velmora/content beside its bin/ folder (an
// installed game), else the content folder of the checkout it was built from.
std::filesystem::path gameContentDirectory();

// Checks all of the game's content, then registers the game's component types, catalogues and
// scenes (in build order) on the world, which already has the runtime's subsystems. The app
// starts the first scene (unless --scene names another). Content that passed the check before
// and has not changed since is not checked again, unless `checkAlways` (--check-content).
GameSetup registerGame(eng::World& world, bool checkAlways = false);

}  // namespace velmora
