/*
 * Serves HTTP or HTTPS through libmicrohttpd, whose callbacks fill one Exchange per request and
 * free it when the request ends. Cheap requests are answered on the network thread. For a costly
 * one the connection is suspended, a pool task stores the answer in the Exchange and resumes the
 * connection, and the next callback sends that answer. Alongside, the connection tracker is told
 * when a connection opens, has a whole request, finishes one and closes. Starting goes socket,
 * pool, library daemon; stopping ends the pool's tasks before the daemon and frees the pool last.
 */
#include "server/http_daemon.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/connection_tracker.h"
#include "server/query_parser.h"
#include "server/request_log.h"
#include "server/task_pool.h"

namespace account_server {

// Made by startExchange, kept in the library's per-request context pointer and deleted by
// endExchange. It has no lock: a pool task writes to it only while the connection is suspended,
// and handOver leaves it alone once a task is submitted.
struct HttpDaemon::Exchange {
    std::string rawTarget;
    bool headersSeen = false;
    std::string body;
    bool bodyTooLarge = false;
    // Set by the costly pool before the connection is resumed.
    std::optional<HttpResponse> answer;
    std::string method;
    std::string client;  // the address, for the log
    // The costly pool is asked on the second final call, not the first: see handOver.
    bool handOverDue = false;
};

namespace {

TrackerLimits trackerLimits(const ServerLimits& limits) {
    TrackerLimits tracker;
    tracker.maxConnections = limits.maxConnections;
    // Keeps a sixteenth of the places free for newcomers: 1024 - 64 = 960. Below 16 connections
    // the division gives 0 and the two bounds coincide.
    tracker.roomyConnections = limits.maxConnections - limits.maxConnections / 16;
    tracker.maxConnectionsPerAddress = limits.maxConnectionsPerAddress;
    tracker.requestDeadline = std::chrono::seconds(limits.requestDeadlineSeconds);
    return tracker;
}

}  // namespace

// What the library's callbacks use while the daemon serves. It must exist before MHD_start_daemon,
// which is given a pointer to connections, and must outlive MHD_stop_daemon.
struct HttpDaemon::Pool {
    Pool(const ServerLimits& limits, const DaemonOptions& options)
        : tasks(limits.costlyThreads, limits.costlyQueue),
          connections(trackerLimits(limits)),
          log(options.logFile, options.logFileBytes) {}
    TaskPool tasks;
    ConnectionTracker connections;
    RequestLog log;
};

namespace {

using Clock = std::chrono::steady_clock;
using Exchange = HttpDaemon::Exchange;

HttpResponse textAnswer(int status, std::string text) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(text);
    return response;
}

// Decodes before escaping, so characters the client percent-encoded also pass through escapeForLog
// in their decoded form. A path that does not decode is logged as it was sent, escaped too.
std::string pathForLog(const Exchange& exchange) {
    const std::string_view target = exchange.rawTarget;
    // The raw path, never the query: it carries names, passwords, ids and records.
    const std::string_view path = target.substr(0, target.find('?'));
    auto decoded = percentDecode(path, false);
    return escapeForLog(decoded ? *decoded : std::string(path));
}

MHD_Result queue(MHD_Connection* connection, const Exchange& exchange, const HttpResponse& answer,
                 RequestLog* log) {
    // The library copies the body, because the answer is often a temporary or belongs to an
    // Exchange that is deleted when the request ends.
    MHD_Response* response = MHD_create_response_from_buffer(
        answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.c_str());
    // The answer's own delay wins; without one a 503 asks for 1 second, and 0 means no header is
    // sent.
    const int retryAfter = answer.retryAfterSeconds ? answer.retryAfterSeconds
                           : answer.status == 503   ? 1
                                                    : 0;
    if (retryAfter) {
        MHD_add_response_header(response, "Retry-After", std::to_string(retryAfter).c_str());
    }
    const MHD_Result result =
        MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    // Drops only this function's reference; a queued response is kept by the library until it has
    // been sent.
    MHD_destroy_response(response);
    if (log)
        log->write(exchange.client, escapeForLog(exchange.method), pathForLog(exchange),
                   answer.status);
    return result;
}

struct HeaderTally {
    std::size_t count = 0;
    std::size_t bytes = 0;
    bool bareCr = false;
    std::vector<std::string> lengths;  // every Content-Length value
};

// Called by the library once per header line; returning MHD_YES keeps the iteration going. A
// header "Host: a" counts 4 + 1 + 4 = 9 bytes.
MHD_Result tallyHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto* tally = static_cast<HeaderTally*>(cls);
    ++tally->count;
    tally->bytes += std::strlen(key) + (value ? std::strlen(value) : 0) + 4;  // ": " and CRLF
    // The library ends lines at CRLF or LF only; a CR left inside a line is read as a line end
    // by some other servers and proxies, so two readers could see two different requests.
    tally->bareCr = tally->bareCr || std::strchr(key, '\r') || (value && std::strchr(value, '\r'));
    // Every value is kept because a lookup by name hands back just one, which would hide a second,
    // different length.
    if (strcasecmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0)
        tally->lengths.emplace_back(value ? value : "");
    return MHD_YES;
}

