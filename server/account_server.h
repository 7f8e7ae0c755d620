#pragma once
// The account server: the game's API and the portal pages over one SQLite store.
#include <condition_variable>
#include <mutex>
#include <string>

#include "server/account_service.h"
#include "server/http_daemon.h"
#include "server/routes.h"

namespace account_server {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";
    int port = 8765;  // 0 picks a free port
    // HTTPS when both are set.
    std::string certFile;
    std::string keyFile;
    // One line per request (method, path, status); never the query string.
    bool logRequests = true;
    // Where those lines go instead of stderr; rotated to FILE.1 at 4 MiB.
    std::string logFile;
    ServerLimits limits;
};

class AccountServer {
  public:
    // Throws std::runtime_error when the certificate or the key cannot be read.
    AccountServer(AccountService& accounts, ServerOptions options);

    // Binds the socket and starts serving; answers the port. Throws std::runtime_error naming
    // the address when that fails, a port in use among the reasons.
    int bind();
    // Blocks until stop().
    void run();
    // Safe from any thread, also before run().
    void stop();
    bool isRunning() const { return http_.isRunning(); }
    ConnectionCounts connectionCounts(const std::string& address) const {
        return http_.connectionCounts(address);
    }

    bool isTls() const { return !options_.certFile.empty(); }
    const ServerOptions& options() const { return options_; }

  private:
    ServerOptions options_;
    AccountRoutes routes_;
    HttpDaemon http_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopRequested_ = false;
};

}  // namespace account_server
