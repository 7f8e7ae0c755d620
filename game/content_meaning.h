#pragma once
// Checks of what the farm's content means, beyond its shape: a number that names a dialog, a
// factory's panel or an item must name one that exists, or the game would open nothing, draw an
// empty panel or show no picture. They look at the farm scene as the game builds it (all its
// files, and every template) with the catalogues loaded.
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

// One problem per line, "file: object/path: Type.field: what is wrong". Empty when all is well,
// and when the scene cannot be built at all (the shape checks report why).
std::vector<std::string> checkContentMeaning(const std::filesystem::path& contentDir,
                                             const std::string& farmScene);

}  // namespace velmora
