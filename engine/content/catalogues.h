#pragma once
// Loads catalogue files into Assets. A catalogue file is
//   {"type": "DataNongSan", "id": "dataNongSan", "data": { ...the record... }}
// ("id" defaults to the file name without .json). The game registers each record type with the
// name files use; the record is read with its nlohmann from_json.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/assets.h"

namespace eng {

class Catalogues {
  public:
    // Reads data into a new asset registered under id; throws (any std::exception) on bad data.
    using Reader = std::function<void(const std::string& id, const nlohmann::json& data)>;

    template <class T>
    static void addType(const std::string& typeName) {
        addReader(typeName, [](const std::string& id, const nlohmann::json& data) {
            Assets::add<T>(id, std::make_shared<T>(data.get<T>()));
        });
    }
    static void addReader(const std::string& typeName, Reader reader);

    // Every content/catalogues/*.json in name order; throws ContentError listing every problem
    // after loading all the good files.
    static void loadAll(const std::filesystem::path& contentDir);
    // One file; the problems, each naming the file as display.
    static std::vector<std::string> loadFile(const std::filesystem::path& file,
                                             const std::string& display);
};

}  // namespace eng
