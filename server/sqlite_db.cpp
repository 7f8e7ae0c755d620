/*
 * Wraps SQLite's C calls so that a failed open, prepare, bind, step or exec becomes a SqliteError
 * with the result code, and handles are released by destructors. A Statement is prepared once,
 * then bound, stepped and read row by row; reset readies it for another round. Statements keep a
 * bare pointer to the connection, so they must be destroyed before their SqliteDb.
 */
#include "server/sqlite_db.h"

namespace account_server {
namespace {

void check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK) throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(db), rc);
}

}  // namespace

// When prepare fails SQLite leaves stmt_ null, so the throw leaks nothing even though the
// destructor does not run.
Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    check(db_,
          sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                             SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr),
          "prepare");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::bind(int index, std::string_view text) {
    check(
        db_,
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
        "bind");
}

void Statement::bind(int index, std::int64_t value) {
    check(db_, sqlite3_bind_int64(stmt_, index, value), "bind");
}

void Statement::bindNull(int index) {
    check(db_, sqlite3_bind_null(stmt_, index), "bind");
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw SqliteError(std::string("step: ") + sqlite3_errmsg(db_), rc);
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    // sqlite3_reset repeats the error of the last step, which step() already threw, so its result
    // is dropped. Without the reset, binding to a stepped statement is refused.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columns() const {
    return sqlite3_column_count(stmt_);
}

std::int64_t Statement::int64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::text(int column) const {
    // Read the bytes before the length: column_text may convert, column_bytes then reports it.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
    // A NULL cell gives a null pointer and becomes an empty string. Callers that must tell the two
    // apart ask isNull first, because reading as text may convert the cell.
    return bytes ? std::string(bytes, size) : std::string();
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

SqliteDb::SqliteDb(const std::filesystem::path& file) {
    int rc =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open usually still yields a connection, and the destructor does not run after
        // this throw, so it is closed here, once its message has been copied.
        sqlite3_close(db_);
        throw SqliteError("open " + file.string() + ": " + message, rc);
    }
    sqlite3_busy_timeout(db_, 5000);
}

SqliteDb::~SqliteDb() {
    sqlite3_close(db_);
}

void SqliteDb::exec(const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw SqliteError("exec: " + message, rc);
    }
}

std::string SqliteDb::firstText(const char* sql) {
    Statement statement(db_, sql);
    return statement.step() ? statement.text(0) : std::string();
}

}  // namespace account_server
