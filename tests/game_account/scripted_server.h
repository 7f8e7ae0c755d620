#pragma once
// A tiny HTTP server in the test process for answers the real account server never gives
// ("0", an empty body, "-1" for an id, errors). Each path answers a fixed status and body; every
// request's raw target (path and query, as sent) is recorded.
#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace account_test {

struct ScriptedAnswer {
    int status = 200;
    std::string body;
};

class ScriptedServer {
  public:
    explicit ScriptedServer(std::map<std::string, ScriptedAnswer> answers);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> targets() const;
    // The paths of the requests received, in order.
    std::vector<std::string> paths() const;

  private:
    std::map<std::string, ScriptedAnswer> answers_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::vector<std::string> paths_;
};

}  // namespace account_test
