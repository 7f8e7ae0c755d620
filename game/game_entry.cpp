#include "game/game_entry.h"

#include <algorithm>
#include <cstdlib>

#include "engine/content/catalogues.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_checks.h"
#include "engine/content/content_error.h"
#include "engine/content/content_files.h"
#include "engine/content/content_loader.h"
#include "engine/content/content_stamp.h"
#include "engine/core/world.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/content_meaning.h"
#include "game/shell/language_choice.h"

namespace velmora {

namespace {

constexpr const char* kFarmScene = "GamePlay";
constexpr const char* kInstalledContent = "share/velmora/content";

bool sceneExists(const std::filesystem::path& scenes, const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(scenes / (name + ".json"), ec) ||
           std::filesystem::is_directory(scenes / name, ec);
}

}  // namespace

const std::vector<std::string>& gameSceneOrder() {
    static const std::vector<std::string> order{"Loading", "MainMenu", kFarmScene, "Thank"};
    return order;
}

std::filesystem::path gameContentDirectory() {
    if (const char* dir = std::getenv("VELMORA_CONTENT_DIR"); dir && *dir) return dir;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A copied game carries its content beside it; `cmake --install` puts it under
        // share/velmora beside bin/.
        for (const std::filesystem::path& dir :
             {exe.parent_path() / "content", exe.parent_path().parent_path() / kInstalledContent})
            if (std::filesystem::is_directory(dir / "scenes", ec)) return dir;
    }
    // A build in the checkout (and the web build's preloaded tree) reads the checkout's.
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "content";
}

void registerGameComponents() {
    for (const GameComponentType& t : gameComponentTypes())
        eng::ComponentRegistry::add(t.name, t.make);
}

std::vector<std::string> checkGameContent(const std::filesystem::path& contentDir) {
    std::vector<std::string> problems = eng::validateAllContent(contentDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) return problems;
    for (const char* folder : {"scenes", "catalogues"})
        if (!std::filesystem::is_directory(contentDir / folder, ec))
            problems.push_back(eng::displayName(contentDir, contentDir / folder) +
                               ": missing folder");
    const std::filesystem::path scenes = contentDir / "scenes";
    const auto& order = gameSceneOrder();
    for (const std::string& name : order)
        if (!sceneExists(scenes, name))
            problems.push_back(eng::displayName(contentDir, scenes / (name + ".json")) +
                               ": missing file (scene \"" + name + "\" of the build order)");
    for (const std::string& name : eng::sceneNames(contentDir))
        if (std::find(order.begin(), order.end(), name) == order.end())
            problems.push_back(eng::displayName(contentDir, scenes / name) + ": scene \"" + name +
                               "\" is not in the build order");
    // What the numbers in the content name is only worth asking once the content builds.
    if (problems.empty()) problems = checkContentMeaning(contentDir, kFarmScene);
    return problems;
}

GameSetup registerGame(eng::World& world, bool checkAlways) {
    registerGameComponents();
    GameSetup setup;
    setup.contentDir = gameContentDirectory();
    // Content that passed its check unchanged (by fingerprint) is not checked at every start;
    // changed or damaged content is, and refused as ever.
    const eng::ContentFingerprint fingerprint = eng::contentFingerprint(setup.contentDir);
    if (checkAlways || !eng::contentCheckedClean(fingerprint)) {
        setup.contentProblems = checkGameContent(setup.contentDir);
        if (!setup.contentProblems.empty()) return setup;
        eng::rememberContentCheckedClean(fingerprint);
    }
    eng::Catalogues::loadAll(setup.contentDir);
    eng::registerContentScenes(world, setup.contentDir, gameSceneOrder());
    // Every farm starts from a fresh farm state, whatever the last one left behind.
    world.registerScene(kFarmScene, [dir = setup.contentDir](eng::World& w) {
        startFreshFarm(w);
        eng::ContentLoader(w, dir).loadScene(kFarmScene);
    });
    setup.firstScene = gameSceneOrder().front();
    applyStoredLanguage();
    return setup;
}

}  // namespace velmora
