#include "engine/content/content_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng {

std::string displayName(const std::filesystem::path& contentDir,
                        const std::filesystem::path& file) {
    std::filesystem::path dir = contentDir.lexically_normal();
    if (dir.filename().empty()) dir = dir.parent_path();
    std::filesystem::path rel = file.lexically_normal().lexically_relative(dir);
    if (rel.empty() || *rel.begin() == "..") return file.generic_string();
    return (dir.filename() / rel).generic_string();
}

std::vector<std::string> contentNames(const std::filesystem::path& contentDir,
                                      const std::string& kind) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(contentDir / kind, ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool readContentJson(const std::filesystem::path& file, Json& out, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "missing file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    JsonParse parsed = parseJson(text.str());
    if (!parsed.value) {
        problem = "invalid JSON: " + parsed.error;
        return false;
    }
    out = std::move(*parsed.value);
    return true;
}

}  // namespace eng
