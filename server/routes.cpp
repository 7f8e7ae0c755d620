/*
 * Maps request paths to handlers and turns their exceptions into HTTP answers. classify() and
 * answerAtOnce() judge a request without running its handler; handle() looks up the route, checks
 * the method and runs it. The report fields are shared between requests and guarded by their own
 * mutex, while the account service does the real work.
 */
#include "server/routes.h"

#include <cstdio>
#include <exception>

#include "server/api_routes.h"
#include "server/portal_pages.h"
#include "server/query_values.h"

namespace account_server {
namespace {

using Handler = void (*)(AccountService&, const HttpRequest&, HttpResponse&);

struct Route {
    const char* path;
    Handler handler;
    bool acceptsPost;  // the portal's forms post back to their page
};

void health(AccountService&, const HttpRequest&, HttpResponse& response) {
    answerText(response, 200, "ok");
}

constexpr Route kRoutes[] = {
    {"/health", health, false},
    {"/api/user", api::user, false},
    {"/api/username", api::userName, false},
    {"/api/money", api::money, false},
    {"/api/data", api::data, false},
    {"/api/ref", api::referralCode, false},
    {"/Default.aspx", portalPage, true},
};

const Route* findRoute(const std::string& path) {
    for (const Route& route : kRoutes) {
        if (path == route.path) return &route;
    }
    return nullptr;
}

}  // namespace

// Paths are compared exactly, as in findRoute, so a route added to kRoutes that hashes or writes
// needs its own branch here. Anything unmatched keeps the defaults of RequestKind.
RequestKind AccountRoutes::classify(const HttpRequest& request) const {
    RequestKind kind;
    if (request.path == "/api/user") {
        kind.costly = request.params.has("username") || request.params.has("pass");
    } else if (request.path == "/api/money") {
        kind.changesState = true;
    } else if (request.path == "/api/data") {
        // Without "data" the request is not counted as a write.
        kind.changesState = request.params.has("data");
    } else if (request.path == "/Default.aspx" && request.method == "POST") {
        kind.changesState = true;
        // Tab 605 is the registration form, which hashes a password; a post without a tabid reads
        // as empty text and is not costly.
        kind.costly = request.params.first("tabid") == "605";
    }
    return kind;
}

void AccountRoutes::reportUnavailable(const std::string& reason) {
    constexpr auto kQuietFor = std::chrono::seconds(10);
    std::lock_guard lock(reportMutex_);
    const auto now = std::chrono::steady_clock::now();
    // A default time point means nothing was reported yet. The window runs from the last printed
    // line, and counted calls do not extend it: with failures at 0, 3, 6 and 10 s, the first is
    // printed, two are counted, and the last prints "and 2 more".
    if (lastReport_ != std::chrono::steady_clock::time_point{} && now - lastReport_ < kQuietFor) {
        ++unreported_;
        return;
    }
    if (unreported_ > 0) {
        std::fprintf(stderr, "database unavailable: %s (and %d more requests answered 503)\n",
                     reason.c_str(), unreported_);
    } else {
        std::fprintf(stderr, "database unavailable: %s\n", reason.c_str());
    }
    lastReport_ = now;
    unreported_ = 0;
}

std::optional<HttpResponse> AccountRoutes::answerAtOnce(const HttpRequest& request) {
    // A missing or repeated user name names no single login to look up, so the request goes on to
    // normal handling.
    if (request.path != "/api/user" || request.params.count("username") != 1) return std::nullopt;
    auto wait = accounts_.loginWait(request.params.first("username"), request.clientAddress);
    if (!wait) return std::nullopt;
    HttpResponse response;
    answerText(response, 429,
               "too many failed logins; try again in " + std::to_string(*wait) + " s");
    response.retryAfterSeconds = static_cast<int>(*wait);
    return response;
}

HttpResponse AccountRoutes::handle(const HttpRequest& request) {
    HttpResponse response;
    // The path is checked before the method: an unknown path is 404 even for a POST, while a POST
    // to "/api/money" is 405.
    const Route* route = findRoute(request.path);
    if (!route) {
        answerText(response, 404, "not found");
        return response;
    }
    const bool allowed =
        request.method == "GET" || (route->acceptsPost && request.method == "POST");
    if (!allowed) {
        answerText(response, 405, "method not allowed");
        return response;
    }
    try {
        // StoreFull derives from StoreUnavailable, and that from std::exception, so the handlers
        // below must run from the most specific to the most general. Each one starts from a fresh
        // response, since the handler may have filled part of it before throwing.
        route->handler(accounts_, request, response);
    } catch (const StoreFull& e) {
        std::fprintf(stderr, "database disk full: %s\n", e.what());
        response = HttpResponse{};
        answerText(response, 503, "disk full; not saved");
    } catch (const StoreUnavailable& e) {
        // Nothing was stored: the client keeps its change and sends it again.
        reportUnavailable(e.what());
        response = HttpResponse{};
        answerText(response, 503, "database unavailable; try again");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "internal error: %s\n", e.what());
        response = HttpResponse{};
        answerText(response, 500, "internal error");
    }
    return response;
}

}  // namespace account_server
