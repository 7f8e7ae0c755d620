#pragma once
// An account server on a loopback port inside the test process, over a fresh database.
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "harness/postgres_cluster.h"
#include "server/account_server.h"
#include "server/account_service.h"
#include "server/account_store.h"

namespace account_server::testing {

// The stores the protocol tests run against, each test once per kind.
enum class Backend { Sqlite, Postgres };
inline constexpr Backend kEveryBackend[] = {Backend::Sqlite, Backend::Postgres};
std::string backendName(Backend backend);

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// "?k1=v1&k2=v2" with every value percent-encoded.
std::string query(std::initializer_list<std::pair<std::string, std::string>> values);

struct Reply {
    int status = 0;  // 0 when the request failed to reach the server
    std::string body;
};

// A bare TCP connection to a loopback port, for requests no HTTP client would send.
class RawConnection {
  public:
    // `source` is the loopback address it connects from (127.0.0.x), for clients that must
    // look like different addresses.
    explicit RawConnection(int port, const char* source = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the server closed or reset the connection.
    bool send(std::string_view bytes);
    // Shuts the sending side only, as a client does that sent all it has and awaits the answer.
    void shutdownSending();
    // Closes with a reset, as a client that is gone for good.
    void reset();
    // What arrives within `seconds`, up to the server's close; a bound, never a measure.
    std::string receive(double seconds = 5);
    // True when the server closed the connection without a byte of answer.
    bool closedByServer(double seconds = 5);

  private:
    int fd_ = -1;
};

// An empty database of either kind for as long as the object lives: a SQLite file in a
// temporary folder, or a throwaway PostgreSQL cluster.
class TestDatabase {
  public:
    explicit TestDatabase(Backend backend);
    // What --db takes.
    const std::string& location() const { return location_; }
    // Set for PostgreSQL only.
    harness::PostgresCluster* cluster() { return cluster_.get(); }

  private:
    TempDir dir_;
    std::unique_ptr<harness::PostgresCluster> cluster_;
    std::string location_;
};

class ServerHarness {
  public:
    explicit ServerHarness(std::int64_t startBalance = 500, ServerLimits limits = {});
    explicit ServerHarness(Backend backend, std::int64_t startBalance = 500,
                           ServerLimits limits = {});
    // Another instance on a database that outlives it (a second server on one PostgreSQL).
    explicit ServerHarness(const std::string& databaseLocation, std::int64_t startBalance = 500);
    ~ServerHarness();

    AccountService& accounts() { return accounts_; }
    AccountStore& store() { return store_; }
    // The SQLite file; for a SQLite harness only.
    std::filesystem::path databaseFile() const { return database_->location(); }
    const std::string& databaseLocation() const { return location_; }
    harness::PostgresCluster* cluster() { return database_ ? database_->cluster() : nullptr; }
    int port() const { return port_; }
    const ServerLimits& limits() const { return server_.options().limits; }

    // The connections the server holds from `address` and those it closed so far.
    ConnectionCounts connections(const std::string& address) const {
        return server_.connectionCounts(address);
    }
    // Waits until the server has taken `count` connections from `address`; false when it has
    // not within `seconds` (a bound, never a measure).
    bool waitUntilHolding(const std::string& address, std::size_t count, double seconds = 30);
    // Stops the accounts' clock at the current second, so lock and session times come out
    // whole however slowly the test runs.
    void stopClock() { stoppedAt_ = AccountService::systemClock(); }

    // Creates an account directly and answers its token.
    std::string addAccount(const std::string& name, const std::string& password,
                           std::int64_t money = 500);

    Reply get(const std::string& pathAndQuery);
    Reply postForm(const std::string& pathAndQuery,
                   std::initializer_list<std::pair<std::string, std::string>> fields);

  private:
    void whenRunning();
    std::int64_t accountsClock() const;

    std::unique_ptr<TestDatabase> database_;  // empty when the database outlives the harness
    std::string location_;
    std::atomic<std::int64_t> stoppedAt_{0};  // 0 while the clock runs
    AccountStore store_;
    AccountService accounts_;
    AccountServer server_;
    int port_ = 0;
    std::thread thread_;
    httplib::Client client_;
};

}  // namespace account_server::testing
