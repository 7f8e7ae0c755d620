#include "server/account_server.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "server/api_routes.h"
#include "server/portal_pages.h"
#include "server/query_values.h"

namespace account_server {
namespace {

// Bodies only carry portal forms; the game's requests have none.
constexpr std::size_t kMaxBodyBytes = 16 * 1024;

std::unique_ptr<httplib::Server> makeHttp(const ServerOptions& options) {
    if (options.certFile.empty() != options.keyFile.empty()) {
        throw std::runtime_error("HTTPS needs both --cert and --key");
    }
    if (options.certFile.empty()) return std::make_unique<httplib::Server>();
    auto server =
        std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    if (!server->is_valid()) {
        throw std::runtime_error("the certificate or the key could not be loaded");
    }
    return server;
}

void logRequest(const httplib::Request& request, const httplib::Response& response) {
    // request.path holds no query: user names, passwords, ids and records stay out of the log.
    std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(),
                 response.status);
}

}  // namespace

void applyConnectionSettings(httplib::Server& server) {
    // The game and the benchmarks reuse one connection for many requests.
    server.set_keep_alive_max_count(1000);
    server.set_payload_max_length(kMaxBodyBytes);
    server.set_tcp_nodelay(true);
}

AccountServer::AccountServer(AccountService& accounts, ServerOptions options)
    : options_(std::move(options)), http_(makeHttp(options_)) {
    applyConnectionSettings(*http_);
    if (options_.logRequests) http_->set_logger(logRequest);
    http_->set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "internal error: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "internal error\n");
            }
            answerText(response, 500, "internal error");
        });
    installApiRoutes(*http_, accounts);
    installPortalPages(*http_, accounts);
}

int AccountServer::bind() {
    int port = options_.port;
    if (port == 0) {
        port = http_->bind_to_any_port(options_.bindAddress);
        if (port < 0) port = 0;
    } else if (!http_->bind_to_port(options_.bindAddress, port)) {
        port = 0;
    }
    if (port == 0) {
        throw std::runtime_error("cannot listen on " + options_.bindAddress + ":" +
                                 std::to_string(options_.port));
    }
    options_.port = port;
    return port;
}

void AccountServer::run() {
    http_->listen_after_bind();
}

void AccountServer::stop() {
    http_->stop();
}

}  // namespace account_server
