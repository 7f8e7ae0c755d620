// A returning player finds the same coins and crops: log in from the main menu, plant six
// plots, quit; the account server holds the balance and the record; the next launch logs in
// again and brings both back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "harness/child_process.h"
#include "harness/server_process.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using harness::readFile;

// The login and planting steps the kill trials play too (tests/e2e/scripts), with this account.
std::string script(const char* name, const std::string& user = "lan") {
    std::string text = readFile(fs::path(VELMORA_SCRIPTS_DIR) / name);
    for (auto [key, value] :
         {std::pair<std::string, std::string>{"{user}", user}, {"{password}", "lan-pass-1"}})
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at))
            text.replace(at, key.size(), value);
    return text;
}

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct Launch {
    int exitCode;
    std::string log;
};

Launch play(const fs::path& dir, const std::string& name, const std::string& script,
            const std::string& serverUrl, int frames, const std::string& clock = {}) {
    fs::path scriptFile = dir / (name + ".script");
    std::ofstream(scriptFile) << script;
    fs::path log = dir / (name + ".log");
    std::string command = std::string("\"") + VELMORA_APP_EXE + "\" --headless --frames " +
                          std::to_string(frames) + " --data-dir \"" + (dir / "data").string() +
                          "\" --account-url " + serverUrl + " --script \"" + scriptFile.string() +
                          "\" --screenshot \"" + (dir / (name + ".png")).string() + "\"" +
                          (clock.empty() ? "" : " --clock \"" + clock + "\"") + " > \"" +
                          log.string() + "\" 2>&1";
    int rc = std::system(command.c_str());
    return {rc, readFile(log)};
}

TEST(ReturningPlayer, FindsTheSameCoinsAndCropsAfterQuitting) {
    harness::ServerProcess server;
    ASSERT_TRUE(server.running());
    std::string id = server.addUser("lan", "lan-pass-1", 1000);
    ASSERT_FALSE(id.empty());
    fs::path dir = harness::makeTempDir("velmora-e2e");
    ASSERT_FALSE(dir.empty());

    Launch first =
        play(dir, "first", script("login.script") + script("plant.script"), server.url(), 1020);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_EQ(first.log.find("lan-pass-1"), std::string::npos) << "the password reached the log";
    EXPECT_EQ(first.log.find(id), std::string::npos) << "the account id reached the log";

    // Quitting saved: six wheat plots at 5 coins each, and the record with their crops.
    EXPECT_EQ(server.get("/api/user?id=" + id), "970");
    std::string record = server.get("/api/data?id=" + id);
    EXPECT_EQ(countOf(record, "\"idCay\":1"), 6) << record;

    Launch second = play(dir, "second", script("login.script"), server.url(), 600);
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_NE(second.log.find("Response: 970"), std::string::npos) << second.log;
    // The second login may have replaced the session value: read by a login of our own.
    id = server.get("/api/user?username=lan&pass=lan-pass-1");
    EXPECT_EQ(server.get("/api/user?id=" + id), "970");
    EXPECT_EQ(countOf(server.get("/api/data?id=" + id), "\"idCay\":1"), 6);
}

// Plant, quit, come back 40 s later by the given clocks: twice from scratch, the same coins and
// the same farm both times, whatever the machine's speed, the server's and the real time between
// the runs (the server's answers arrive on the run's virtual time).
TEST(ReturningPlayer, ConsecutiveClocksGiveTheSameFarmEveryTime) {
    harness::ServerProcess server;
    ASSERT_TRUE(server.running());
    std::string balances[2];
    std::string records[2];
    std::string pictures[2];
    for (int trial = 0; trial < 2; ++trial) {
        const std::string user = "lan" + std::to_string(trial);
        ASSERT_FALSE(server.addUser(user, "lan-pass-1", 1000).empty());
        fs::path dir = harness::makeTempDir("velmora-e2e-clock");
        ASSERT_FALSE(dir.empty());
        const std::string login = script("login.script", user);
        Launch first = play(dir, "first", login + script("plant.script"), server.url(), 1020,
                            "2026-03-15 10:00:00");
        ASSERT_EQ(first.exitCode, 0) << first.log;
        Launch second = play(dir, "second", login, server.url(), 600, "2026-03-15 10:00:40");
        ASSERT_EQ(second.exitCode, 0) << second.log;
        const std::string id = server.get("/api/user?username=" + user + "&pass=lan-pass-1");
        balances[trial] = server.get("/api/user?id=" + id);
        records[trial] = server.get("/api/data?id=" + id);
        pictures[trial] = readFile(dir / "second.png");
    }
    EXPECT_EQ(balances[0], "970");
    EXPECT_EQ(balances[1], balances[0]);
    EXPECT_EQ(countOf(records[0], "\"idCay\":1"), 6) << records[0];
    EXPECT_EQ(records[0], records[1]);
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the farm looked different the second time";
}

}  // namespace
