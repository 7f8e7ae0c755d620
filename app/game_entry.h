#pragma once
// Where the app hands over to the game. The game library implements registerGame in
// game/game_entry.cpp.
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace velmora {

struct GameSetup {
    // Content scenes in build-index order (the rest follow by name).
    std::vector<std::string> sceneBuildOrder;
    // The scene to start with; empty: the first scene of the build order.
    std::string firstScene;
};

// Registers the game's component types, subsystems and any scenes built in code on the world,
// which already has the runtime's subsystems. The app then registers the content scenes in the
// answered order and starts the first scene (unless --scene names another).
GameSetup registerGame(eng::World& world);

}  // namespace velmora
