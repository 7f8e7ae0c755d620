#pragma once
// What the account store needs from a SQL database, whichever engine keeps it: a session on
// one connection at a time, prepared statements with bound values, transactions.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace account_server {

// The database cannot be reached right now (down, restarting, connection lost). Nothing the
// request asked for was stored; the same request may be sent again.
class StoreUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The disk holding the database is full: nothing the request asked for was stored.
class StoreFull : public StoreUnavailable {
  public:
    using StoreUnavailable::StoreUnavailable;
};

// A unique key was already taken: two writers raced for the same name or token.
class SqlConflict : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class SqlDialect { Sqlite, Postgres };

// A statement the store runs, written once for every engine with parameters as ?1, ?2, ...
// (a driver whose engine spells them otherwise rewrites them). `postgres`, when set, replaces
// the text where the engines differ. Queries are long-lived constants: drivers cache the
// prepared form by the query's address.
struct SqlQuery {
    const char* sql;
    const char* postgres = nullptr;
    const char* text(SqlDialect dialect) const {
        return dialect == SqlDialect::Postgres && postgres ? postgres : sql;
    }
};

using SqlParam = std::variant<std::nullptr_t, std::int64_t, std::string_view>;

// The rows a statement answered, every value as text (or null), and how many rows it changed.
class SqlResult {
  public:
    SqlResult() = default;
    SqlResult(int columns, std::vector<std::optional<std::string>> cells, std::int64_t changed)
        : columns_(columns), cells_(std::move(cells)), changed_(changed) {}

    std::size_t rows() const { return columns_ ? cells_.size() / columns_ : 0; }
    bool empty() const { return rows() == 0; }
    std::int64_t changed() const { return changed_; }

    bool isNull(std::size_t row, int column) const { return !cell(row, column); }
    // Null reads as empty text and as 0.
    std::string text(std::size_t row, int column) const;
    std::int64_t int64(std::size_t row, int column) const;

  private:
    const std::optional<std::string>& cell(std::size_t row, int column) const {
        return cells_.at(row * static_cast<std::size_t>(columns_) +
                         static_cast<std::size_t>(column));
    }
    int columns_ = 0;
    std::vector<std::optional<std::string>> cells_;
    std::int64_t changed_ = 0;
};

// One connection, held by one request at a time.
class SqlSession {
  public:
    virtual ~SqlSession() = default;
    virtual SqlDialect dialect() const = 0;

    virtual SqlResult run(const SqlQuery& query, std::span<const SqlParam> params) = 0;
    SqlResult run(const SqlQuery& query, std::initializer_list<SqlParam> params = {}) {
        return run(query, std::span<const SqlParam>(params.begin(), params.size()));
    }
    // Statements without parameters, several at once (schema changes).
    virtual void exec(const char* sql) = 0;

    // A write transaction: SQLite takes its write lock at once, so writers never meet halfway.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;
};

// Rolls back unless commit() was reached, so an exception never leaves half a change behind.
class SqlTransaction {
  public:
    explicit SqlTransaction(SqlSession& session) : session_(session) { session_.begin(); }
    ~SqlTransaction() {
        if (!done_) session_.rollback();
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void commit() {
        session_.commit();
        done_ = true;
    }

  private:
    SqlSession& session_;
    bool done_ = false;
};

// A session lent by the database; given back when the lease ends.
using SqlLease = std::unique_ptr<SqlSession, std::function<void(SqlSession*)>>;

class SqlDatabase {
  public:
    virtual ~SqlDatabase() = default;
    // Waits for a free connection. Throws StoreUnavailable when none can be had.
    virtual SqlLease acquire() = 0;
    // How logs and errors name the database; never carries a password.
    virtual std::string name() const = 0;
};

}  // namespace account_server
