// The real velmora-server binary on PostgreSQL: it waits for a database that is not up yet,
// takes the password from the environment, adds users, and never writes a password out.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "harness/child_process.h"
#include "harness/postgres_cluster.h"
#include "server/account_token.h"
#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

using harness::readFile;
using harness::waitExit;

// Starts the server program with its two output streams going to files the tests can read while it
// runs. The caller has to collect the process with waitExit.
pid_t spawnServer(const std::vector<std::string>& args, const std::filesystem::path& out,
                  const std::filesystem::path& err) {
    pid_t pid = harness::spawnProcess(VELMORA_SERVER_BINARY, args, out, err);
    EXPECT_GE(pid, 0);
    return pid;
}

// Bounded wait until the file holds `text`.
bool waitFor(const std::filesystem::path& file, const std::string& text, int seconds = 20) {
    // Reads the whole file again every 10 ms, so the default 20 seconds allow 2000 tries. On a
    // timeout it returns false without failing, which lets the caller print the log.
    for (int i = 0; i < seconds * 100; ++i) {
        if (readFile(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice
    // in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(PostgresExecutable, WaitsForTheDatabaseAndTakesThePasswordFromTheEnvironment) {
    TempDir dir;
    harness::PostgresCluster cluster;
    // The address is taken without its password, so the server can get in only through PGPASSWORD,
    // which is set before the program starts and passed on in its environment.
    const std::string uri = cluster.uri(/*withPassword=*/false);
    ASSERT_EQ(setenv("PGPASSWORD", cluster.password().c_str(), 1), 0);
    cluster.stop();

    const auto out = dir.path() / "out";
    const auto err = dir.path() / "err";
    pid_t server = spawnServer({"--port", "0", "--db", uri}, out, err);
    ASSERT_TRUE(waitFor(err, "waiting for the database")) << readFile(err);
    // Gives the server time to try more than once. The count of waiting messages further down can
    // then show that it reports the wait once and not at each attempt.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // a few attempts go by
    EXPECT_EQ(readFile(out), "");
    cluster.start();
    ASSERT_TRUE(waitFor(out, "listening on 127.0.0.1:")) << readFile(err);
    // Port 0 lets the system choose, so the real port has to be read from the printed line. stoi
    // stops at the line end after the digits.
    const int port = std::stoi(readFile(out).substr(std::string("listening on 127.0.0.1:").size()));

    // A second process adds the user to the same database while the server is running. The token
    // it prints must work at that server without a restart.
    pid_t add =
        spawnServer({"user", "add", "tester", "pass-word-4711", "--money", "42", "--db", uri},
                    dir.path() / "add-out", dir.path() / "add-err");
    ASSERT_EQ(waitExit(add), 0) << readFile(dir.path() / "add-err");
    std::string token = readFile(dir.path() / "add-out");
    while (!token.empty() && token.back() == '\n') token.pop_back();
    ASSERT_TRUE(isWellFormedToken(token)) << token;

    httplib::Client client("127.0.0.1", port);
    auto login = client.Get(
        ("/api/user" + query({{"username", "tester"}, {"pass", "pass-word-4711"}})).c_str());
    // The result is empty if no answer came, so this must stop the test before the body is read
    // through it.
    ASSERT_TRUE(login);
    EXPECT_EQ(login->body, token);
    EXPECT_EQ(client.Get(("/api/user" + query({{"id", token}})).c_str())->body, "42");

    // SIGTERM has to lead to an orderly end with exit code 0. Waiting for it also means the log is
    // complete when it is read next.
    kill(server, SIGTERM);
    EXPECT_EQ(waitExit(server), 0);
    const std::string log = readFile(err);
    EXPECT_EQ(count(log, "waiting for the database"), 1u) << log;
    EXPECT_EQ(log.find(cluster.password()), std::string::npos) << log;
    // The environment belongs to the whole test process, and programs started by later tests would
    // inherit the password.
    unsetenv("PGPASSWORD");
}

TEST(PostgresExecutable, AWrongPasswordOrAMalformedUriStopsAtOnceWithoutShowingIt) {
    TempDir dir;
    harness::PostgresCluster cluster;
    const std::string wrongPassword = "not-" + cluster.password();
    const std::string wrong = "postgresql://" + cluster.user() + ":" + wrongPassword +
                              "@127.0.0.1:" + std::to_string(cluster.port()) + "/postgres";
    // The first address is well formed and reaches a running database, which turns the password
    // down. This one has a word where the port number belongs, so it fails before any login.
    const std::string malformed =
        "postgresql://" + cluster.user() + ":" + wrongPassword + "@127.0.0.1:port/postgres";
    for (const std::string& uri : {wrong, malformed}) {
        const auto err = dir.path() / "err";
        pid_t server = spawnServer({"--port", "0", "--db", uri}, dir.path() / "out", err);
        // Neither mistake can be cured by waiting, so the server must give up with code 1 instead
        // of retrying as it does for a database that is down.
        EXPECT_EQ(waitExit(server), 1) << uri;
        const std::string log = readFile(err);
        EXPECT_NE(log.find("velmora-server: the database"), std::string::npos) << log;
        EXPECT_EQ(log.find(wrongPassword), std::string::npos) << log;
        EXPECT_EQ(readFile(dir.path() / "out"), "");
    }
}

}  // namespace
}  // namespace account_server::testing