// The first look at a request, once its headers are in: answers what it must refuse at once.
std::optional<HttpResponse> refuseEarly(MHD_Connection* connection, const Exchange& exchange,
                                        const ServerLimits& limits) {
    if (exchange.rawTarget.size() > limits.maxRequestLineBytes) {
        return textAnswer(414, "request line too long");
    }
    HeaderTally tally;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, tallyHeader, &tally);
    if (tally.count > limits.maxHeaderCount || tally.bytes > limits.maxHeaderBytes) {
        return textAnswer(431, "request headers too large");
    }
    if (tally.bareCr || exchange.rawTarget.find('\r') != std::string::npos) {
        return textAnswer(400, "bare CR in the request head");
    }
    // Which of two different lengths holds is where request smuggling starts: neither.
    for (const std::string& length : tally.lengths) {
        // The values are compared as text, so "5" and "05" already count as a conflict.
        if (length != tally.lengths.front()) return textAnswer(400, "conflicting Content-Length");
    }
    const char* length =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    // A number too large for the type becomes the largest value and is refused as well. A chunked
    // body has no length to check here; onRequest counts its bytes as they arrive.
    if (length && std::strtoull(length, nullptr, 10) > limits.maxBodyBytes) {
        return textAnswer(413, "body too large");
    }
    return std::nullopt;
}

bool isFormBody(MHD_Connection* connection) {
    const char* type =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE);
    // Compares only the 33 characters of the type's name, so a parameter such as a charset may
    // follow it.
    return type && std::strncmp(type, "application/x-www-form-urlencoded", 33) == 0;
}

// The address without its port, so that all connections of one client share the same text: the
// tracker, the log and the task group use it. Empty when the library gives no address or it is
// neither IPv4 nor IPv6.
std::string clientAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return {};
    char text[INET6_ADDRSTRLEN] = {};
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    } else if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    }
    return text;
}

// Nothing when the target or a form body does not decode.
std::optional<HttpRequest> buildRequest(MHD_Connection* connection, const Exchange& exchange) {
    auto target = parseTarget(exchange.rawTarget);
    if (!target) return std::nullopt;
    HttpRequest request;
    request.method = exchange.method;
    request.path = std::move(target->path);
    request.params = std::move(target->query);
    request.clientAddress = clientAddress(connection);
    // Form fields go into the same params the query has filled. A body of another type is left
    // unread and does not make the request malformed.
    if (!exchange.body.empty() && isFormBody(connection) &&
        !parseParams(exchange.body, request.params)) {
        return std::nullopt;
    }
    return request;
}

// True once the connection is broken (reset by the client, or failed): nobody waits for the
// answer any more. A client that only shut its sending side after the request still reads
// the answer, and a clean close looks the same from here, so neither counts as gone.
bool clientGone(int fd) {
    // With no socket to ask, the client counts as present, so the request is still carried out.
    if (fd < 0) return false;
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error != 0) return true;
    char byte = 0;
    // MSG_PEEK leaves any byte in place for the library, and MSG_DONTWAIT keeps the thread from
    // blocking. A result of 0 is the clean close that does not count as gone; neither does an
    // error that merely says there is nothing to read yet.
    return recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno != EAGAIN &&
           errno != EWOULDBLOCK && errno != EINTR;
}

int connectionSocket(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    return info ? info->connect_fd : -1;
}

// Hardly anyone will read this, but queueing it ends the request in the usual way and leaves a 503
// in the log.
HttpResponse goneAnswer() {
    return textAnswer(503, "client gone; not applied");
}

