// Which folders of the game may include which: core includes no area built on it, the save store
// does not include the account client, and only the game's entry includes the whole hub.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
    const char* folder;              // under game/
    std::vector<const char*> never;  // folders under game/ it must not include
};

// Every "game/<folder>/..." that a file of the folder includes.
std::vector<std::string> includedFolders(const fs::path& file) {
    static const std::regex include(R"(^\s*#include\s+"game/([a-z_]+)/)");
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (std::smatch m; std::regex_search(line, m, include)) out.push_back(m[1]);
    return out;
}

TEST(Layering, NoFolderIncludesWhatIsBuiltOnIt) {
    const std::vector<Rule> rules = {
        {"core", {"hub", "land", "layout", "production", "world", "account"}},
        {"persistence", {"hub", "account", "land", "layout", "production", "world"}},
        {"catalogue", {"hub", "land", "layout", "production", "world", "account"}},
        {"account", {"hub"}},
        {"shell", {"hub"}},
        {"land", {"hub"}},
        {"layout", {"hub"}},
        {"production", {"hub"}},
        {"world", {"hub"}},
    };
    const fs::path game = fs::path(VELMORA_SOURCE_DIR) / "game";
    int files = 0;
    for (const Rule& rule : rules) {
        if (!fs::is_directory(game / rule.folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(game / rule.folder)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            for (const std::string& used : includedFolders(entry.path()))
                for (const char* banned : rule.never)
                    EXPECT_NE(used, banned) << entry.path() << " includes game/" << used;
        }
    }
    EXPECT_GT(files, 50) << "the game's sources were not found";
}

}  // namespace
