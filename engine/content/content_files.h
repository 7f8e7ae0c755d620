#pragma once
// Where content lives and how it is read: scenes/<name>.json, templates/<id>.json and
// catalogues/<id>.json under one content directory. Problems name files as
// "<content dir name>/<kind>/<file>", e.g. "content/scenes/GamePlay.json".
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/json.h"

namespace eng {

std::string displayName(const std::filesystem::path& contentDir, const std::filesystem::path& file);
// Names (file stems) of the .json files in contentDir/<kind>, sorted.
std::vector<std::string> contentNames(const std::filesystem::path& contentDir,
                                      const std::string& kind);
// Reads and parses a file; false with the problem ("missing file", "invalid JSON: ...").
bool readContentJson(const std::filesystem::path& file, Json& out, std::string& problem);

}  // namespace eng
