#pragma once
// The HTTP(S) front: an event-driven server (libmicrohttpd) whose network threads parse and
// answer cheap requests at once, and hand costly ones to a small pool with a bounded queue.
// Every limit is explicit; a slow or hostile client holds one connection and a bounded amount
// of memory, never a thread.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "server/http_message.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace account_server {

struct ServerLimits {
    // Near this bound a new connection makes room by closing the one that has waited longest
    // for its request; at the bound per address, the longest waiting from that address.
    unsigned maxConnections = 1024;
    unsigned maxConnectionsPerAddress = 128;
    // Room for any 64 KiB record percent-encoded (3 bytes each at worst) plus the rest.
    std::size_t maxRequestLineBytes = 3 * 64 * 1024 + 4096;
    std::size_t maxHeaderBytes = 16 * 1024;  // all header lines together
    unsigned maxHeaderCount = 64;
    std::size_t maxBodyBytes = 16 * 1024;  // bodies only carry portal forms
    // A connection that sends or takes nothing for this long is closed.
    unsigned ioTimeoutSeconds = 10;
    // A whole request, head and body, must arrive within this long (from the connection's
    // start or the previous answer), however steadily its bytes trickle in.
    unsigned requestDeadlineSeconds = 10;
    // A costly request still queued after this long is answered 503 and not carried out.
    std::chrono::milliseconds queueDeadline{3000};
    unsigned networkThreads = 4;
    unsigned costlyThreads = 2;  // each password hash takes 64 MiB for a few tens of ms
    std::size_t costlyQueue = 64;
};

// What a request asks of the server, known before it is carried out.
struct RequestKind {
    bool costly = false;        // runs on the costly pool
    bool changesState = false;  // dropped when its client is gone before it is applied
};

// What the connection accounting holds now; zeros while the daemon does not serve.
struct ConnectionCounts {
    std::size_t openFromAddress = 0;  // open and not being closed
    std::size_t closedForTime = 0;
    std::size_t closedForRoom = 0;
};

class HttpApp {
  public:
    virtual ~HttpApp() = default;
    virtual RequestKind classify(const HttpRequest& request) const = 0;
    // Called on any thread; must be safe to call concurrently.
    virtual HttpResponse handle(const HttpRequest& request) = 0;
    // For a costly request, on the network thread before it queues: an answer that spares the
    // costly work (a refusal), or nothing to queue it.
    virtual std::optional<HttpResponse> answerAtOnce(const HttpRequest&) { return std::nullopt; }
};

struct DaemonOptions {
    std::string bindAddress = "127.0.0.1";
    int port = 0;  // 0 picks a free port
    ServerLimits limits;
    // PEM texts; HTTPS when both are set.
    std::string certPem;
    std::string keyPem;
    // One line per request (time, client address, method, escaped path, status); never the
    // query string. To stderr, or to `logFile`, rotated at `logFileBytes`.
    bool logRequests = true;
    std::string logFile;
    std::size_t logFileBytes = 4 << 20;
};

class HttpDaemon {
  public:
    HttpDaemon(HttpApp& app, DaemonOptions options);
    ~HttpDaemon();
    HttpDaemon(const HttpDaemon&) = delete;
    HttpDaemon& operator=(const HttpDaemon&) = delete;

    // Binds (a port in use is an error, never shared) and serves from then on; answers the
    // port. Throws std::runtime_error naming the address when that fails.
    int start();
    // Ends every connection and joins every thread. Idempotent.
    void stop();
    bool isRunning() const { return daemon_ != nullptr; }
    // For tests and the log: how many connections `address` holds, and how many the front
    // closed so far. Call it between start() and stop().
    ConnectionCounts connectionCounts(const std::string& address) const;

    struct Exchange;  // one request in flight; defined in the source

  private:
    friend struct Dispatch;
    // The request on `connection` has arrived whole; no deadline applies while it is answered.
    void answering(MHD_Connection* connection);
    HttpApp& app_;
    DaemonOptions options_;
    int listenSocket_ = -1;
    MHD_Daemon* daemon_ = nullptr;
    struct Pool;
    std::unique_ptr<Pool> pool_;
};

}  // namespace account_server
