// What the server says when its database cannot be used as it is: a file it may not write, a
// full disk, a file that belongs to another program. It refuses to start, naming the file and
// the reason, and advises a backup only for a damaged file; a disk that fills while it runs
// is answered 503 with a short text.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "harness/child_process.h"
#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

using harness::readFile;

struct Outcome {
    int exitCode;
    std::string err;
};

Outcome runServer(const std::string& binary, const std::vector<std::string>& args,
                  const TempDir& dir) {
    const auto out = dir.path() / "out.txt";
    const auto err = dir.path() / "err.txt";
    const pid_t pid = harness::spawnProcess(binary, args, out, err);
    return {harness::waitExit(pid), readFile(err)};
}

void makeSqlite(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A private tmpfs of `kib` KiB at `dir` for one shell command, when this machine allows it.
bool canMountTmpfs(const TempDir& dir) {
    return runServer(
               "/usr/bin/unshare",
               {"-m", "sh", "-c", "mount -t tmpfs -o size=64k tmpfs '" + dir.path().string() + "'"},
               dir)
               .exitCode == 0;
}

TEST(StorageStates, AFileOfAnotherProgramIsRefusedAndLeftAlone) {
    TempDir dir;
    const auto prefs = dir.path() / "prefs.sqlite";
    makeSqlite(prefs,
               "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT);"
               "INSERT INTO prefs VALUES ('level', '7');");
    const Outcome run =
        runServer(VELMORA_SERVER_BINARY, {"--port", "0", "--db", prefs.string()}, dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(prefs.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("other tables (prefs)"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("backup"), std::string::npos) << run.err;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.c_str(), &db), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(db, "SELECT 1 FROM accounts", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(StorageStates, AReadOnlyFileIsRefusedNamingIt) {
    TempDir dir;
    const auto file = dir.path() / "accounts.sqlite";
    { AccountStore store(file); }
    chmod(file.c_str(), 0444);
    chmod(dir.path().c_str(), 0755);
    // Root may write any file: the server then runs as nobody.
    const bool root = geteuid() == 0;
    std::vector<std::string> args = {"--port", "0", "--db", file.string()};
    if (root) {
        args.insert(args.begin(),
                    {"--reuid=65534", "--regid=65534", "--clear-groups", VELMORA_SERVER_BINARY});
    }
    const Outcome run = runServer(
        root ? std::string("/usr/bin/setpriv") : std::string(VELMORA_SERVER_BINARY), args, dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("read-only"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("backup"), std::string::npos) << run.err;
}

TEST(StorageStates, AFullDiskIsSaidSoAtStartAndAnswered503WhileRunning) {
    TempDir dir;
    if (!canMountTmpfs(dir)) GTEST_SKIP() << "no private tmpfs can be mounted here";
    const std::string disk = (dir.path() / "disk").string();
    std::filesystem::create_directories(disk);
    const std::string server = VELMORA_SERVER_BINARY;
    // Full before the start: a clear refusal.
    const Outcome full = runServer(
        "/usr/bin/unshare",
        {"-m", "sh", "-c",
         "mount -t tmpfs -o size=64k tmpfs " + disk + " && head -c 1M /dev/zero > " + disk +
             "/fill; exec " + server + " --port 0 --db " + disk + "/accounts.sqlite"},
        dir);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("is full"), std::string::npos) << full.err;
    EXPECT_EQ(full.err.find("backup"), std::string::npos) << full.err;

    // Full while running: a record write is answered 503, said as a full disk.
    const auto out = dir.path() / "running.txt";
    const pid_t pid = harness::spawnProcess(
        "/usr/bin/unshare",
        {"-m", "sh", "-c",
         "mount -t tmpfs -o size=512k tmpfs " + disk + " || exit 9; " + server +
             " user add lan 'secret pass' --db " + disk +
             "/accounts.sqlite || exit 8; (sleep 1; head -c 1M /dev/zero > " + disk +
             "/fill) & exec " + server + " --port 0 --db " + disk + "/accounts.sqlite"},
        out, dir.path() / "running-err.txt");
    std::string text;
    for (int i = 0; i < 300 && text.find("listening on") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        text = readFile(out);
    }
    const auto at = text.find("listening on 127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << text << readFile(dir.path() / "running-err.txt");
    const std::string token = text.substr(0, 32);
    httplib::Client client("127.0.0.1", std::stoi(text.substr(at + 23)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    auto write = client.Get(
        ("/api/data" + query({{"id", token}, {"data", std::string(60000, 'r')}})).c_str());
    kill(pid, SIGTERM);
    harness::waitExit(pid);
    ASSERT_TRUE(write);
    EXPECT_EQ(write->status, 503);
    EXPECT_EQ(write->body, "disk full; not saved");
}

}  // namespace
}  // namespace account_server::testing
