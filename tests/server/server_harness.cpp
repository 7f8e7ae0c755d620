/*
 * Runs a whole account server inside the test process and gives tests two ways to talk to it. A
 * ServerHarness sets up a database, the store, the account service and the HTTP server, each
 * resting on the one before, then runs the server on a thread of its own and sends requests
 * through a keep-alive client. RawConnection uses a bare socket instead, so that a test can pick
 * its source address, send any bytes and see how the connection ends. Test and server share one
 * account service, whose clock a test can hold still.
 */
#include "tests/server/server_harness.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "server/open_database.h"
#include "server/password_hash.h"

namespace account_server::testing {
namespace {

// Port 0 asks the system for a free port, so several servers can run side by side; bind() later
// tells which one it was.
ServerOptions quietLoopback(const ServerLimits& limits) {
    ServerOptions options;
    options.port = 0;
    options.logRequests = false;
    options.limits = limits;
    return options;
}

// Encodes the values but not the keys, so keys must be plain words. A field id with the value
// "a&b" becomes id=a%26b. Both query() and postForm() build on it.
std::string formBody(std::initializer_list<std::pair<std::string, std::string>> fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += key + "=" + httplib::detail::encode_query_param(value);
    }
    return body;
}

// A request that got no answer becomes a default Reply, so the caller's own checks fail instead of
// an empty result being read.
Reply toReply(const httplib::Result& result) {
    if (!result) return {};
    return {result->status, result->body};
}

// The client library (prebuilt, outside the thread sanitizer's sight) builds its response-line
// pattern on the first answer it reads, under a guard the sanitizer cannot see: a test whose
// first requests come from several threads at once is then reported for a race inside the
// library. One answer read on the test's own thread before any other starts builds it. The
// answer comes from a listener of its own, so the server under test counts no extra
// connection.
void readOneAnswerWithTheClientLibrary() {
    // Once per process is enough, however many harnesses are built. If the lambda throws,
    // call_once leaves the flag unset and the next harness tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port in the address is zero, so the system picks one and getsockname reads it back
        // for the client below.
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener, 1) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            close(listener);
            throw std::runtime_error("cannot listen on a loopback port");
        }
        // The socket is already listening, so the client can connect even before this thread
        // reaches accept.
        std::thread answer([listener] {
            const int client = accept(listener, nullptr, nullptr);
            if (client < 0) return;
            std::string head;
            char buffer[512];
            // Reads the whole request head before answering. Closing a socket with unread input
            // can reset the connection and lose the answer on its way.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                head.append(buffer, static_cast<std::size_t>(got));
            }
            const std::string_view reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(client);
        });
        httplib::Client("127.0.0.1", ntohs(address.sin_port)).Get("/");
        // The thread has to end before the listener it uses is closed.
        answer.join();
        close(listener);
    });
}

// The size of the whole answer, head and body, once its head has arrived and gives the
// body's length.
std::optional<std::size_t> answerSize(const std::string& received) {
    const std::size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string::npos) return std::nullopt;
    // The extra two bytes keep the line end after the last header, so each header line is closed
    // by one.
    std::string head = received.substr(0, headEnd + 2);
    std::ranges::transform(head, head.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Starting the pattern with a line end ties it to the beginning of a header, so a longer name
    // that ends in the same words doesn't match. Header names ignore case, hence the lower-casing
    // above.
    const std::string_view field = "\r\ncontent-length:";
    const std::size_t at = head.find(field);
    if (at == std::string::npos) return std::nullopt;
    // The 4 is the blank line after the head. With the head ending at 34 and a length of 3, the
    // whole answer is 34 + 4 + 3 = 41 bytes. stoul skips the space before the number and stops at
    // the line end.
    return headEnd + 4 + std::stoul(head.substr(at + field.size()));
}

}  // namespace

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-server-XXXXXX").string();
    // mkdtemp makes the directory and writes its real name over the X's, so it needs a string it
    // can change.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Passing an error code keeps remove_all from throwing for file system errors, since an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string query(std::initializer_list<std::pair<std::string, std::string>> values) {
    return "?" + formBody(values);
}

RawConnection::RawConnection(int port, const char* source)
    : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source, &from.sin_addr);
    // Binding before connecting sets the address the server sees. It has to be one of this
    // machine's own; Linux accepts the whole 127.x.x.x range.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
        // The destructor doesn't run when a constructor throws, so the socket is closed by hand
        // here and below.
        close(fd_);
        throw std::runtime_error(std::string("cannot bind to ") + source);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd_);
        throw std::runtime_error("connect failed");
    }
}

RawConnection::~RawConnection() {
    close(fd_);
}

// Closes one direction only: the server sees the end of the input but can still send its answer.
void RawConnection::shutdownSending() {
    ::shutdown(fd_, SHUT_WR);
}

void RawConnection::reset() {
    // Lingering switched on with a time of zero makes close drop the connection with a reset
    // instead of the usual orderly end.
    const linger abort{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close(fd_);
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);  // the destructor closes something
}

