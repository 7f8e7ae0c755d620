#include "server/sqlite_database.h"

#include <type_traits>

namespace account_server {

class SqliteDatabase::Session final : public SqlSession {
  public:
    explicit Session(const std::filesystem::path& file) : db_(file) {}

    SqliteDb& db() { return db_; }
    SqlDialect dialect() const override { return SqlDialect::Sqlite; }

    SqlResult run(const SqlQuery& query, std::span<const SqlParam> params) override {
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

    void exec(const char* sql) override { db_.exec(sql); }
    void begin() override { db_.exec("BEGIN IMMEDIATE"); }
    void commit() override { db_.exec("COMMIT"); }
    void rollback() noexcept override {
        try {
            db_.exec("ROLLBACK");
        } catch (const SqliteError&) {
            // The connection already rolled back on its own (e.g. after a full disk).
        }
    }

  private:
    Statement& prepared(const SqlQuery& query) {
        auto& slot = statements_[&query];
        if (!slot) slot = std::make_unique<Statement>(db_.handle(), query.text(dialect()));
        return *slot;
    }

    SqliteDb db_;
    std::unordered_map<const SqlQuery*, std::unique_ptr<Statement>> statements_;
};

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) : file_(file) {
    try {
        session_ = std::make_unique<Session>(file);
        SqliteDb& db = session_->db();
        // Damage past the first page only shows when those pages are read: look once now,
        // rather than answer 500 to every request later.
        const std::string verdict = db.firstText("PRAGMA quick_check(1)");
        if (verdict != "ok") throw SqliteError("integrity check failed: " + verdict);
        // WAL keeps readers off the writer's back; NORMAL still survives a crash of this
        // process.
        db.exec("PRAGMA journal_mode=WAL");
        db.exec("PRAGMA synchronous=NORMAL");
        db.exec("PRAGMA foreign_keys=ON");
    } catch (const SqliteError& e) {
        throw SqliteError("the database " + file.string() + " cannot be used (" + e.what() +
                          "); restore it from a backup or move it aside");
    }
}

SqliteDatabase::~SqliteDatabase() = default;

SqlLease SqliteDatabase::acquire() {
    mutex_.lock();
    return SqlLease(session_.get(), [this](SqlSession*) { mutex_.unlock(); });
}

}  // namespace account_server
