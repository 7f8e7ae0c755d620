#pragma once
// Thin RAII layer over the SQLite C API: one connection, prepared statements with bound values.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace account_server {

// Carries SQLite's own message only: bound values never appear in it.
class SqliteError : public std::runtime_error {
  public:
    explicit SqliteError(const std::string& message, int code = SQLITE_ERROR)
        : std::runtime_error(message), code_(code) {}
    // SQLite's primary result code: SQLITE_FULL, SQLITE_READONLY, SQLITE_CORRUPT, ...
    int code() const { return code_ & 0xff; }

  private:
    int code_;
};

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    void bind(int index, std::string_view text);
    void bind(int index, std::int64_t value);
    void bindNull(int index);

    // True while a row is available; false once the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Makes the statement ready for reuse and drops its bound values.
    void reset();

    int columns() const;
    std::int64_t int64(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a cached statement when a scope ends, whatever way it ends.
class StatementUse {
  public:
    explicit StatementUse(Statement& statement) : statement_(statement) {}
    ~StatementUse() { statement_.reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    Statement* operator->() { return &statement_; }

  private:
    Statement& statement_;
};

class SqliteDb {
  public:
    explicit SqliteDb(const std::filesystem::path& file);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    void exec(const char* sql);
    // The first column of the first row as text; empty when there is no row.
    std::string firstText(const char* sql);
    sqlite3* handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace account_server
