#pragma once
// The app-wide services a farm test starts from, as the app starts them for one farm: a fresh
// in-memory save store and, when asked, the texts of one language (put back when it goes).
#include <filesystem>

#include "engine/services/kv_store.h"
#include "engine/services/system_services.h"

namespace test_support {

class AppServices {
  public:
    explicit AppServices(const char* language = nullptr) : language_(language != nullptr) {
        freshStore();
        if (language_) eng::setLanguageOverride(language);
    }
    ~AppServices() {
        if (language_) eng::setLanguageOverride("");
    }
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // An empty store, for a table of cases that each start on a new farm.
    static void freshStore() { eng::setPrefs(eng::makeMemoryStore()); }

  private:
    bool language_;
};

// The game's store on a file while this lives, for tests that share a data directory with runs
// of the game executable; an empty store in memory after.
class StoreOnFile {
  public:
    explicit StoreOnFile(const std::filesystem::path& file) {
        eng::setPrefs(eng::openSqliteStore(file));
    }
    ~StoreOnFile() { AppServices::freshStore(); }
    StoreOnFile(const StoreOnFile&) = delete;
    StoreOnFile& operator=(const StoreOnFile&) = delete;
};

}  // namespace test_support
