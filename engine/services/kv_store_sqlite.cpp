// The SQLite-backed store. One row per key; `kind` says which setter wrote it last, so a getter of
// another kind answers its fallback instead of converting.
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "engine/services/kv_store.h"
#include "engine/services/log.h"

namespace eng {
namespace {

enum class Kind : int { Int = 1, Float = 2, String = 3 };

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why opening failed, and whether the file itself is to blame (then it is moved aside) or the
// surroundings are (no permission, busy, read-only, disk full: then the file is left alone).
// Only a file that opens and then fails a check is damaged.
struct OpenFailure {
    std::string reason;
    bool fileIsBad = false;
};

bool blamesTheFile(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // e.g. a table of our name with other columns
            return true;
        default:
            return false;
    }
}

// Resets a cached statement when the call that used it ends, whatever the path out.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() { sqlite3_reset(statement_); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement_;
};

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

class SqliteStore final : public KeyValueStore {
  public:
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file,
                                             OpenFailure& failure);

    int getInt(std::string_view key, int fallback) const override {
        std::lock_guard lock(mutex_);
        StatementUse use(select_.get());
        sqlite3_stmt* row = findRow(key, Kind::Int);
        return row ? static_cast<int>(sqlite3_column_int64(row, 1)) : fallback;
    }

    float getFloat(std::string_view key, float fallback) const override {
        std::lock_guard lock(mutex_);
        StatementUse use(select_.get());
        sqlite3_stmt* row = findRow(key, Kind::Float);
        if (!row) return fallback;
        // SQLite keeps NaN as NULL.
        if (sqlite3_column_type(row, 1) == SQLITE_NULL) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        return static_cast<float>(sqlite3_column_double(row, 1));
    }

    std::string getString(std::string_view key, std::string_view fallback) const override {
        std::lock_guard lock(mutex_);
        StatementUse use(select_.get());
        sqlite3_stmt* row = findRow(key, Kind::String);
        if (!row) return std::string(fallback);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)))
                    : std::string();
    }

    void setInt(std::string_view key, int value) override {
        std::lock_guard lock(mutex_);
        sqlite3_bind_int64(upsert_.get(), 3, value);
        write(key, Kind::Int);
    }

    void setFloat(std::string_view key, float value) override {
        std::lock_guard lock(mutex_);
        sqlite3_bind_double(upsert_.get(), 3, value);
        write(key, Kind::Float);
    }

    void setString(std::string_view key, std::string_view value) override {
        std::lock_guard lock(mutex_);
        bindText(upsert_.get(), 3, value);
        write(key, Kind::String);
    }

    bool hasKey(std::string_view key) const override {
        std::lock_guard lock(mutex_);
        StatementUse use(select_.get());
        bindText(select_.get(), 1, key);
        return step(select_.get(), "read") == SQLITE_ROW;
    }

    void deleteKey(std::string_view key) override {
        std::lock_guard lock(mutex_);
        StatementUse use(deleteOne_.get());
        bindText(deleteOne_.get(), 1, key);
        step(deleteOne_.get(), "delete a key");
    }

    void deleteAll() override {
        std::lock_guard lock(mutex_);
        StatementUse use(deleteAll_.get());
        step(deleteAll_.get(), "delete all keys");
    }

  private:
    explicit SqliteStore(Database db) : db_(std::move(db)) {}

    // Leaves select_ on the key's row when it holds a value of `kind`; the caller resets it.
    sqlite3_stmt* findRow(std::string_view key, Kind kind) const {
        bindText(select_.get(), 1, key);
        if (step(select_.get(), "read") != SQLITE_ROW) return nullptr;
        if (sqlite3_column_int(select_.get(), 0) != static_cast<int>(kind)) return nullptr;
        return select_.get();
    }

    // The value is already bound at index 3. Autocommit: the row is in the log file when this
    // returns, so killing the process right after loses nothing.
    void write(std::string_view key, Kind kind) {
        StatementUse use(upsert_.get());
        bindText(upsert_.get(), 1, key);
        sqlite3_bind_int(upsert_.get(), 2, static_cast<int>(kind));
        if (step(upsert_.get(), "save a value") != SQLITE_DONE) {
            Log::error("Key-value store could not save \"" + std::string(key) + "\"");
        }
    }

    int step(sqlite3_stmt* statement, const char* what) const {
        const int code = sqlite3_step(statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE) {
            Log::error(std::string("Key-value store failed to ") + what + ": " +
                       sqlite3_errmsg(db_.get()));
        }
        return code;
    }

    mutable std::mutex mutex_;
    Database db_;
    Statement select_;
    Statement upsert_;
    Statement deleteOne_;
    Statement deleteAll_;
};

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file,
                                               OpenFailure& failure) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Database db(raw);
    auto fail = [&](int errorCode) {
        failure.reason = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(errorCode);
        failure.fileIsBad = blamesTheFile(errorCode);
        return nullptr;
    };
    if (code != SQLITE_OK) return fail(code);
    // SQLite quietly opens a file it may not write read-only; every save would then fail.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        failure.reason = "the file is read-only";
        return nullptr;
    }
    // The store keeps what signs the player in: only its owner may read it (the log files
    // SQLite makes beside it take the same permissions).
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path part = file;
        part += suffix;
        if (std::filesystem::exists(part, ignored))
            std::filesystem::permissions(
                part, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                std::filesystem::perm_options::replace, ignored);
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), 2000);

    // WAL with synchronous=NORMAL: a commit is written to the log before the call returns (it
    // survives the process dying); only a power cut can lose the last commits, never corrupt.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS kv ("
        "  key TEXT PRIMARY KEY NOT NULL,"
        "  kind INTEGER NOT NULL,"
        "  value"
        ") WITHOUT ROWID;";
    code = sqlite3_exec(db.get(), setup, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);

    // Damage beyond the header only shows when the pages are read; look once at start.
    std::string verdict;
    code = sqlite3_exec(
        db.get(), "PRAGMA quick_check(1);",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    if (code != SQLITE_OK) return fail(code);
    if (verdict != "ok") {
        failure.reason = "integrity check: " + verdict;
        failure.fileIsBad = true;
        return nullptr;
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(db)));
    auto prepare = [&](const char* sql, Statement& into) {
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite3_prepare_v3(store->db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT,
                                              &statement, nullptr);
        into.reset(statement);
        return result;
    };
    for (auto [sql, statement] : {
             std::pair{"SELECT kind, value FROM kv WHERE key = ?1", &store->select_},
             std::pair{
                 "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 &store->upsert_},
             std::pair{"DELETE FROM kv WHERE key = ?1", &store->deleteOne_},
             std::pair{"DELETE FROM kv", &store->deleteAll_},
         }) {
        code = prepare(sql, *statement);
        if (code != SQLITE_OK) {
            failure.reason = sqlite3_errmsg(store->db_.get());
            failure.fileIsBad = blamesTheFile(code);
            return nullptr;
        }
    }
    return store;
}