// Reads back the handle that trackConnection stored in the connection's socket context; null when
// there is none.
ConnectionTracker::Entry* trackedEntry(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<ConnectionTracker::Entry*>(info->socket_context) : nullptr;
}

// The library calls this with the undecoded target, query included, before onRequest sees the
// request. The returned pointer becomes that request's *context.
void* startExchange(void*, const char* uri, MHD_Connection*) {
    auto* exchange = new Exchange;
    exchange->rawTarget = uri ? uri : "";
    return exchange;
}

// Runs for requests that broke off as well as for answered ones, so an Exchange does not outlive
// its request. Telling the tracker here starts the wait for the connection's next request.
void endExchange(void* cls, MHD_Connection* connection, void** context,
                 MHD_RequestTerminationCode) {
    auto* connections = static_cast<ConnectionTracker*>(cls);
    if (auto* entry = trackedEntry(connection)) connections->answered(entry);
    delete static_cast<Exchange*>(*context);
    *context = nullptr;
}

int openListenSocket(const std::string& address, int port) {
    const std::string where = address + ":" + std::to_string(port);
    addrinfo hints{};
    // Only numeric addresses and ports are accepted, so no name lookup can delay the start or
    // choose a different address.
    hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        throw std::runtime_error("cannot listen on " + where + ": not an IP address");
    }
    const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        freeaddrinfo(found);
        throw std::runtime_error("cannot listen on " + where + ": " + std::strerror(errno));
    }
    // SO_REUSEADDR only lets a restart take over a port whose old connections linger; without
    // SO_REUSEPORT a second server on a port in use fails here instead of sharing it.
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const int bound = bind(fd, found->ai_addr, found->ai_addrlen);
    // Saved at once, because freeaddrinfo may change errno before the message is built.
    const int error = errno;
    freeaddrinfo(found);
    if (bound != 0 || listen(fd, 1024) != 0) {
        // When bind failed, listen was never called and the saved value applies; otherwise errno
        // is still the one from listen. It is read before close, which could overwrite it.
        const int cause = bound != 0 ? error : errno;
        close(fd);
        throw std::runtime_error("cannot listen on " + where + ": " +
                                 (cause == EADDRINUSE ? std::string("the port is in use")
                                                      : std::string(std::strerror(cause))));
    }
    return fd;
}

// Asks the socket itself, since with port 0 the system has chosen the number. Answers 0 when the
// socket cannot be asked.
int boundPort(int fd) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    }
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

}  // namespace

// Called when a connection starts and again when it ends. The tracker's handle stays in the socket
// context in between, across all requests on the connection, and is cleared at the end so that it
// is not used after closed().
void trackConnection(void* cls, MHD_Connection* connection, void** socketContext,
                     MHD_ConnectionNotificationCode event) {
    auto* connections = static_cast<ConnectionTracker*>(cls);
    if (event == MHD_CONNECTION_NOTIFY_STARTED) {
        *socketContext =
            connections->opened(connectionSocket(connection), clientAddress(connection));
    } else if (*socketContext) {
        connections->closed(static_cast<ConnectionTracker::Entry*>(*socketContext));
        *socketContext = nullptr;
    }
}

