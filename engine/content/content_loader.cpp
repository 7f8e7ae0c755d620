/*
 * Builds scenes and templates from JSON into game objects and gathers the problems on the way.
 * Each file gets an ObjectBuilder that first builds objects and later resolves their references,
 * when all the roots they may name exist. Templates are built on demand by templateFor() and kept
 * in the World, so later requests find them there. Problems collect in problems_ until
 * throwIfProblems() raises them together, before any scene root is handed to the world.
 */
#include "engine/content/content_loader.h"

#include <algorithm>

#include "engine/content/catalogues.h"
#include "engine/content/content_files.h"

namespace eng {

ContentLoader::ContentLoader(World& world, std::filesystem::path contentDir)
    : world_(world), dir_(std::move(contentDir)) {}

void ContentLoader::throwIfProblems() {
    if (problems_.empty()) return;
    // The list is emptied before the throw, so a later load with this loader does not report the
    // same problems again.
    auto problems = std::move(problems_);
    problems_.clear();
    throw ContentError(problems);
}

// Returns the template, building it if needed. On null, a filled problem is for the caller to
// report at the place that asked; an empty one means the template's own faults are already
// recorded.
GameObject* ContentLoader::templateFor(const std::string& id, std::string& problem) {
    if (GameObject* t = world_.findTemplate(id)) return t;
    if (failed_.count(id)) return nullptr;
    // loading_ holds the ids whose build is under way, so a request for one of them comes from
    // inside its own build. Without this check, a template that holds itself would recurse without
    // end.
    if (loading_.count(id)) {
        problem = "template \"" + id + "\" contains an instance of itself";
        return nullptr;
    }
    auto file = dir_ / "templates" / (id + ".json");
    if (!std::filesystem::exists(file)) {
        problem = "missing template \"" + id + "\"";
        return nullptr;
    }
    std::string display = displayName(dir_, file);
    Json json;
    std::string why;
    bool read = false;
    // buildSceneFolder() may have read the file already. The entry is moved out and erased, since
    // a template is parsed once and then lives in the world or in failed_.
    if (auto pre = preread_.find(id); pre != preread_.end()) {
        read = pre->second.ok;
        json = std::move(pre->second.json);
        why = std::move(pre->second.problem);
        preread_.erase(pre);
    } else {
        read = readContentJson(file, json, why);
    }
    if (!read) {
        problems_.push_back(contentProblem(display, "", why));
        // Remembered so that further uses of the template do not read it and report it again.
        failed_.insert(id);
        return nullptr;
    }
    loading_.insert(id);
    ObjectBuilder builder(display, *this, problems_);
    auto root = builder.build(json, "");
    loading_.erase(id);
    if (!root) {
        failed_.insert(id);
        return nullptr;
    }
    // Stored before references resolve, so templates may refer to each other through fields.
    GameObject* raw = world_.addTemplate(id, std::move(root));
    // Recorded for fileOf(), which finds an object's file by its root.
    built_.push_back({raw, display});
    builder.resolve({raw});
    return raw;
}

GameObject* ContentLoader::loadTemplate(const std::string& id) {
    std::string problem;
    GameObject* t = templateFor(id, problem);
    if (!problem.empty())
        problems_.push_back(
            contentProblem(displayName(dir_, dir_ / "templates" / (id + ".json")), "", problem));
    throwIfProblems();
    return t;
}

// A folder wins over a file of the same name.
std::vector<std::unique_ptr<GameObject>> ContentLoader::buildScene(const std::string& name) {
    auto folder = dir_ / "scenes" / name;
    if (std::filesystem::is_directory(folder)) return buildSceneFolder(folder);
    return buildSceneFile(dir_ / "scenes" / (name + ".json"));
}

std::vector<std::unique_ptr<GameObject>> ContentLoader::buildSceneFolder(
    const std::filesystem::path& folder) {
    // Several files, one scene: the roots of all files form it, in file-name order, and a
    // reference may name an object of any of the files.
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the order of the roots the same on every
    // system.
    std::sort(files.begin(), files.end());
    if (files.empty())
        throw ContentError(contentProblem(displayName(dir_, folder), "", "no scene files"));
    // The templates not built yet are read beside the scene's files: building them on demand
    // then waits for no file.
    std::vector<std::filesystem::path> toRead = files;
    std::vector<std::string> templateIds;
    for (const std::string& id : contentNames(dir_, "templates"))
        if (!world_.findTemplate(id)) {
            templateIds.push_back(id);
            toRead.push_back(dir_ / "templates" / (id + ".json"));
        }
    // The results follow toRead: scene files first, then templates. With 2 scene files, template 0
    // is read[2].
    std::vector<ContentJson> read = readContentJsonFiles(toRead);
    // A template that cannot be read matters only if something asks for it; templateFor() reports
    // it then.
    for (std::size_t i = 0; i < templateIds.size(); ++i)
        preread_.emplace(templateIds[i], std::move(read[files.size() + i]));
    // The builders are kept until every file is built, because each one resolves its own
    // references against the roots of all files.
    std::vector<std::unique_ptr<ObjectBuilder>> builders;
    std::vector<std::unique_ptr<GameObject>> roots;
    for (std::size_t i = 0; i < files.size(); ++i) {
        TemplateSource& templates = *this;
        builders.push_back(
            std::make_unique<ObjectBuilder>(displayName(dir_, files[i]), templates, problems_));
        readSceneObjects(files[i], read[i], *builders.back(), roots);
    }
    std::vector<GameObject*> raw;
    for (auto& r : roots) raw.push_back(r.get());
    {
        // Built: the files' JSON is let go beside the references' resolving.
        JsonRelease release(std::move(read));
        // Every builder gets the full list of roots. The JSON is being freed meanwhile, so nothing
        // here may look at it.
        for (auto& b : builders) b->resolve(raw);
    }
    // Templates that nobody asked for are dropped; a later request reads the file again.
    preread_.clear();
    // The block above has closed, which joined the releasing thread, so the JSON is already free
    // when the memory is handed back.
    releaseParseMemory();
    throwIfProblems();
    return roots;
}

std::vector<std::unique_ptr<GameObject>> ContentLoader::buildSceneFile(
    const std::filesystem::path& file) {
    std::vector<std::unique_ptr<GameObject>> roots;
    ObjectBuilder builder(displayName(dir_, file), *this, problems_);
    ContentJson read;
    // Only the scene file is read up front here; its templates are read one by one as they are
    // asked for.
    read.ok = readContentJson(file, read.json, read.problem);
    readSceneObjects(file, read, builder, roots);
    std::vector<GameObject*> raw;
    for (auto& r : roots) raw.push_back(r.get());
    builder.resolve(raw);
    throwIfProblems();
    return roots;
}

void ContentLoader::readSceneObjects(const std::filesystem::path& file, ContentJson& read,
                                     ObjectBuilder& builder,
                                     std::vector<std::unique_ptr<GameObject>>& roots) {
    std::string display = displayName(dir_, file);
    // A file that cannot be read ends the load at once. Faults in its shape or objects are
    // recorded, and building goes on to find more.
    if (!read.ok) throw ContentError(contentProblem(display, "", read.problem));
    Json& json = read.json;
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
        builder.problem("", "expected {\"objects\": [...]}");
    else
        for (const auto& [key, v] : json.items())
            if (key != "objects" && key != "templates")
                builder.problem("", "unknown key \"" + key + "\"");
    // Listed templates are built before the objects, even when no object of the scene uses them.
    if (json.is_object() && json.contains("templates")) {
        const Json& ids = json["templates"];
        if (!ids.is_array()) builder.problem("", "templates: expected a list of template ids");
        for (std::size_t i = 0; ids.is_array() && i < ids.size(); ++i) {
            std::string where = "templates[" + std::to_string(i) + "]";
            if (!ids[i].is_string()) {
                builder.problem("", where + ": expected a template id");
                continue;
            }
            std::string problem;
            // Null with an empty problem is skipped, as that template's faults are recorded under
            // its own file.
            if (!templateFor(ids[i].get<std::string>(), problem) && !problem.empty())
                builder.problem("", where + ": " + problem);
        }
    }
    // An object that fails to build leaves no root, but the rest are still built so that their
    // problems show too.
    if (json.is_object() && json.contains("objects") && json["objects"].is_array())
        for (const Json& o : json["objects"])
            if (auto root = builder.build(o, "")) {
                built_.push_back({root.get(), display});
                roots.push_back(std::move(root));
            }
}

// Climbs to the root and looks it up by address. The result is empty for an object whose root this
// loader did not build.
std::string ContentLoader::fileOf(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    for (const BuiltRoot& b : built_)
        if (b.root == root) return b.file;
    return {};
}

std::string contentPathOf(const GameObject& object) {
    std::string path = object.name;
    // Built from the leaf up: "Icon", then "Panel/Icon", then "Canvas/Panel/Icon".
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

std::vector<GameObject*> ContentLoader::loadScene(const std::string& name) {
    // Throws when there is any problem, before the first adopt(), so a faulty scene adds none of
    // its roots to the world.
    auto roots = buildScene(name);
    std::vector<GameObject*> out;
    for (auto& r : roots) out.push_back(world_.adopt(std::move(r)));
    return out;
}

std::vector<std::string> sceneNames(const std::filesystem::path& contentDir) {
    auto names = contentNames(contentDir, "scenes");
    std::error_code ec;
    // Folder scenes are added by folder name. A scene that exists as both file and folder is
    // listed twice.
    for (const auto& e : std::filesystem::directory_iterator(contentDir / "scenes", ec))
        if (e.is_directory()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Registers the scenes of buildOrder first and in that order, then the remaining ones by name. A
// listed scene with neither file nor folder throws before anything is registered.
void registerContentScenes(World& world, const std::filesystem::path& contentDir,
                           const std::vector<std::string>& buildOrder) {
    std::vector<std::string> names;
    for (const auto& n : buildOrder) {
        auto file = contentDir / "scenes" / (n + ".json");
        if (!std::filesystem::exists(file) &&
            !std::filesystem::is_directory(contentDir / "scenes" / n))
            throw ContentError(contentProblem(displayName(contentDir, file), "", "missing file"));
        names.push_back(n);
    }
    // The search also drops the second entry of a name that sceneNames() gives twice.
    for (const auto& n : sceneNames(contentDir))
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    // The callback runs later, so it holds copies of the directory and the name. Each load makes a
    // new loader, with no problems or failed templates left from earlier ones.
    for (const auto& n : names)
        world.registerScene(
            n, [contentDir, n](World& w) { ContentLoader(w, contentDir).loadScene(n); });
}

std::vector<std::string> validateAllContent(const std::filesystem::path& contentDir) {
    std::vector<std::string> problems;
    // A faulty template turns up again in each scene that uses it, so a line already listed is
    // skipped.
    auto note = [&](const std::vector<std::string>& found) {
        for (const auto& p : found)
            if (std::find(problems.begin(), problems.end(), p) == problems.end())
                problems.push_back(p);
    };
    if (!std::filesystem::is_directory(contentDir)) {
        note({contentDir.generic_string() + ": missing content directory"});
        return problems;
    }
    // Catalogues come first because asset references are looked up among the loaded assets. After
    // a failure the good records are still there for the checks below.
    try {
        Catalogues::loadAll(contentDir);
    } catch (const ContentError& e) {
        note(e.problems());
    }
    for (const auto& id : contentNames(contentDir, "templates")) {
        // A new World for each template makes the loader build it from its file and not find one
        // left by an earlier check.
        World scratch;
        try {
            ContentLoader(scratch, contentDir).loadTemplate(id);
        } catch (const ContentError& e) {
            note(e.problems());
        }
    }
    for (const auto& name : sceneNames(contentDir)) {
        World scratch;
        try {
            // buildScene() and not loadScene(): the objects are built and resolved, then dropped
            // without being adopted.
            ContentLoader(scratch, contentDir).buildScene(name);
        } catch (const ContentError& e) {
            note(e.problems());
        }
    }
    return problems;
}

}  // namespace eng
