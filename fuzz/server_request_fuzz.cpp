// The server's request parsing and routing on any request target and form body, over an
// in-memory database with one account (id 0123456789abcdef0123456789abcdef). Costly requests
// (password hashing) are classified, not run. Every answer has a valid status.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "server/account_service.h"
#include "server/account_store.h"
#include "server/query_parser.h"
#include "server/routes.h"

namespace as = account_server;

namespace {

struct Server {
    as::AccountStore store{":memory:"};
    as::AccountService accounts{store, 500};
    as::AccountRoutes routes{accounts};
    Server() {
        as::NewAccount account;
        account.token = "0123456789abcdef0123456789abcdef";
        account.userName = "fuzz";
        account.passwordHash = "not a hash";
        account.money = 500;
        store.create(account);
    }
};

}  // namespace

// Input: one method byte (even GET, odd POST), then the target, then optionally '\n' and a
// form body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Server* server = new Server;
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t newline = input.find('\n');
    const std::string_view target = input.substr(0, newline);
    const std::string_view body =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    auto parsed = as::parseTarget(target);
    if (!parsed) return 0;
    as::HttpRequest request;
    request.method = data[0] % 2 ? "POST" : "GET";
    request.path = parsed->path;
    request.params = parsed->query;
    if (!as::parseParams(body, request.params)) return 0;
    (void)as::escapeForLog(request.path);
    if (server->routes.classify(request).costly) return 0;
    const as::HttpResponse response = server->routes.handle(request);
    if (response.status < 200 || response.status > 599) std::abort();
    return 0;
}
