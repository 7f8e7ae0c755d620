#include "server/sqlite_database.h"

#include <type_traits>

namespace account_server {
namespace {

// A full disk is the operator's to fix, not a fault of the request: it answers as the
// store being unavailable, with its own message.
template <typename Call>
auto fullAsUnavailable(Call call) {
    try {
        return call();
    } catch (const SqliteError& e) {
        if (e.code() == SQLITE_FULL) throw StoreFull(e.what());
        throw;
    }
}

}  // namespace

class SqliteDatabase::Session final : public SqlSession {
  public:
    explicit Session(const std::filesystem::path& file) : db_(file) {}

    SqliteDb& db() { return db_; }
    SqlDialect dialect() const override { return SqlDialect::Sqlite; }

    SqlResult run(const SqlQuery& query, std::span<const SqlParam> params) override {
        return fullAsUnavailable([&] { return runStatement(query, params); });
    }

    void exec(const char* sql) override {
        fullAsUnavailable([&] { db_.exec(sql); });
    }
    void begin() override { exec("BEGIN IMMEDIATE"); }
    void commit() override { exec("COMMIT"); }
    void rollback() noexcept override {
        try {
            db_.exec("ROLLBACK");
        } catch (const SqliteError&) {
            // The connection already rolled back on its own (e.g. after a full disk).
        }
    }

  private:
    SqlResult runStatement(const SqlQuery& query, std::span<const SqlParam> params) {
        StatementUse use(prepared(query));
        int index = 1;
        for (const SqlParam& param : params) {
            std::visit(
                [&](const auto& value) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::nullptr_t>) {
                        use->bindNull(index);
                    } else {
                        use->bind(index, value);
                    }
                },
                param);
            ++index;
        }
        const int columns = use->columns();
        std::vector<std::optional<std::string>> cells;
        while (use->step()) {
            for (int column = 0; column < columns; ++column) {
                if (use->isNull(column)) {
                    cells.emplace_back();
                } else {
                    cells.emplace_back(use->text(column));
                }
            }
        }
        return SqlResult(columns, std::move(cells), sqlite3_changes64(db_.handle()));
    }

    Statement& prepared(const SqlQuery& query) {
        auto& slot = statements_[&query];
        if (!slot) slot = std::make_unique<Statement>(db_.handle(), query.text(dialect()));
        return *slot;
    }

    SqliteDb db_;
    std::unordered_map<const SqlQuery*, std::unique_ptr<Statement>> statements_;
};

namespace {

// What the operator should hear when the file cannot be used: only damage calls for a backup.
std::string whyUnusable(const std::filesystem::path& file, const SqliteError& e) {
    const std::string name = file.string();
    switch (e.code()) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "the database " + name + " is damaged (" + e.what() +
                   "); restore it from a backup or move it aside";
        case SQLITE_FULL:
            return "the disk holding the database " + name + " is full (" + e.what() +
                   "); free some space and start again";
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "the database " + name + " or its folder cannot be written (" + e.what() +
                   "); the server writes every change to it: check their permissions";
        default:
            return "the database " + name + " cannot be used (" + e.what() + ")";
    }
}

// A file that holds tables but none of ours belongs to something else (a game's saves, say):
// adding accounts to it would mix two programs' data.
void refuseForeignFile(SqliteDb& db, const std::filesystem::path& file) {
    Statement tables(db.handle(),
                     "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                     "'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    std::string names;
    bool ours = false;
    int count = 0;
    while (tables.step()) {
        const std::string name = tables.text(0);
        ours = ours || name == "accounts" || name == "schema_steps";
        if (++count <= 5) names += (names.empty() ? "" : ", ") + name;
    }
    if (count == 0 || ours) return;
    throw std::runtime_error("the database " + file.string() + " holds other tables (" + names +
                             "), not accounts: point --db at an accounts database or a new file");
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) : file_(file) {
    try {
        session_ = std::make_unique<Session>(file);
        SqliteDb& db = session_->db();
        // SQLite opens a file it may not write read-only without a word; every write would
        // then fail. Refuse now instead.
        if (sqlite3_db_readonly(db.handle(), "main") == 1) {
            throw SqliteError("the file is read-only", SQLITE_READONLY);
        }
        // Damage past the first page only shows when those pages are read: look once now,
        // rather than answer 500 to every request later.
        const std::string verdict = db.firstText("PRAGMA quick_check(1)");
        if (verdict != "ok")
            throw SqliteError("integrity check failed: " + verdict, SQLITE_CORRUPT);
        refuseForeignFile(db, file);
        // WAL keeps readers off the writer's back; NORMAL still survives a crash of this
        // process.
        db.exec("PRAGMA journal_mode=WAL");
        db.exec("PRAGMA synchronous=NORMAL");
        db.exec("PRAGMA foreign_keys=ON");
        // A folder that cannot be written shows only when something is written.
        db.exec("BEGIN IMMEDIATE; COMMIT");
    } catch (const SqliteError& e) {
        throw SqliteError(whyUnusable(file, e), e.code());
    }
}

SqliteDatabase::~SqliteDatabase() = default;

SqlLease SqliteDatabase::acquire() {
    mutex_.lock();
    return SqlLease(session_.get(), [this](SqlSession*) { mutex_.unlock(); });
}

}  // namespace account_server
