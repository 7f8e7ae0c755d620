#pragma once
// The accounts database on a PostgreSQL server, reached through libpq: a small pool of
// connections, each lent to one request at a time. The process keeps nothing else, so any
// number of instances can serve one database.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/sql_database.h"

namespace account_server {

struct PostgresOptions {
    // A connection URI (postgresql://user@host:port/database?...). The password comes from
    // the URI, PGPASSWORD or the password file, as libpq reads them; it is never logged.
    std::string uri;
    std::size_t poolSize = 4;
    // How long a request waits for a free connection before it is answered "unavailable".
    std::chrono::milliseconds acquireTimeout{2000};
};

// The URI's settings are wrong (malformed, unknown database, refused login): retrying is no
// use, unlike StoreUnavailable.
class DatabaseConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class PostgresDatabase final : public SqlDatabase {
  public:
    // Connects once to check the settings. Throws DatabaseConfigError when they are wrong,
    // StoreUnavailable when the server cannot be reached.
    explicit PostgresDatabase(PostgresOptions options);
    ~PostgresDatabase() override;

    SqlLease acquire() override;
    std::string name() const override { return name_; }

  private:
    class Session;

    std::unique_ptr<Session> connect(bool judgeSettings);
    void giveBack(Session* session);

    PostgresOptions options_;
    std::string name_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Session>> idle_;
    std::size_t lent_ = 0;
    // After a failed connect, requests fail at once for a moment instead of each waiting for
    // its own connect to time out.
    std::chrono::steady_clock::time_point noConnectUntil_{};
    std::string lastConnectError_;
};

// True for the locations that name a PostgreSQL database rather than a SQLite file.
bool isPostgresUri(std::string_view location);

}  // namespace account_server
