#pragma once
// Reads scenes and templates from a content directory into a World (format: docs/content.md).
//   content/scenes/<name>.json     {"objects": [...], "templates": ["objText", ...]?}
//   content/scenes/<name>/*.json   the same, several files whose roots together form the scene
//   content/templates/<id>.json    one object, the template's root
//   content/catalogues/<id>.json   see catalogues.h
// Templates are loaded on demand, the first time a file refers to one (a {"template": id} field
// or an object instance), or up front when a scene lists them under "templates"; game code that
// only looks a template up by id (World::findTemplate) needs it listed there. A scene load
// clears the world's templates, so each scene loads the ones it uses again.
// Every load reports all the problems it found in one ContentError.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/content_files.h"
#include "engine/content/object_builder.h"
#include "engine/core/world.h"

namespace eng {

class ContentLoader : private TemplateSource {
  public:
    ContentLoader(World& world, std::filesystem::path contentDir);

    // Builds the scene's objects, binds every field, then adopts the roots into the world in
    // file order (so awake and onEnable see bound fields). Answers the roots.
    std::vector<GameObject*> loadScene(const std::string& name);
    // Builds without adopting: no component callback runs (validation, tools).
    std::vector<std::unique_ptr<GameObject>> buildScene(const std::string& name);
    std::vector<std::unique_ptr<GameObject>> buildSceneFile(const std::filesystem::path& file);
    // A scene written as a folder of files (scenes/<name>/*.json): their roots form one scene.
    std::vector<std::unique_ptr<GameObject>> buildSceneFolder(const std::filesystem::path& folder);
    // The world's template with this id, loaded from templates/<id>.json when not there yet.
    GameObject* loadTemplate(const std::string& id);

    const std::filesystem::path& contentDir() const { return dir_; }

    // Every root this loader built (scene roots and templates) and the file it came from, so
    // checks that look at the finished objects can name where a fault is written.
    struct BuiltRoot {
        const GameObject* root;
        std::string file;
    };
    const std::vector<BuiltRoot>& builtRoots() const { return built_; }
    // The file the object's root came from; empty when this loader did not build it.
    std::string fileOf(const GameObject& object) const;

  private:
    GameObject* templateFor(const std::string& id, std::string& problem) override;
    // Builds the roots of one scene file, read (or not) as `read` says.
    void readSceneObjects(const std::filesystem::path& file, ContentJson& read,
                          ObjectBuilder& builder, std::vector<std::unique_ptr<GameObject>>& roots);
    void throwIfProblems();

    World& world_;
    std::filesystem::path dir_;
    std::vector<std::string> problems_;
    std::set<std::string> loading_;  // templates being built, to refuse instance cycles
    std::set<std::string> failed_;   // templates whose file could not be read
    std::vector<BuiltRoot> built_;
    std::map<std::string, ContentJson> preread_;  // templates read beside a scene's files
};

// The object's path from its root, as content files and content problems write it
// ("Root/Child/Leaf").
std::string contentPathOf(const GameObject& object);

// Scene names: scenes/<name>.json files and scenes/<name>/ folders, sorted.
std::vector<std::string> sceneNames(const std::filesystem::path& contentDir);

// Registers every scene file with the world: the names in buildOrder first (build index 0 is
// the first), then the remaining files by name. Throws ContentError for a listed name without a
// file. A scene's builder throws ContentError when its file has problems.
void registerContentScenes(World& world, const std::filesystem::path& contentDir,
                           const std::vector<std::string>& buildOrder);

// Loads every catalogue, template and scene into scratch worlds (catalogues into Assets) without
// running component callbacks. Answers every problem, one line each; empty when all is well.
std::vector<std::string> validateAllContent(const std::filesystem::path& contentDir);

}  // namespace eng
