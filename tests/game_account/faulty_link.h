#pragma once
// A bad network between the game and the real account server: every request is passed on to the
// server unless a fault is scripted for its kind, in which case the next request of that kind
// gets the fault instead (an error status, a wrong body, an answer cut short, a dropped
// connection, no answer at all). What the server holds afterwards shows what the game wrote.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace account_test {

// The requests of the account protocol, told apart by path and query keys.
enum class Call { Login, UserName, BalanceRead, BalanceWrite, RecordRead, RecordWrite, Other };

struct Fault {
    enum Kind {
        Status,   // answers `status` with `body`
        Drop,     // closes the connection without a word
        Cut,      // announces `body` in full, sends half of it, closes
        Silence,  // holds the connection open until the link goes (the client times out)
        Forward,  // passes the request on: a step of a script that lets one request through
    };
    Kind kind = Status;
    int status = 200;
    std::string body;
    // Runs first, before anything is answered or passed on: what happens elsewhere (the portal)
    // while this request is on its way.
    std::function<void()> meanwhile;

    static Fault answer(int status, std::string body) {
        return {Status, status, std::move(body), {}};
    }
    static Fault cut(std::string body) { return {Cut, 200, std::move(body), {}}; }
    static Fault drop() { return {Drop, 0, {}, {}}; }
    static Fault silence() { return {Silence, 0, {}, {}}; }
    static Fault forward() { return {Forward, 0, {}, {}}; }
    static Fault forwardAfter(std::function<void()> step) {
        return {Forward, 0, {}, std::move(step)};
    }
};

class FaultyLink {
  public:
    explicit FaultyLink(int serverPort);
    ~FaultyLink();
    FaultyLink(const FaultyLink&) = delete;
    FaultyLink& operator=(const FaultyLink&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The next requests of this kind get these faults, one each, in order; later ones pass.
    void script(Call call, std::vector<Fault> faults);
    // The kinds of the requests received, in order.
    std::vector<Call> calls() const;

  private:
    void serve(int connection);
    Fault next(Call call);

    int serverPort_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stop_ = false;
    std::map<Call, std::deque<Fault>> faults_;
    std::vector<Call> calls_;
};

}  // namespace account_test
