#include "server/postgres_database.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <type_traits>
#include <unordered_map>

namespace account_server {
namespace {

constexpr unsigned kByteaType = 17;  // BYTEAOID
constexpr auto kConnectPause = std::chrono::milliseconds(500);

// libpq's messages end in a newline and sometimes carry a hint below; logs take one line.
std::string firstLine(const char* message) {
    std::string text = message ? message : "";
    const auto end = text.find('\n');
    if (end != std::string::npos) text.resize(end);
    return text.empty() ? std::string("no reason given") : text;
}

// The engine-neutral ?N placeholders as PostgreSQL's $N.
std::string postgresPlaceholders(const char* sql) {
    std::string text = sql;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '?' && text[i + 1] >= '0' && text[i + 1] <= '9') text[i] = '$';
    }
    return text;
}

// SQLSTATE classes that mean "not now" rather than "wrong": lost connections, shutdowns and
// restarts, exhausted resources, a standby that cannot write, serialisation conflicts.
bool isTransient(const std::string& state) {
    return state.starts_with("08") || state.starts_with("57") || state.starts_with("53") ||
           state == "25006" || state == "40001" || state == "40P01";
}

void ignoreNotice(void*, const char*) {
    // CREATE ... IF NOT EXISTS and the like report what they skipped; nobody needs it.
}

// Our defaults come first, so the URI's own settings override them. A database host that
// vanishes without a word would otherwise hold a request for the system's TCP timeout (many
// minutes): unanswered data fails after 10 s, a silent idle connection after about 25 s.
struct ConnectParams {
    const char* keywords[8] = {
        "connect_timeout",     "application_name", "tcp_user_timeout", "keepalives_idle",
        "keepalives_interval", "keepalives_count", "dbname",           nullptr};
    const char* values[8];
    explicit ConnectParams(const std::string& uri)
        : values{"3", "velmora-server", "10000", "10", "5", "3", uri.c_str(), nullptr} {}
};

// "postgresql://user@host:port/database", never with the password; empty when the URI
// cannot be read.
std::string describe(const std::string& uri) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &error);
    PQfreemem(error);
    if (!options) return {};
    std::string user, host, port, database;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        const std::string keyword = o->keyword;
        const std::string value = o->val ? o->val : "";
        if (keyword == "user") user = value;
        if (keyword == "host") host = value;
        if (keyword == "port") port = value;
        if (keyword == "dbname") database = value;
    }
    PQconninfoFree(options);
    // libpq reads a port that is not a number as a failure to connect, not as a bad URI.
    for (std::size_t start = 0; start <= port.size();) {
        const std::size_t end = std::min(port.find(',', start), port.size());
        const std::string one = port.substr(start, end - start);
        if (!one.empty() && (one.find_first_not_of("0123456789") != std::string::npos ||
                             one.size() > 5 || std::stoi(one) > 65535)) {
            return {};
        }
        start = end + 1;
    }
    std::string name = "postgresql://";
    if (!user.empty()) name += user + "@";
    name += host.empty() ? std::string("localhost") : host;
    if (!port.empty()) name += ":" + port;
    return name + "/" + database;
}

}  // namespace

