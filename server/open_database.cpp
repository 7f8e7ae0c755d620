/*
 * Turns the configured location into an open database, and for a server start keeps trying until
 * the store can be built.
 */
#include "server/open_database.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <thread>

#include "server/postgres_database.h"
#include "server/sqlite_database.h"

namespace account_server {

std::unique_ptr<SqlDatabase> openDatabase(const DatabaseSettings& settings) {
    if (isPostgresUri(settings.location)) {
        PostgresOptions options;
        options.uri = settings.location;
        options.poolSize = settings.poolSize;
        return std::make_unique<PostgresDatabase>(std::move(options));
    }
    // A bare name such as accounts.db has no parent directory, so there is nothing to create.
    const std::filesystem::path file = settings.location;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    return std::make_unique<SqliteDatabase>(file);
}

std::unique_ptr<AccountStore> openStoreWaiting(const DatabaseSettings& settings,
                                               std::chrono::milliseconds longestPause) {
    auto pause = std::chrono::milliseconds(250);
    bool told = false;
    for (;;) {
        try {
            // Only StoreUnavailable leads to another try; any other exception leaves the loop and
            // reaches the caller, since waiting would not cure it.
            return std::make_unique<AccountStore>(openDatabase(settings));
        } catch (const StoreUnavailable& e) {
            if (!told) {
                std::cerr << "velmora-server: waiting for the database (" << e.what()
                          << "); trying again every " << longestPause.count() / 1000.0
                          << " s at most" << std::endl;
                told = true;
            }
        }
        std::this_thread::sleep_for(pause);
        // With a longestPause of 5 s the sleeps are 250 ms, 500 ms, 1 s, 2 s, 4 s, then 5 s each
        // time.
        pause = std::min(pause * 2, longestPause);
    }
}

}  // namespace account_server
