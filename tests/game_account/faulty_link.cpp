/*
 * Accepts HTTP requests on a loopback port and relays them to the server's port or spoils them as
 * scripted. One thread accepts and starts a thread per connection, which reads the request's
 * target, sorts it into a Call, takes the next fault for it, answers at most once and closes. The
 * test's thread and these share the stop flag, the fault queues and the list of calls under one
 * mutex.
 */
#include "faulty_link.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace account_test {
namespace {

bool hasKey(const std::string& target, const std::string& key) {
    const auto query = target.find('?');
    if (query == std::string::npos) return false;
    // `at` sits on the '?' or an '&', so a key matches only from its first letter: in
    // "/api/data?id=5&data=x" the key "data" is found after the '&', not in the path.
    for (std::size_t at = query; at != std::string::npos; at = target.find('&', at + 1)) {
        if (target.compare(at + 1, key.size() + 1, key + "=") == 0) return true;
    }
    return false;
}

Call classify(const std::string& target) {
    const std::string path = target.substr(0, target.find('?'));
    // Login and balance read share a path; only the id key tells them apart.
    if (path == "/api/user") return hasKey(target, "id") ? Call::BalanceRead : Call::Login;
    if (path == "/api/username") return Call::UserName;
    if (path == "/api/money") return Call::BalanceWrite;
    if (path == "/api/data") return hasKey(target, "data") ? Call::RecordWrite : Call::RecordRead;
    return Call::Other;
}

// The request line's target, once the whole head has arrived; empty when the client went.
std::string readTarget(int connection) {
    std::string head;
    char buffer[4096];
    // The blank line may arrive split over two reads, so the search covers all bytes so far and
    // not just the last chunk.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return {};
        head.append(buffer, static_cast<std::size_t>(n));
    }
    const auto start = head.find(' ');
    // Without a first space, `start + 1` wraps to 0 and this search finds nothing either; the
    // check below covers both.
    const auto end = head.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return {};
    // "GET /api/user?id=5 HTTP/1.1" has its spaces at 3 and 18, which gives the 14 characters
    // between them.
    return head.substr(start + 1, end - start - 1);
}

void sendAll(int connection, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a write to a client that has gone into an error return; SIGPIPE would
        // end the whole test process.
        const ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The length is passed apart from any body so that a cut answer can announce more than it sends.
std::string head(int status, std::size_t length) {
    return "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Type: text/plain\r\n" +
           "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

}  // namespace

FaultyLink::FaultyLink(int serverPort) : serverPort_(serverPort) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The address still has port 0 here, so the system picks a free one and getsockname reads it
    // back for url().
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 64) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return;
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] {
        for (;;) {
            pollfd ready{listener_, POLLIN, 0};
            // The 20 ms limit lets the loop look at stop_ even when no client connects.
            if (poll(&ready, 1, 20) < 0) return;
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
            }
            if (!(ready.revents & POLLIN)) continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, connection] { serve(connection); });
        }
    });
}

FaultyLink::~FaultyLink() {
    {
        // Set under the mutex so that a silent connection cannot test stop_, miss the notice and
        // then sleep for good.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    stopping_.notify_all();
    // The acceptor goes first because it appends to connections_; after this join the loop below
    // runs over a list that no longer grows.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    if (listener_ >= 0) close(listener_);
}

void FaultyLink::script(Call call, std::vector<Fault> faults) {
    std::lock_guard lock(mutex_);
    for (Fault& fault : faults) faults_[call].push_back(std::move(fault));
}

std::vector<Call> FaultyLink::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

// Recording the call and taking its fault happen under one lock, so faults are handed out in the
// order calls() reports.
Fault FaultyLink::next(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    std::deque<Fault>& queue = faults_[call];
    if (queue.empty()) return Fault::forward();
    Fault fault = std::move(queue.front());
    queue.pop_front();
    return fault;
}

void FaultyLink::serve(int connection) {
    const std::string target = readTarget(connection);
    if (!target.empty()) {
        const Fault fault = next(classify(target));
        // next() has released the mutex by now, so this step may take its time or call script()
        // and calls() itself.
        if (fault.meanwhile) fault.meanwhile();
        switch (fault.kind) {
            case Fault::Status:
                sendAll(connection, head(fault.status, fault.body.size()) + fault.body);
                break;
            case Fault::Drop:
                break;
            case Fault::Cut:
                // A body of 5 bytes is announced as 5 and sent as 2, so the client sees the
                // connection close too early.
                sendAll(connection, head(fault.status, fault.body.size()) +
                                        fault.body.substr(0, fault.body.size() / 2));
                break;
            case Fault::Silence: {
                std::unique_lock lock(mutex_);
                // Waiting releases the mutex, so other requests are still served meanwhile.
                stopping_.wait(lock, [this] { return stop_; });
                break;
            }
            case Fault::Forward: {
                httplib::Client server("127.0.0.1", serverPort_);
                // Only status and body are carried back. If the server gives no answer, the client
                // gets a bare close, as with Drop.
                if (auto answer = server.Get(target.c_str()))
                    sendAll(connection, head(answer->status, answer->body.size()) + answer->body);
                break;
            }
        }
    }
    close(connection);
}

}  // namespace account_test