bool RawConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
        // connection closed by the server into an error here, where SIGPIPE would kill the test
        // process.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Returns what has arrived when the answer is complete, the connection ends or the time is up, so
// the text may be cut short or empty.
std::string RawConnection::receive(double seconds) {
    std::string received;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        // An answer is complete once its body has arrived; the connection may stay open.
        const auto size = answerSize(received);
        if (size && received.size() >= *size) break;
        pollfd ready{fd_, POLLIN, 0};
        // Waits in slices of 20 ms so that the deadline is checked again even if nothing arrives.
        if (poll(&ready, 1, 20) <= 0) {
            // Without a length, a pause after the head ends it.
            if (!size && received.find("\r\n\r\n") != std::string::npos) break;
            continue;
        }
        char buffer[4096];
        const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    return received;
}

// Sees a close only if no input is left, because a waiting byte is taken and counts as still open.
// Read the answer first. A timeout gives false; an orderly end and a reset both give true.
bool RawConnection::closedByServer(double seconds) {
    pollfd ready{fd_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
    char byte = 0;
    return recv(fd_, &byte, 1, 0) <= 0;
}

// The result becomes part of a test name, where GoogleTest allows only letters, digits and
// underscores.
std::string backendName(Backend backend) {
    return backend == Backend::Postgres ? "Postgres" : "Sqlite";
}

TestDatabase::TestDatabase(Backend backend) {
    if (backend == Backend::Postgres) {
        cluster_ = std::make_unique<harness::PostgresCluster>();
        location_ = cluster_->uri();
    } else {
        location_ = (dir_.path() / "accounts.sqlite").string();
    }
}

ServerHarness::ServerHarness(std::int64_t startBalance, ServerLimits limits)
    : ServerHarness(Backend::Sqlite, startBalance, limits) {}

// The comma runs initCrypto before the database is made. bind() comes before the thread starts, so
// the port is known by the time the client is built.
ServerHarness::ServerHarness(Backend backend, std::int64_t startBalance, ServerLimits limits)
    : database_((initCrypto(), std::make_unique<TestDatabase>(backend))),
      location_(database_->location()),
      store_(openDatabase({location_, limits.networkThreads + limits.costlyThreads})),
      accounts_(store_, startBalance, [this] { return accountsClock(); }),
      server_(accounts_, quietLoopback(limits)),
      port_(server_.bind()),
      thread_([this] { server_.run(); }),
      client_("127.0.0.1", port_) {
    whenRunning();
}

// Works on a database the caller owns and creates no TestDatabase, so the data can outlive this
// harness and be opened by another.
ServerHarness::ServerHarness(const std::string& databaseLocation, std::int64_t startBalance)
    : location_((initCrypto(), databaseLocation)),
      store_(openDatabase({location_, 6})),
      accounts_(store_, startBalance, [this] { return accountsClock(); }),
      server_(accounts_, quietLoopback({})),
      port_(server_.bind()),
      thread_([this] { server_.run(); }),
      client_("127.0.0.1", port_) {
    whenRunning();
}

std::int64_t ServerHarness::accountsClock() const {
    // Zero means the clock runs. The value is read once, so the test and the return can't see two
    // different ones.
    const std::int64_t stopped = stoppedAt_;
    return stopped ? stopped : AccountService::systemClock();
}

bool ServerHarness::waitUntilHolding(const std::string& address, std::size_t count,
                                     double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The server takes in connections on its own threads, some time after the client's connect
    // returned, so the count has to be polled. More than the wanted number is fine too.
    while (connections(address).openFromAddress < count) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ServerHarness::whenRunning() {
    while (!server_.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client_.set_keep_alive(true);
    // This must happen before the constructor returns, as a test may start its own client threads
    // right after.
    readOneAnswerWithTheClientLibrary();
}

ServerHarness::~ServerHarness() {
    // The order matters: the client lets go of its kept-open connection, stop() makes run()
    // return, and join waits for that. Destroying a thread that was not joined would end the
    // program.
    client_.stop();
    server_.stop();
    thread_.join();
}

std::string ServerHarness::addAccount(const std::string& name, const std::string& password,
                                      std::int64_t money) {
    // Goes straight to the account service without an HTTP request, so a test can give the account
    // any money it likes. A failure is reported but doesn't stop the test, and the token can't be
    // relied on then.
    RegisterResult result = accounts_.registerAccount(name, password, money, {});
    EXPECT_EQ(result.status, RegisterStatus::Created) << name;
    return result.token;
}

Reply ServerHarness::get(const std::string& pathAndQuery) {
    return toReply(client_.Get(pathAndQuery.c_str()));
}

Reply ServerHarness::postForm(const std::string& pathAndQuery,
                              std::initializer_list<std::pair<std::string, std::string>> fields) {
    return toReply(
        client_.Post(pathAndQuery.c_str(), formBody(fields), "application/x-www-form-urlencoded"));
}

}  // namespace account_server::testing
