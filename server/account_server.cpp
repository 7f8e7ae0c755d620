#include "server/account_server.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace account_server {
namespace {

std::string readPem(const std::string& file, const char* what) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || text.str().empty()) {
        throw std::runtime_error(std::string("the ") + what + " " + file + " cannot be read");
    }
    return text.str();
}

DaemonOptions daemonOptions(const ServerOptions& options) {
    if (options.certFile.empty() != options.keyFile.empty()) {
        throw std::runtime_error("HTTPS needs both --cert and --key");
    }
    DaemonOptions daemon;
    daemon.bindAddress = options.bindAddress;
    daemon.port = options.port;
    daemon.limits = options.limits;
    daemon.logRequests = options.logRequests;
    daemon.logFile = options.logFile;
    if (!options.certFile.empty()) {
        daemon.certPem = readPem(options.certFile, "certificate");
        daemon.keyPem = readPem(options.keyFile, "key");
    }
    return daemon;
}

}  // namespace

AccountServer::AccountServer(AccountService& accounts, ServerOptions options)
    : options_(std::move(options)), routes_(accounts), http_(routes_, daemonOptions(options_)) {}

int AccountServer::bind() {
    options_.port = http_.start();
    return options_.port;
}

void AccountServer::run() {
    std::unique_lock lock(mutex_);
    stopped_.wait(lock, [this] { return stopRequested_; });
    lock.unlock();
    http_.stop();
}

void AccountServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    stopped_.notify_all();
}

}  // namespace account_server
