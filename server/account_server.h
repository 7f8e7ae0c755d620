#pragma once
// The HTTP(S) server: the game's API and the portal pages over one SQLite store.
#include <httplib.h>

#include <memory>
#include <string>

#include "server/account_service.h"

namespace account_server {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";
    int port = 8765;  // 0 picks a free port
    // HTTPS when both are set.
    std::string certFile;
    std::string keyFile;
    // One line per request (method, path, status); never the query string.
    bool logRequests = true;
};

// Settings that every server of ours shares, including the benchmark's bare floor.
void applyConnectionSettings(httplib::Server& server);

class AccountServer {
  public:
    // Throws std::runtime_error when the certificate or the key cannot be loaded.
    AccountServer(AccountService& accounts, ServerOptions options);

    // Binds the socket and answers the port; throws std::runtime_error when that fails.
    int bind();
    // Serves until stop(); call bind() first.
    void run();
    // Safe from any thread once isRunning() is true; earlier, run() would miss it.
    void stop();
    bool isRunning() const { return http_->is_running(); }

    bool isTls() const { return !options_.certFile.empty(); }
    const ServerOptions& options() const { return options_; }

  private:
    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace account_server
