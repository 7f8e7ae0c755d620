// The real velmora-server binary: command line, start-up line, requests, clean stop, quiet log.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "harness/child_process.h"
#include "server/account_token.h"
#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

// Starts the binary with stdout and stderr sent to files; answers its pid.
pid_t spawnServer(const std::vector<std::string>& args, const std::filesystem::path& out,
                  const std::filesystem::path& err) {
    pid_t pid = harness::spawnProcess(VELMORA_SERVER_BINARY, args, out, err);
    // Only an EXPECT fits here: a failing ASSERT returns without a value, which a function that
    // returns a pid cannot do.
    EXPECT_GE(pid, 0);
    return pid;
}

using harness::readFile;
using harness::waitExit;

TEST(Executable, ServesTheGameAndStopsCleanly) {
    TempDir dir;
    // Nothing in the test makes the "data" directory; the first command has to cope with its
    // absence.
    const auto db = dir.path() / "data" / "accounts.sqlite";
    const auto out = dir.path() / "out.txt";
    const auto err = dir.path() / "err.txt";
    const std::string password = "pass-word-4711";

    // Runs to its end before the server opens the same database. The balance is 42, unlike the
    // server's start balance of 10, so a mix-up of the two would show.
    pid_t add = spawnServer(
        {"user", "add", "tester", password, "--money", "42", "--db", db.string()}, out, err);
    ASSERT_EQ(waitExit(add), 0) << readFile(err);
    std::string token = readFile(out);
    // The printed line's end is cut off because the token is checked, compared and sent bare.
    if (!token.empty() && token.back() == '\n') token.pop_back();
    ASSERT_TRUE(isWellFormedToken(token)) << token;

    // Port 0 lets the system pick a free port, which only the start-up line then tells.
    pid_t server =
        spawnServer({"--port", "0", "--db", db.string(), "--start-balance", "10"}, out, err);
    // Bounded wait for the start-up line, the same line the launcher and scripts read.
    std::string firstLine;
    // At most 2000 waits of 10 ms, about 20 seconds. Waiting for the line break keeps a
    // half-written port number from being parsed.
    for (int i = 0; i < 2000 && firstLine.find('\n') == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        firstLine = readFile(out);
    }
    ASSERT_TRUE(firstLine.starts_with("listening on 127.0.0.1:")) << firstLine << readFile(err);
    // stoi stops at the first non-digit, so "40123" followed by a line break gives 40123.
    const int port = std::stoi(firstLine.substr(std::string("listening on 127.0.0.1:").size()));
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->body, "ok");
    auto login =
        client.Get(("/api/user" + query({{"username", "tester"}, {"pass", password}})).c_str());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->body, token);
    EXPECT_EQ(client.Get(("/api/user" + query({{"id", token}})).c_str())->body, "42");
    // A negative balance is valid input and must read back with its sign.
    EXPECT_EQ(
        client.Get(("/api/money" + query({{"id", token}, {"sotien", "-77"}})).c_str())->status,
        200);
    EXPECT_EQ(client.Get(("/api/user" + query({{"id", token}})).c_str())->body, "-77");
    // A decoded line break in the path must not start a forged log line.
    EXPECT_EQ(client.Get("/x%0Aforged%0D%1B")->status, 404);

    // A second server on the same port, with another database, is refused at start.
    const auto secondErr = dir.path() / "second-err.txt";
    // With a database of its own, the second server has only the port in common with the first.
    pid_t second = spawnServer(
        {"--port", std::to_string(port), "--db", (dir.path() / "other.sqlite").string()},
        dir.path() / "second-out.txt", secondErr);
    EXPECT_EQ(waitExit(second), 1);
    EXPECT_NE(readFile(secondErr).find("in use"), std::string::npos) << readFile(secondErr);
    // No start-up line may appear, since whoever reads it would take the refused server for a
    // running one.
    EXPECT_EQ(readFile(dir.path() / "second-out.txt"), "");
    EXPECT_EQ(client.Get("/health")->status, 200);

    // The log is read only after the exit, when nothing more can be added to it.
    kill(server, SIGTERM);
    EXPECT_EQ(waitExit(server), 0);
    const std::string log = readFile(err);
    EXPECT_NE(log.find("GET /api/user 200"), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos) << log;
    EXPECT_EQ(log.find(token), std::string::npos) << log;
    EXPECT_EQ(log.find("sotien"), std::string::npos) << log;
    // The login's query carried the password and later ones the token; a log without any question
    // mark shows that no query string was written at all.
    EXPECT_EQ(log.find('?'), std::string::npos) << log;
    EXPECT_NE(log.find("GET /x\\x0Aforged\\x0D\\x1B 404"), std::string::npos) << log;
    EXPECT_EQ(log.find("\nforged"), std::string::npos) << log;
}

// A bad command line exits with 2 and a usage text, distinct from the 1 of a port in use.
TEST(Executable, RefusesABadCommandLine) {
    TempDir dir;
    pid_t pid = spawnServer({"--port", "not-a-port"}, dir.path() / "out", dir.path() / "err");
    EXPECT_EQ(waitExit(pid), 2);
    EXPECT_NE(readFile(dir.path() / "err").find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace account_server::testing
