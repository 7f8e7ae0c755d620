#include "harness/server_process.h"

#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>

#include "harness/child_process.h"

namespace harness {
namespace {

pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& out,
            const std::filesystem::path& err) {
    return spawnProcess(VELMORA_SERVER_BINARY, args, out, err);
}

}  // namespace

ServerProcess::ServerProcess() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-account-XXXXXX");
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    database_ = (dir_ / "accounts.sqlite").string();
    if (const char* kind = std::getenv("VELMORA_TEST_DATABASE");
        kind && kind == std::string("postgres")) {
        try {
            cluster_ = std::make_unique<PostgresCluster>();
            database_ = cluster_->uri();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "no PostgreSQL for the account server: %s\n", e.what());
            return;
        }
    }
    pid_ = spawn({"--port", "0", "--db", database_}, dir_ / "out", dir_ / "err");
    if (pid_ < 0) return;
    const std::string prefix = "listening on 127.0.0.1:";
    for (int i = 0; i < 3000; ++i) {
        const std::string line = readFile(dir_ / "out");
        if (line.find('\n') != std::string::npos && line.starts_with(prefix)) {
            port_ = std::atoi(line.c_str() + prefix.size());
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitExit(pid_);
    }
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

std::string ServerProcess::addUser(const std::string& name, const std::string& pass,
                                   std::int64_t money) {
    pid_t pid =
        spawn({"user", "add", name, pass, "--money", std::to_string(money), "--db", database_},
              dir_ / "user-out", dir_ / "user-err");
    if (pid < 0 || waitExit(pid) != 0) return {};
    std::string id = readFile(dir_ / "user-out");
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    return id;
}

std::string ServerProcess::get(const std::string& pathAndQuery) const {
    httplib::Client client("127.0.0.1", port_);
    auto answer = client.Get(pathAndQuery);
    return answer ? answer->body : "<failed>";
}

}  // namespace harness
