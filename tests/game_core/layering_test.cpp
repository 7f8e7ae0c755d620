// Which folders of the game may include which: the build's table of layers (game/CMakeLists.txt)
// says what each folder reaches, and its link checks catch calls. This test holds the headers to
// the same table, whichever way an include is spelled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "layer:reached,reached|..." as the build hands it over.
std::map<std::string, std::set<std::string>> layerTable(const std::string& text) {
    std::map<std::string, std::set<std::string>> table;
    std::stringstream rows(text);
    for (std::string row; std::getline(rows, row, '|');) {
        const auto colon = row.find(':');
        if (colon == std::string::npos) continue;
        std::stringstream reached(row.substr(colon + 1));
        auto& set = table[row.substr(0, colon)];
        for (std::string layer; std::getline(reached, layer, ',');) set.insert(layer);
    }
    return table;
}

// The layer a file under game/ belongs to: its first folder, or "entry" for the files beside
// the folders. Nothing for a file outside game/.
std::optional<std::string> layerOf(const fs::path& root, const fs::path& file) {
    const fs::path rel = file.lexically_normal().lexically_relative(root / "game");
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    if (std::next(rel.begin()) == rel.end()) return "entry";
    return rel.begin()->string();
}

// Every file of the tree a source includes, however the include is written: quoted or angled,
// spaces after the '#', relative to the including file or to the tree's root.
std::vector<fs::path> includedFiles(const fs::path& root, const fs::path& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^">]+)[">])re");
    std::vector<fs::path> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const fs::path named = m[2].str();
        const fs::path beside = file.parent_path() / named;
        if (m[1] == "\"" && fs::exists(beside))
            out.push_back(beside.lexically_normal());
        else if (fs::exists(root / named))
            out.push_back((root / named).lexically_normal());
    }
    return out;
}

// What files of game/ include from layers their own layer does not reach.
std::vector<std::string> faults(const fs::path& root,
                                const std::map<std::string, std::set<std::string>>& table,
                                int* files = nullptr) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp"))
            continue;
        if (files) ++*files;
        const std::string layer = *layerOf(root, file);
        const auto row = table.find(layer);
        if (row == table.end()) {
            out.push_back(file.string() + ": game/" + layer + " is not a layer of the build");
            continue;
        }
        for (const fs::path& used : includedFiles(root, file)) {
            const auto usedLayer = layerOf(root, used);
            if (usedLayer && !row->second.contains(*usedLayer))
                out.push_back(file.lexically_relative(root).string() + " includes " +
                              used.lexically_relative(root).string());
        }
    }
    return out;
}

TEST(Layering, NoFileOfTheGameIncludesALayerItsFolderDoesNotReach) {
    const auto table = layerTable(VELMORA_GAME_LAYERS);
    ASSERT_TRUE(table.contains("core") && table.contains("land")) << VELMORA_GAME_LAYERS;
    EXPECT_FALSE(table.at("core").contains("land"));
    int files = 0;
    for (const std::string& fault : faults(VELMORA_SOURCE_DIR, table, &files))
        ADD_FAILURE() << fault;
    EXPECT_GT(files, 200) << "the game's sources were not found";
}

// A small tree with one file of core that reaches land in every spelling an include can take.
TEST(Layering, EverySpellingOfAnIncludeIsFollowed) {
    const fs::path root = fs::temp_directory_path() / ("layering_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "game/core/hub");
    fs::create_directories(root / "game/land");
    std::ofstream(root / "game/land/plot.h") << "#pragma once\n";
    std::ofstream(root / "game/land/tool.h") << "#pragma once\n";
    std::ofstream(root / "game/land/seed.h") << "#pragma once\n";
    std::ofstream(root / "game/land/can.h") << "#pragma once\n";
    std::ofstream(root / "game/core/hub/own.h") << "#pragma once\n";
    std::ofstream(root / "game/core/hub/calls.cpp") << "#include <game/land/plot.h>\n"
                                                       "#  include \"game/land/tool.h\"\n"
                                                       "  #include\"../../land/seed.h\"\n"
                                                       "#include \"own.h\"\n"
                                                       "// a note on game/land/can.h\n"
                                                       "#include <vector>\n";
    const auto found = faults(root, layerTable("core:core|land:land,core|"));
    fs::remove_all(root);
    EXPECT_EQ(found,
              (std::vector<std::string>{"game/core/hub/calls.cpp includes game/land/plot.h",
                                        "game/core/hub/calls.cpp includes game/land/tool.h",
                                        "game/core/hub/calls.cpp includes game/land/seed.h"}));
}

}  // namespace