bool isPostgresUri(std::string_view location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

class PostgresDatabase::Session final : public SqlSession {
  public:
    explicit Session(PGconn* connection) : connection_(connection) {
        PQsetNoticeProcessor(connection_, ignoreNotice, nullptr);
    }
    ~Session() override { PQfinish(connection_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Fit to lend again: connected, and no transaction left open.
    bool reusable() const { return PQstatus(connection_) == CONNECTION_OK && !inTransaction_; }

    SqlDialect dialect() const override { return SqlDialect::Postgres; }

    SqlResult run(const SqlQuery& query, std::span<const SqlParam> params) override {
        return withReconnect([&] { return runOnce(query, params); });
    }

    void exec(const char* sql) override {
        withReconnect([&] {
            check(PQexec(connection_, sql));
            return SqlResult();
        });
    }

    void begin() override {
        exec("BEGIN");
        inTransaction_ = true;
    }

    void commit() override {
        // A commit cut off by a lost connection may or may not have happened: it is reported
        // as unavailable and never repeated here; the client's retry writes the same values.
        check(PQexec(connection_, "COMMIT"));
        inTransaction_ = false;
    }

    void rollback() noexcept override {
        if (PQstatus(connection_) == CONNECTION_OK) {
            PGresult* result = PQexec(connection_, "ROLLBACK");
            if (PQresultStatus(result) == PGRES_COMMAND_OK) inTransaction_ = false;
            PQclear(result);
        }
    }

  private:
    // A connection found dead before a transaction began (the server restarted while it was
    // idle) is opened again once and the statement sent again; inside a transaction the
    // failure goes to the caller, since what ran before it is gone.
    template <typename Work>
    SqlResult withReconnect(const Work& work) {
        try {
            return work();
        } catch (const StoreUnavailable&) {
            if (inTransaction_ || PQstatus(connection_) == CONNECTION_OK) throw;
        }
        PQreset(connection_);
        prepared_.clear();
        if (PQstatus(connection_) != CONNECTION_OK) {
            throw StoreUnavailable("cannot reach the database: " +
                                   firstLine(PQerrorMessage(connection_)));
        }
        return work();
    }

    SqlResult runOnce(const SqlQuery& query, std::span<const SqlParam> params) {
        const std::string& name = prepared(query, static_cast<int>(params.size()));
        std::vector<std::string> numbers;
        numbers.reserve(params.size());
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (const SqlParam& param : params) {
            std::visit(
                [&](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, std::nullptr_t>) {
                        values.push_back(nullptr);
                        lengths.push_back(0);
                        formats.push_back(0);
                    } else if constexpr (std::is_same_v<T, std::int64_t>) {
                        numbers.push_back(std::to_string(value));
                        values.push_back(numbers.back().c_str());
                        lengths.push_back(0);
                        formats.push_back(0);
                    } else {
                        // Text goes as bytes, so a farm record reaches a bytea column as it
                        // is; an empty text needs a pointer all the same (null means NULL).
                        values.push_back(value.empty() ? "" : value.data());
                        lengths.push_back(static_cast<int>(value.size()));
                        formats.push_back(1);
                    }
                },
                param);
        }
        PGresult* result =
            PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()),
                           values.data(), lengths.data(), formats.data(), 0);
        check(result, /*keep=*/true);
        const int rows = PQntuples(result);
        const int columns = PQnfields(result);
        std::vector<std::optional<std::string>> cells;
        cells.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (PQgetisnull(result, row, column)) {
                    cells.emplace_back();
                } else if (PQftype(result, column) == kByteaType) {
                    std::size_t size = 0;
                    unsigned char* bytes = PQunescapeBytea(
                        reinterpret_cast<const unsigned char*>(PQgetvalue(result, row, column)),
                        &size);
                    cells.emplace_back(std::string(reinterpret_cast<char*>(bytes), size));
                    PQfreemem(bytes);
                } else {
                    cells.emplace_back(
                        std::string(PQgetvalue(result, row, column),
                                    static_cast<std::size_t>(PQgetlength(result, row, column))));
                }
            }
        }
        const char* changed = PQcmdTuples(result);
        const std::int64_t changedRows = *changed ? std::strtoll(changed, nullptr, 10) : 0;
        PQclear(result);
        return SqlResult(columns, std::move(cells), changedRows);
    }

    const std::string& prepared(const SqlQuery& query, int parameterCount) {
        auto found = prepared_.find(&query);
        if (found != prepared_.end()) return found->second;
        // Appended, not "q" + ...: GCC 12 misreads that form as an overlapping copy.
        std::string name = "q";
        name += std::to_string(nextName_++);
        const std::string sql = postgresPlaceholders(query.text(dialect()));
        check(PQprepare(connection_, name.c_str(), sql.c_str(), 0, nullptr));
        (void)parameterCount;
        return prepared_.emplace(&query, std::move(name)).first->second;
    }

    // Throws for a failed result, clearing it; clears a good one unless `keep`.
    void check(PGresult* result, bool keep = false) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            if (!keep) PQclear(result);
            return;
        }
        const char* stateField = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const std::string state = stateField ? stateField : "";
        // The primary message only: the detail line can quote the values of a row.
        const char* primary =
            result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const std::string message = firstLine(primary ? primary : PQerrorMessage(connection_));
        PQclear(result);
        if (PQstatus(connection_) != CONNECTION_OK || state.empty() || isTransient(state)) {
            throw StoreUnavailable(message);
        }
        if (state == "23505") throw SqlConflict(message);
        throw std::runtime_error("database: " + message + " (" + state + ")");
    }

    PGconn* connection_;
    std::unordered_map<const SqlQuery*, std::string> prepared_;
    int nextName_ = 0;
    bool inTransaction_ = false;
};

