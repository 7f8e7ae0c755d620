#pragma once
// Where content lives and how it is read: scenes/<name>.json, templates/<id>.json and
// catalogues/<id>.json under one content directory. Problems name files as
// "<content dir name>/<kind>/<file>", e.g. "content/scenes/GamePlay.json".
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/json.h"

namespace eng {

std::string displayName(const std::filesystem::path& contentDir, const std::filesystem::path& file);
// Names (file stems) of the .json files in contentDir/<kind>, sorted.
std::vector<std::string> contentNames(const std::filesystem::path& contentDir,
                                      const std::string& kind);
// Reads and parses a file; false with the problem ("missing file", "invalid JSON: ...").
bool readContentJson(const std::filesystem::path& file, Json& out, std::string& problem);

// One file of readContentJsonFiles: its JSON, or the problem readContentJson names.
struct ContentJson {
    Json json;
    std::string problem;
    bool ok = false;
};
// Reads and parses the files side by side on a few threads (parsing is most of loading a
// scene); the results in the order of the files. Once they are gone, releaseParseMemory() hands
// back what the threads' heaps hold.
std::vector<ContentJson> readContentJsonFiles(const std::vector<std::filesystem::path>& files);
void releaseParseMemory();

// Lets read JSON go on a thread of its own (its many small blocks take a while to free) while
// the caller goes on; destroying this waits for it.
class JsonRelease {
  public:
    explicit JsonRelease(std::vector<ContentJson> json);
    ~JsonRelease();
    JsonRelease(const JsonRelease&) = delete;
    JsonRelease& operator=(const JsonRelease&) = delete;

  private:
    std::vector<ContentJson> json_;
    std::thread thread_;
};

}  // namespace eng
