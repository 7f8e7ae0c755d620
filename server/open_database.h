#pragma once
// Where the accounts live, from the command line's --db: a postgresql:// URI names a
// PostgreSQL database, anything else a SQLite file.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "server/account_store.h"
#include "server/sql_database.h"

namespace account_server {

struct DatabaseSettings {
    std::string location;
    // PostgreSQL connections per process; a SQLite file always has one.
    std::size_t poolSize = 4;
};

// Throws StoreUnavailable when a PostgreSQL server cannot be reached, another exception when
// the location cannot be used at all.
std::unique_ptr<SqlDatabase> openDatabase(const DatabaseSettings& settings);

// The store, migrated. A PostgreSQL server that cannot be reached yet is waited for: one line
// on stderr says so, then attempts follow with a back-off that grows to `longestPause`.
std::unique_ptr<AccountStore> openStoreWaiting(const DatabaseSettings& settings,
                                               std::chrono::milliseconds longestPause);

}  // namespace account_server