PostgresDatabase::PostgresDatabase(PostgresOptions options)
    : options_(std::move(options)), name_(describe(options_.uri)) {
    if (name_.empty()) {
        throw DatabaseConfigError(
            "the database URI is malformed; its form is postgresql://user@host:port/database");
    }
    if (options_.poolSize == 0) options_.poolSize = 1;
    idle_.push_back(connect(/*judgeSettings=*/true));
}

PostgresDatabase::~PostgresDatabase() = default;

std::unique_ptr<PostgresDatabase::Session> PostgresDatabase::connect(bool judgeSettings) {
    {
        std::lock_guard lock(mutex_);
        if (std::chrono::steady_clock::now() < noConnectUntil_) {
            throw StoreUnavailable("cannot reach the database " + name_ + ": " + lastConnectError_);
        }
    }
    const ConnectParams params(options_.uri);
    std::string reason;
    // Two attempts when judging: a server that was still starting at the first may answer
    // the ping as ready, and only a second refusal means the settings are wrong.
    for (int attempt = 0; attempt < (judgeSettings ? 2 : 1); ++attempt) {
        PGconn* connection = PQconnectdbParams(params.keywords, params.values, 1);
        if (PQstatus(connection) == CONNECTION_OK) return std::make_unique<Session>(connection);
        reason = firstLine(PQerrorMessage(connection));
        PQfinish(connection);
        if (!judgeSettings) break;
        // A server that answers but will not let us in (no such database or role, a refused
        // password) is a setting to fix; one that does not answer, or is starting or
        // stopping, is a matter of waiting.
        const PGPing ping = PQpingParams(params.keywords, params.values, 1);
        if (ping != PQPING_OK && ping != PQPING_NO_ATTEMPT) break;
        if (attempt == 1 || ping == PQPING_NO_ATTEMPT) {
            throw DatabaseConfigError("the database " + name_ + " refuses this server: " + reason);
        }
    }
    {
        std::lock_guard lock(mutex_);
        noConnectUntil_ = std::chrono::steady_clock::now() + kConnectPause;
        lastConnectError_ = reason;
    }
    throw StoreUnavailable("cannot reach the database " + name_ + ": " + reason);
}

SqlLease PostgresDatabase::acquire() {
    std::unique_ptr<Session> session;
    {
        std::unique_lock lock(mutex_);
        const bool free = freed_.wait_for(lock, options_.acquireTimeout, [this] {
            return !idle_.empty() || lent_ < options_.poolSize;
        });
        if (!free) throw StoreUnavailable("every database connection is busy");
        if (!idle_.empty()) {
            session = std::move(idle_.back());
            idle_.pop_back();
        }
        ++lent_;
    }
    if (!session) {
        try {
            // Once serving, any failure to connect is the database being away.
            session = connect(/*judgeSettings=*/false);
        } catch (...) {
            std::lock_guard lock(mutex_);
            --lent_;
            freed_.notify_one();
            throw;
        }
    }
    return SqlLease(session.release(),
                    [this](SqlSession* lent) { giveBack(static_cast<Session*>(lent)); });
}

void PostgresDatabase::giveBack(Session* lent) {
    std::unique_ptr<Session> session(lent);
    if (!session->reusable()) session.reset();  // a fresh one is made when next needed
    {
        std::lock_guard lock(mutex_);
        if (session) idle_.push_back(std::move(session));
        --lent_;
    }
    freed_.notify_one();
}

}  // namespace account_server
