#pragma once
// The accounts database in one SQLite file: one connection, lent to one request at a time.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/sql_database.h"
#include "server/sqlite_db.h"

namespace account_server {

class SqliteDatabase final : public SqlDatabase {
  public:
    // Throws SqliteError naming the file when it cannot be opened or fails its integrity check.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase() override;

    SqlLease acquire() override;
    std::string name() const override { return file_.string(); }

  private:
    class Session;

    std::filesystem::path file_;
    std::mutex mutex_;
    std::unique_ptr<Session> session_;
};

}  // namespace account_server
