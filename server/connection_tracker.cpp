/*
 * Keeps a list of connections and shuts the sockets of those that wait too long for a whole
 * request or have to make room. Callers report each stage of a connection; opened() enforces the
 * counts, while a watcher thread sweeps the list for passed deadlines, both under one mutex.
 * Closing has two steps: the socket is shut and the entry marked here, but the entry goes only
 * with closed().
 */
#include "server/connection_tracker.h"

#include <sys/socket.h>

#include <algorithm>

namespace account_server {

struct ConnectionTracker::Entry {
    int fd = -1;
    std::string address;
    bool waiting = true;  // for a request to arrive whole
    Clock::time_point waitingSince;
    bool closing = false;
    // The entry's own place in the list, so closed() erases it without a search. List nodes do not
    // move, which keeps the Entry pointers handed out good until then.
    std::list<Entry>::iterator self;
};

// The thread starts while the members are being built, so watcher_ has to be declared after
// everything watch() uses.
ConnectionTracker::ConnectionTracker(TrackerLimits limits)
    : limits_(limits), watcher_([this] { watch(); }) {}

ConnectionTracker::~ConnectionTracker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    watcher_.join();
}

ConnectionTracker::Entry* ConnectionTracker::opened(int fd, std::string address) {
    std::lock_guard lock(mutex_);
    Entry& entry = entries_.emplace_back();
    entry.fd = fd;
    entry.address = std::move(address);
    entry.waitingSince = Clock::now();
    entry.self = std::prev(entries_.end());
    const auto fromAddress = std::count_if(
        entries_.begin(), entries_.end(),
        [&](const Entry& other) { return !other.closing && other.address == entry.address; });
    const auto open = std::count_if(entries_.begin(), entries_.end(),
                                    [](const Entry& other) { return !other.closing; });
    // The new entry is in the list already and counts: with a limit of 2, the third connection
    // from an address makes one close.
    const bool addressFull =
        static_cast<std::size_t>(fromAddress) > limits_.maxConnectionsPerAddress;
    const bool serverFull = static_cast<std::size_t>(open) > limits_.roomyConnections;
    if (addressFull || serverFull) {
        // A full address gives up one of its own connections, even when the server is full too.
        Entry* victim = longestWaiting(addressFull ? &entry.address : nullptr);
        // A connection that has not waited yet is not slow; nor is one being answered.
        if (victim == &entry || !victim) victim = &entry;
        ++closedForRoom_;
        closeConnection(victim);
    }
    // The entry may be closing already; closed() is still due for it.
    return &entry;
}

void ConnectionTracker::requestComplete(Entry* entry) {
    std::lock_guard lock(mutex_);
    entry->waiting = false;
}

void ConnectionTracker::answered(Entry* entry) {
    std::lock_guard lock(mutex_);
    entry->waiting = true;
    // The same deadline now runs for the next request, idle time included.
    entry->waitingSince = Clock::now();
}

void ConnectionTracker::closed(Entry* entry) {
    std::lock_guard lock(mutex_);
    entries_.erase(entry->self);
}

std::size_t ConnectionTracker::closedForTime() const {
    std::lock_guard lock(mutex_);
    return closedForTime_;
}

std::size_t ConnectionTracker::closedForRoom() const {
    std::lock_guard lock(mutex_);
    return closedForRoom_;
}

std::size_t ConnectionTracker::openFrom(const std::string& address) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(),
        [&](const Entry& entry) { return !entry.closing && entry.address == address; }));
}

ConnectionTracker::Entry* ConnectionTracker::longestWaiting(const std::string* address) {
    Entry* found = nullptr;
    for (Entry& entry : entries_) {
        if (!entry.waiting || entry.closing) continue;
        if (address && entry.address != *address) continue;
        if (!found || entry.waitingSince < found->waitingSince) found = &entry;
    }
    return found;
}

// The library closes the connection once it sees the socket shut; the socket stays open (and
// its number taken) until closed() has run, so the number cannot belong to another by then.
void ConnectionTracker::closeConnection(Entry* entry) {
    entry->closing = true;
    shutdown(entry->fd, SHUT_RDWR);
}

void ConnectionTracker::watch() {
    std::unique_lock lock(mutex_);
    // A deadline of 10 s gives 1250 ms, cut to 250; one of 400 ms gives 50. The period sets how
    // long past its deadline a connection may go unnoticed.
    const auto period = std::clamp(limits_.requestDeadline / 8, std::chrono::milliseconds(10),
                                   std::chrono::milliseconds(250));
    while (!stopping_) {
        wake_.wait_for(lock, period);
        const auto late = Clock::now() - limits_.requestDeadline;
        for (Entry& entry : entries_) {
            if (entry.waiting && !entry.closing && entry.waitingSince < late) {
                ++closedForTime_;
                closeConnection(&entry);
            }
        }
    }
}

}  // namespace account_server
