/*
 * Answers HTTP requests with canned replies on a loopback port, from a background thread that
 * lives as long as the object. That thread appends to the two request lists while the test thread
 * takes copies of them, so both sides lock the mutex. The answer map needs no lock, since it is
 * only read once the server listens.
 */
#include "scripted_server.h"

#include <chrono>

namespace account_test {

ScriptedServer::ScriptedServer(std::map<std::string, ScriptedAnswer> answers)
    : answers_(std::move(answers)) {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(mutex_);
            targets_.push_back(request.target);
            paths_.push_back(request.path);
        }
        auto found = answers_.find(request.path);
        if (found == answers_.end()) {
            response.status = 404;
            return;
        }
        response.status = found->second.status;
        response.set_content(found->second.body, "text/plain");
    });
    // One request per connection: a kept-alive connection would hold stop() for seconds.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptedServer::~ScriptedServer() {
    // stop() makes the listening call return, which join() waits for.
    server_.stop();
    thread_.join();
}

std::vector<std::string> ScriptedServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

std::vector<std::string> ScriptedServer::paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

}  // namespace account_test
