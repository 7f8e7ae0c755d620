#pragma once
// The key-value store of a game in a page: the SQLite file lives in the page's file system,
// whose folder the page keeps in the browser's database (IndexedDB). The page reads that
// database into the folder before the game starts (web/page.js); this store writes the folder
// back after every committed change, so a closed tab loses nothing the game was told is stored.
#include <filesystem>
#include <memory>

#include "engine/services/kv_store.h"

namespace eng::web {

std::unique_ptr<KeyValueStore> openPageStore(const std::filesystem::path& file);

// Asks the page to write its data folder to the browser's database now (it runs one write at a
// time and folds the calls made meanwhile into one more).
void keepPageData();

}  // namespace eng::web