std::string localTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// "<name>.corrupt-<timestamp>", with a counter when that name is taken already.
std::filesystem::path asideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + localTimestamp();
    std::filesystem::path candidate = base;
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(candidate, ignored) ||
                    std::filesystem::exists(candidate.string() + "-wal", ignored);
         ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Moves the file and its log files aside together. A stale log left next to a fresh file
// could otherwise be replayed into it.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& why) {
    const std::filesystem::path target = asideName(file);
    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) {
        why = error.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path sidecar = file.string() + suffix;
        if (std::filesystem::exists(sidecar, error)) {
            std::filesystem::rename(sidecar, target.string() + suffix, error);
        }
    }
    return target;
}

// What keeps this process from using the file, before SQLite is asked: a file it may not read
// or write, or a folder where the write-ahead log cannot be made. Nothing when all is well.
std::optional<std::string> accessProblem(const std::filesystem::path& file) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    if (std::filesystem::exists(file, error) && access(file.c_str(), R_OK | W_OK) != 0)
        return std::strerror(errno);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder.string() + " is not writable: " + std::strerror(errno);
    return std::nullopt;
}

}  // namespace

std::unique_ptr<KeyValueStore> openSqliteStore(const std::filesystem::path& file) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);

    OpenFailure failure;
    if (auto problem = accessProblem(file)) {
        failure.reason = *problem;
    } else if (auto store = SqliteStore::open(file, failure)) {
        return store;
    }

    const std::string name = file.string();
    if (failure.fileIsBad) {
        std::string why;
        if (auto aside = moveAside(file, why)) {
            Log::error("Key-value store " + name + " is unreadable (" + failure.reason +
                       "); moved it aside to " + aside->string() + " and started a fresh store");
            OpenFailure second;
            if (auto store = SqliteStore::open(file, second)) return store;
            failure = second;
        } else {
            failure.reason += "; moving it aside failed: " + why;
        }
    }
    Log::error("Key-value store " + name + " could not be opened (" + failure.reason +
               "); values are kept in memory only until the app quits");
    return makeMemoryStore();
}

}  // namespace eng