struct Dispatch {
    // The library calls this several times per request: once with the headers, once for each piece
    // of body, then with an upload size of 0. A costly request goes through the final stage three
    // times: the first sets handOverDue, the second hands it over, and the third, after the
    // resume, sends the stored answer.
    static MHD_Result onRequest(void* cls, MHD_Connection* connection, const char*,
                                const char* method, const char*, const char* uploadData,
                                std::size_t* uploadSize, void** context) {
        auto& daemon = *static_cast<HttpDaemon*>(cls);
        const ServerLimits& limits = daemon.options_.limits;
        RequestLog* log = daemon.options_.logRequests ? &daemon.pool_->log : nullptr;
        auto* exchange = static_cast<Exchange*>(*context);
        if (!exchange) return MHD_NO;  // the log callback always makes one first
        if (!exchange->headersSeen) {
            exchange->headersSeen = true;
            exchange->method = method ? method : "";
            exchange->client = clientAddress(connection);
            // Refusing on the first call means the body is never collected.
            if (auto refusal = refuseEarly(connection, *exchange, limits)) {
                daemon.answering(connection);
                return queue(connection, *exchange, *refusal, log);
            }
            return MHD_YES;
        }
        if (*uploadSize != 0) {
            // Bytes over the bound are dropped but still reported as consumed, because the library
            // takes no answer in the middle of an upload; the 413 waits for the final call. With a
            // bound of 16384 and 16000 bytes held, a piece of 500 sets the flag, and memory stays
            // within the bound.
            if (exchange->body.size() + *uploadSize > limits.maxBodyBytes) {
                exchange->bodyTooLarge = true;
            } else {
                exchange->body.append(uploadData, *uploadSize);
            }
            *uploadSize = 0;
            return MHD_YES;
        }
        // Comes before any work of the final stage, so the request deadline cannot close a
        // connection that is being answered. Costly requests pass here more than once.
        daemon.answering(connection);
        // This must come before classifying: a resumed request would otherwise be taken as new and
        // queued again.
        if (exchange->answer) return queue(connection, *exchange, *exchange->answer, log);
        if (exchange->bodyTooLarge) {
            return queue(connection, *exchange, textAnswer(413, "body too large"), log);
        }
        auto request = buildRequest(connection, *exchange);
        if (!request) {
            return queue(connection, *exchange, textAnswer(400, "malformed request"), log);
        }
        const RequestKind kind = daemon.app_.classify(*request);
        const int fd = connectionSocket(connection);
        if (kind.costly) {
            // Returning without an answer first makes the library stop reading this
            // connection until it has one. Set aside while it still read, it would read again
            // on resuming, and a client that shut its sending side after the request (it waits
            // for the answer) would be taken for gone and its answer dropped.
            if (!exchange->handOverDue) {
                exchange->handOverDue = true;
                return MHD_YES;
            }
            // Asked before the connection is suspended, so a refusal takes no place in the queue.
            if (auto refusal = daemon.app_.answerAtOnce(*request)) {
                return queue(connection, *exchange, *refusal, log);
            }
            return handOver(daemon, connection, exchange, std::move(*request), kind, fd);
        }
        // Checked just before the change is applied. Requests that change nothing skip the system
        // calls and are simply answered.
        if (kind.changesState && clientGone(fd)) {
            return queue(connection, *exchange, goneAnswer(), log);
        }
        return queue(connection, *exchange, daemon.app_.handle(*request), log);
    }

    // Suspends the connection while the costly pool answers; refuses at once when it is full.
    static MHD_Result handOver(HttpDaemon& daemon, MHD_Connection* connection, Exchange* exchange,
                               HttpRequest request, RequestKind kind, int fd) {
        const auto queuedAt = Clock::now();
        const auto deadline = daemon.options_.limits.queueDeadline;
        // Shared with the task, which runs after this function has returned.
        auto shared = std::make_shared<HttpRequest>(std::move(request));
        HttpApp& app = daemon.app_;
        // Must come before submit: a worker could finish at once, and its resume would then
        // precede the suspension and leave the connection waiting for good.
        MHD_suspend_connection(connection);
        TaskPool::Task task;
        task.group = shared->clientAddress;
        task.run = [&app, connection, exchange, shared, queuedAt, deadline, kind, fd] {
            // Measured when a worker picks the task up, not while it runs. With the default of
            // 3000 ms, a task that waited 3001 ms is answered 503 without reaching the app.
            if (Clock::now() - queuedAt > deadline) {
                exchange->answer = textAnswer(503, "server busy; try again");
            } else if (kind.changesState && clientGone(fd)) {
                // Asked here rather than before queueing, since the client may have left during
                // the wait.
                exchange->answer = goneAnswer();
            } else {
                exchange->answer = app.handle(*shared);
            }
            MHD_resume_connection(connection);  // the exchange may be gone after this
        };
        // The way out for a task that is not run. It must set an answer and resume just as run
        // does, because a connection left suspended would stand in the way of stopping the daemon.
        task.cancel = [connection, exchange] {
            exchange->answer = textAnswer(503, "server stopping");
            MHD_resume_connection(connection);
        };
        // After a successful submit the exchange belongs to the task and may already be deleted,
        // so only the refused branch may touch it.
        if (!daemon.pool_->tasks.submit(std::move(task))) {
            // Answered like a worker would: the resumed connection comes back with it.
            exchange->answer = textAnswer(503, "server busy; try again");
            MHD_resume_connection(connection);
        }
        return MHD_YES;
    }
};

