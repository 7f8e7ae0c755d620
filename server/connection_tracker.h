#pragma once
// Which connections are waiting for a request to arrive, since when, and from where: the
// front closes those that take longer than the deadline for a whole request, and makes room
// for new connections by closing the one that has waited longest, so clients that trickle
// their requests cannot lock out a client that sends its own at once.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <thread>

namespace account_server {

struct TrackerLimits {
    std::size_t maxConnections = 1024;
    // Above this many open connections a new one makes room first.
    std::size_t roomyConnections = 960;
    std::size_t maxConnectionsPerAddress = 128;
    std::chrono::milliseconds requestDeadline{10000};
};

class ConnectionTracker {
  public:
    using Clock = std::chrono::steady_clock;
    struct Entry;

    explicit ConnectionTracker(TrackerLimits limits);
    ~ConnectionTracker();
    ConnectionTracker(const ConnectionTracker&) = delete;
    ConnectionTracker& operator=(const ConnectionTracker&) = delete;

    // A connection was accepted; it waits for its first request. Closes the connection that
    // has waited longest from the same address when that address is at its bound, or from
    // any address when the server is near its total bound; when none waits there, the new
    // one is closed instead. Answers the handle the other calls take.
    Entry* opened(int fd, std::string address);
    // Its request is complete: it is being answered, which no deadline cuts short.
    void requestComplete(Entry* entry);
    // Its answer went out: it waits for the next request.
    void answered(Entry* entry);
    // Called before the socket is closed.
    void closed(Entry* entry);

    // How many connections were closed for taking too long or to make room (for tests and the
    // log).
    std::size_t closedForTime() const;
    std::size_t closedForRoom() const;
    // How many connections from `address` are open and not being closed.
    std::size_t openFrom(const std::string& address) const;

  private:
    void watch();
    // With the mutex held: the longest waiting connection, from `address` or from anywhere.
    Entry* longestWaiting(const std::string* address);
    void closeConnection(Entry* entry);

    TrackerLimits limits_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::list<Entry> entries_;
    std::size_t closedForTime_ = 0;
    std::size_t closedForRoom_ = 0;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace account_server
