#pragma once
// An account server on a loopback port inside the test process, over a fresh database.
#include <httplib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "server/account_server.h"
#include "server/account_service.h"
#include "server/account_store.h"

namespace account_server::testing {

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

class ServerHarness {
  public:
    explicit ServerHarness(std::int64_t startBalance = 500);
    ~ServerHarness();

    AccountService& accounts() { return accounts_; }
    AccountStore& store() { return store_; }
    const std::filesystem::path& databaseFile() const { return databaseFile_; }
    int port() const { return port_; }

    // Creates an account directly and answers its token.
    std::string addAccount(const std::string& name, const std::string& password,
                           std::int64_t money = 500);

    Reply get(const std::string& pathAndQuery);
    Reply postForm(const std::string& pathAndQuery,
                   std::initializer_list<std::pair<std::string, std::string>> fields);

  private:
    TempDir dir_;
    std::filesystem::path databaseFile_;
    AccountStore store_;
    AccountService accounts_;
    AccountServer server_;
    int port_ = 0;
    std::thread thread_;
    httplib::Client client_;
};

}  // namespace account_server::testing
