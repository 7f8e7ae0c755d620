// The content loader on any file: the first byte picks where the rest lands (a scene, a scene
// folder's part, a template or a catalogue), alone in a content folder of its own; loading
// reports problems and never crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/services/log.h"

namespace {

constexpr const char* kPlaces[] = {"scenes/Fuzz.json", "scenes/Folder/part.json",
                                   "templates/objFuzz.json", "catalogues/DataFuzz.json"};

struct Place {
    std::filesystem::path dir;
    std::filesystem::path file;
};

// One content folder per place, made once; each run only rewrites the file.
const Place& place(std::uint8_t selector) {
    static const std::vector<Place> places = [] {
        eng::registerEngineComponents();
        eng::Log::setSink([](const eng::LogLine&) {});
        const auto root = std::filesystem::temp_directory_path() /
                          ("velmora-fuzz-content-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::vector<Place> made;
        for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
            const auto dir = root / std::to_string(i);
            const auto file = dir / kPlaces[i];
            std::filesystem::create_directories(file.parent_path());
            made.push_back({dir, file});
        }
        return made;
    }();
    return places[selector % places.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Place& target = place(data[0]);
    std::ofstream(target.file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    (void)eng::validateAllContent(target.dir);
    return 0;
}
