/*
 * Reads catalogue files and hands each record to the reader registered for its type. Readers must
 * be added before loading, since an unregistered type is reported as a problem. loadFile() stops
 * at the first fault in its file, while loadAll() goes on to the next file and throws once at the
 * end.
 */
#include "engine/content/catalogues.h"

#include <map>

#include "engine/content/content_error.h"
#include "engine/content/content_files.h"

namespace eng {

namespace {
std::map<std::string, Catalogues::Reader>& readers() {
    // Created on first use, so registration does not depend on the order in which static objects
    // are initialised.
    static std::map<std::string, Catalogues::Reader> r;
    return r;
}
}  // namespace

void Catalogues::addReader(const std::string& typeName, Reader reader) {
    readers()[typeName] = std::move(reader);
}

std::vector<std::string> Catalogues::loadFile(const std::filesystem::path& file,
                                              const std::string& display) {
    Json doc;
    std::string problem;
    if (!readContentJson(file, doc, problem)) return {contentProblem(display, "", problem)};
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string() ||
        !doc.contains("data"))
        return {contentProblem(display, "", "expected {\"type\": ..., \"data\": ...}")};
    // Unknown keys are refused so that a misspelt "id" is reported and does not quietly fall back
    // to the file name.
    for (const auto& [key, v] : doc.items())
        if (key != "type" && key != "id" && key != "data")
            return {contentProblem(display, "", "unknown key \"" + key + "\"")};
    std::string type = doc["type"].get<std::string>();
    // For "fish.json" the default id is "fish".
    std::string id = file.stem().string();
    if (doc.contains("id")) {
        if (!doc["id"].is_string()) return {contentProblem(display, "", "id: expected a string")};
        id = doc["id"].get<std::string>();
    }
    auto it = readers().find(type);
    if (it == readers().end())
        return {contentProblem(display, "", "unknown catalogue type \"" + type + "\"")};
    // Whatever std::exception a reader throws on bad data becomes a problem that names the file
    // and the type, so one bad record does not stop loadAll().
    try {
        // Records are read with the game's from_json for plain nlohmann::json.
        it->second(id, nlohmann::json::parse(doc["data"].dump()));
    } catch (const std::exception& e) {
        return {contentProblem(display, type, e.what())};
    }
    return {};
}

void Catalogues::loadAll(const std::filesystem::path& contentDir) {
    std::vector<std::string> problems;
    for (const auto& name : contentNames(contentDir, "catalogues")) {
        auto file = contentDir / "catalogues" / (name + ".json");
        auto p = loadFile(file, displayName(contentDir, file));
        problems.insert(problems.end(), p.begin(), p.end());
    }
    if (!problems.empty()) throw ContentError(problems);
}

}  // namespace eng
