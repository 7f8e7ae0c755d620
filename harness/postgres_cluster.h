#pragma once
// A throwaway PostgreSQL server for tests and benchmarks: a fresh cluster in a temporary
// folder, on a free loopback port, run as an unprivileged user (as `nobody` when we are
// root, since the server refuses to run as root), removed when the object goes. It takes
// logins by password only, so clients are tested with a real one.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace harness {

struct ClusterOptions {
    // Off for tests (fsync costs time and a killed server loses nothing without it, the
    // machine keeps the pages); on for figures meant to resemble a real server.
    bool durable = false;
};

class PostgresCluster {
  public:
    // Throws std::runtime_error with the server's log when it cannot start.
    explicit PostgresCluster(ClusterOptions options = {});
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    int port() const { return port_; }
    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }
    // postgresql://user:password@127.0.0.1:port/postgres, or without the password.
    std::string uri(bool withPassword = true) const;

    // A clean shutdown (connections are cut, the server waits for nothing) and a start again
    // on the same port and files. Each throws std::runtime_error when it fails.
    void stop();
    void start();
    // SIGKILL to the postmaster; start() afterwards recovers the cluster.
    void killPostmaster();
    bool running() const { return running_; }

  private:
    int control(const std::vector<std::string>& args);
    void startWatcher();
    std::string logTail() const;

    ClusterOptions options_;
    std::filesystem::path dir_;
    std::filesystem::path bin_;
    std::string user_ = "velmora";
    std::string password_;
    int port_ = 0;
    bool running_ = false;
    // A shell in a session of its own that removes the cluster once our end of its pipe
    // closes: when the object goes, or when the test process is killed before it could.
    pid_t watcher_ = -1;
    int watcherPipe_ = -1;
};

}  // namespace harness
