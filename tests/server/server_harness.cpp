#include "tests/server/server_harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <stdexcept>

#include "server/password_hash.h"

namespace account_server::testing {
namespace {

ServerOptions quietLoopback() {
    ServerOptions options;
    options.port = 0;
    options.logRequests = false;
    return options;
}

std::string formBody(std::initializer_list<std::pair<std::string, std::string>> fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += key + "=" + httplib::detail::encode_query_param(value);
    }
    return body;
}

Reply toReply(const httplib::Result& result) {
    if (!result) return {};
    return {result->status, result->body};
}

}  // namespace

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string query(std::initializer_list<std::pair<std::string, std::string>> values) {
    return "?" + formBody(values);
}

ServerHarness::ServerHarness(std::int64_t startBalance)
    : databaseFile_((initCrypto(), dir_.path() / "accounts.sqlite")),
      store_(databaseFile_),
      accounts_(store_, startBalance),
      server_(accounts_, quietLoopback()),
      port_(server_.bind()),
      thread_([this] { server_.run(); }),
      client_("127.0.0.1", port_) {
    while (!server_.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client_.set_keep_alive(true);
}

ServerHarness::~ServerHarness() {
    // A kept-alive connection would hold a server worker until its idle timeout.
    client_.stop();
    server_.stop();
    thread_.join();
}

std::string ServerHarness::addAccount(const std::string& name, const std::string& password,
                                      std::int64_t money) {
    RegisterResult result = accounts_.registerAccount(name, password, money, {});
    EXPECT_EQ(result.status, RegisterStatus::Created) << name;
    return result.token;
}

Reply ServerHarness::get(const std::string& pathAndQuery) {
    return toReply(client_.Get(pathAndQuery.c_str()));
}

Reply ServerHarness::postForm(const std::string& pathAndQuery,
                              std::initializer_list<std::pair<std::string, std::string>> fields) {
    return toReply(
        client_.Post(pathAndQuery.c_str(), formBody(fields), "application/x-www-form-urlencoded"));
}

}  // namespace account_server::testing
