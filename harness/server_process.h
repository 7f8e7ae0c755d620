#pragma once
// A real velmora-server on a free loopback port with its own database in a temporary folder,
// stopped when the object goes. Accounts are made with its `user add` command. With
// VELMORA_TEST_DATABASE=postgres in the environment the database is a throwaway PostgreSQL
// cluster instead of a SQLite file, so the same tests try the server on either.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "harness/postgres_cluster.h"

namespace harness {

class ServerProcess {
  public:
    ServerProcess();
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Makes an account and answers its id (empty on failure).
    std::string addUser(const std::string& name, const std::string& pass, std::int64_t money);
    // A direct GET for checking what the server holds; the body, or "<failed>".
    std::string get(const std::string& pathAndQuery) const;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<PostgresCluster> cluster_;
    std::string database_;  // what --db takes
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace harness