ConnectionCounts HttpDaemon::connectionCounts(const std::string& address) const {
    if (!pool_) return {};
    const ConnectionTracker& connections = pool_->connections;
    // The three figures are asked for one after another, so under load they may stem from slightly
    // different moments.
    return {connections.openFrom(address), connections.closedForTime(),
            connections.closedForRoom()};
}

void HttpDaemon::answering(MHD_Connection* connection) {
    if (auto* entry = trackedEntry(connection)) pool_->connections.requestComplete(entry);
}

HttpDaemon::HttpDaemon(HttpApp& app, DaemonOptions options)
    : app_(app), options_(std::move(options)) {
    // Both empty means plain HTTP. Just one of them is refused here, before any socket or thread
    // exists.
    if (options_.certPem.empty() != options_.keyPem.empty()) {
        throw std::runtime_error("HTTPS needs both a certificate and a key");
    }
}

// Ends the callbacks and tasks that still point to this object and the app, so the app must
// outlive the daemon.
HttpDaemon::~HttpDaemon() {
    stop();
}

int HttpDaemon::start() {
    // A second call while serving changes nothing and answers the same port.
    if (daemon_) return boundPort(listenSocket_);
    const ServerLimits& limits = options_.limits;
    // Comes before the pool, so a port in use throws before any worker thread has been started.
    listenSocket_ = openListenSocket(options_.bindAddress, options_.port);
    pool_ = std::make_unique<Pool>(limits, options_);
    // handOver depends on the suspend and resume flag; the library does not allow those calls
    // without it.
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
    const bool tls = !options_.certPem.empty();
    if (tls) flags |= MHD_USE_TLS;
    // The read buffer must hold the whole request line and every header at once.
    const std::size_t memory = limits.maxRequestLineBytes + limits.maxHeaderBytes + 16 * 1024;
    // Without TLS the first entry is already the end mark, so the certificate entry is never read.
    // The pointers lead into options_, which lives as long as this object.
    MHD_OptionItem tlsOptions[] = {
        {tls ? MHD_OPTION_HTTPS_MEM_KEY : MHD_OPTION_END, 0,
         const_cast<char*>(options_.keyPem.c_str())},
        {MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(options_.certPem.c_str())},
        {MHD_OPTION_END, 0, nullptr},
    };
    // The options are variadic, so each value must have exactly the type the library reads:
    // unsigned for counts and timeouts, size_t for memory sizes. The pointer after each callback
    // must match the cast inside it: the tracker for endExchange and trackConnection, this object
    // for onRequest.
    daemon_ =
        MHD_start_daemon(flags, 0, nullptr, nullptr, &Dispatch::onRequest, this,  //
                         MHD_OPTION_LISTEN_SOCKET, listenSocket_,                 //
                         MHD_OPTION_THREAD_POOL_SIZE, std::max(1u, limits.networkThreads),
                         MHD_OPTION_CONNECTION_LIMIT, limits.maxConnections,                   //
                         MHD_OPTION_CONNECTION_TIMEOUT, limits.ioTimeoutSeconds,               //
                         MHD_OPTION_CONNECTION_MEMORY_LIMIT, memory,                           //
                         MHD_OPTION_CONNECTION_MEMORY_INCREMENT, std::size_t{16 * 1024},       //
                         MHD_OPTION_URI_LOG_CALLBACK, &startExchange, nullptr,                 //
                         MHD_OPTION_NOTIFY_COMPLETED, &endExchange, &pool_->connections,       //
                         MHD_OPTION_NOTIFY_CONNECTION, &trackConnection, &pool_->connections,  //
                         MHD_OPTION_ARRAY, tlsOptions,                                         //
                         MHD_OPTION_END);
    if (!daemon_) {
        // Puts the members back as they were before the call, so isRunning() stays false and a
        // later start() begins afresh.
        pool_.reset();
        close(listenSocket_);
        listenSocket_ = -1;
        throw std::runtime_error(tls ? "cannot serve HTTPS: the certificate or the key is not valid"
                                     : "cannot start the HTTP server");
    }
    return boundPort(listenSocket_);
}

void HttpDaemon::stop() {
    if (!daemon_) return;
    // Suspended connections must be resumed before the daemon may stop.
    pool_->tasks.stop();
    // While it ends the remaining connections, the library still calls endExchange and
    // trackConnection, which use the tracker inside pool_; that is why pool_ is reset only
    // afterwards.
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    pool_.reset();
    if (listenSocket_ >= 0) close(listenSocket_);
    listenSocket_ = -1;
}

}  // namespace account_server
