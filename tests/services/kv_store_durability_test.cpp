// The file store on disk: reopening, a kill right after a write, and damaged files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "engine/services/kv_store.h"
#include "engine/services/log.h"
#include "temp_dir.h"

namespace eng {
namespace {

// The braces build the string from the two stream iterators. A file that cannot be opened yields
// an empty string, not an error.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Matches on the file name alone, without descending into subfolders. The result is sorted because
// directory_iterator promises no order.
std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        if (name.rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(KeyValueStoreFileTest, ValuesSurviveReopening) {
    testing::TempDir dir;
    // The "nested" folder does not exist yet, so opening the store has to create it.
    const auto file = dir / "nested" / "prefs.db";
    {
        // The inner block destroys this store before the second one opens, so the values below
        // must come from disk.
        auto store = openSqliteStore(file);
        store->setInt("coin", 250);
        store->setFloat("music", 0.75f);
        store->setString("name", "Lan");
        store->setInt("gone", 1);
        store->deleteKey("gone");
    }
    auto store = openSqliteStore(file);
    EXPECT_EQ(store->getInt("coin"), 250);
    EXPECT_EQ(store->getFloat("music"), 0.75f);
    EXPECT_EQ(store->getString("name"), "Lan");
    EXPECT_FALSE(store->hasKey("gone"));
}

TEST(KeyValueStoreFileTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    testing::TempDir dir;
    const auto file = dir / "prefs.db";
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child must never return into gtest, or it would run the rest of the tests a second time.
    // SIGKILL cannot be caught, so no destructor closes the store and only what each set call
    // already committed can survive.
    if (child == 0) {
        auto store = openSqliteStore(file);
        store->setInt("coin", 1234);
        store->setString("name", "Nông trại");
        raise(SIGKILL);
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves the child died by the signal and not by an early exit, which would make the checks
    // below meaningless.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The kill left the commits in the write-ahead log, not yet merged into the file.
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db-wal"));

    // Recovering the log left by a kill is normal operation, so opening the store must not log a
    // line.
    LogCapture log;
    auto store = openSqliteStore(file);
    EXPECT_EQ(store->getInt("coin"), 1234);
    EXPECT_EQ(store->getString("name"), "Nông trại");
    EXPECT_TRUE(log.lines().empty());
}

// A real store file of a few pages whose pages after the first are overwritten.
std::string storeWithDamagedPages(const std::filesystem::path& scratch) {
    {
        auto store = openSqliteStore(scratch);
        // 400 values of 100 bytes are at least 40,000 bytes, far beyond the 4096 left intact
        // below.
        for (int i = 0; i < 400; ++i) {
            store->setString("key" + std::to_string(i), std::string(100, 'x'));
        }
    }
    std::string bytes = readFile(scratch);
    // Keeps the first 4096 bytes, so the file still starts with a genuine SQLite header and the
    // damage lies deeper. The rest gets the low byte of i * 37: offset 4096 becomes 0, 4097
    // becomes 37.
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37);
    return bytes;
}

// One kind of damage. The scratch path is for makers that need a real store to spoil; the others
// ignore it and build their bytes in memory.
struct DamagedFile {
    const char* name;
    std::function<std::string(const std::filesystem::path& scratch)> bytes;
};

// gtest finds this overload by argument lookup and prints the case name in failure messages.
void PrintTo(const DamagedFile& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedStoreFileTest : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedStoreFileTest, IsMovedAsideWithAnErrorLineAndAFreshStoreStarts) {
    testing::TempDir dir;
    const auto file = dir / "prefs.db";
    // The scratch file sits in the same folder, but its name does not match the
    // "prefs.db.corrupt-" prefix counted below.
    const std::string original = GetParam().bytes(dir / "scratch.db");
    writeFile(file, original);

    LogCapture log;
    auto store = openSqliteStore(file);

    const auto aside = filesStartingWith(dir.path(), "prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // The file set aside is a byte-for-byte copy of the damaged one, so its contents stay
    // available for a later rescue.
    EXPECT_EQ(readFile(aside[0]), original);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_TRUE(log.contains(aside[0].string()));

    // "key1" was written in the DamagedPages case, so this shows that nothing is carried over from
    // the damaged file.
    EXPECT_FALSE(store->hasKey("key1"));
    store->setInt("coin", 5);
    // Closes the fresh store first, so the reopened one reads the value from disk. The line count
    // staying at 1 shows the replacement file opens as healthy.
    store.reset();
    auto reopened = openSqliteStore(file);
    EXPECT_EQ(reopened->getInt("coin"), 5);
    EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreFileTest,
    ::testing::Values(DamagedFile{"GarbageBytes",
                                  [](const auto&) {
                                      std::string bytes(8192, '\0');
                                      // A fixed pattern instead of random bytes keeps failures
                                      // repeatable: it starts 7, 138 and repeats every 256 bytes.
                                      for (std::size_t i = 0; i < bytes.size(); ++i)
                                          bytes[i] = char(i * 131 + 7);
                                      return bytes;
                                  }},
                      DamagedFile{"TextFile",
                                  [](const auto&) { return std::string("coin=250\nname=Lan\n"); }},
                      DamagedFile{"DamagedPages", storeWithDamagedPages}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStoreFileTest, EachDamagedFileKeepsItsOwnName) {
    testing::TempDir dir;
    const auto file = dir / "prefs.db";
    LogCapture log;
    // Both rounds use the same path, one straight after the other, so the second file set aside
    // must not overwrite the first. The two contents differ to make such a loss visible.
    for (const char* content : {"first damaged file", "second damaged file"}) {
        writeFile(file, std::string(content) + std::string(600, '!'));
        openSqliteStore(file);
    }
    const auto aside = filesStartingWith(dir.path(), "prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(readFile(aside[0]), readFile(aside[1]));
}

// A store this process may not use is not damaged: it stays where it is, untouched, and the
// one error line names the file and the reason. The store is opened by an unprivileged user in
// a child process, since permissions do not hold for root.
struct UnusableStore {
    // The modes are applied to the store file and to its parent folder; the reason is text the
    // error line must contain.
    const char* name;
    mode_t file;
    mode_t folder;
    const char* reason;
};

void PrintTo(const UnusableStore& c, std::ostream* out) {
    *out << c.name;
}

class UnusableStoreFileTest : public ::testing::TestWithParam<UnusableStore> {};

TEST_P(UnusableStoreFileTest, IsLeftInPlaceWithAnErrorNamingFileAndReason) {
    const UnusableStore& c = GetParam();
    testing::TempDir dir;
    const auto folder = dir / "data";
    const auto file = folder / "prefs.db";
    // The temporary store is destroyed at the end of this statement, so the bytes read next are
    // those of a closed store.
    openSqliteStore(file)->setInt("coin", 250);
    const std::string before = readFile(file);
    // mkdtemp creates the directory for its owner only. Without this the unprivileged child could
    // not even reach the folder, and each case would fail for the wrong reason.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    ASSERT_EQ(chmod(file.c_str(), c.file), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folder), 0);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Only root needs to switch user. Otherwise the child owns the file, and the modes in the
        // table restrict the owner too.
        if (getuid() == 0 && setuid(65534) != 0) _exit(10);  // nobody
        LogCapture log;
        auto store = openSqliteStore(file);
        store->setInt("coin", 7);  // kept in memory for this run
        // gtest failures recorded in a child never reach the parent, so the outcome is folded into
        // the exit code.
        const bool said = log.lines().size() == 1 && log.contains(file.string()) &&
                          log.contains(c.reason) && !log.contains("moved it aside");
        // _exit skips destructors; otherwise the child's copy of TempDir could delete the
        // directory the parent still has to inspect.
        _exit(store->getInt("coin") == 7 && said ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop privileges, 11: wrong outcome";

    // The folder comes first, since the file is reached through it. Write access to the folder is
    // also what lets TempDir remove its contents later.
    chmod(folder.c_str(), 0700);
    chmod(file.c_str(), 0600);
    EXPECT_TRUE(filesStartingWith(folder, "prefs.db.corrupt-").empty());
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(openSqliteStore(file)->getInt("coin"), 250);
}

// The third case has a writable file in a folder without write permission. SQLite creates its
// journal files beside the database, so access to the file alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Access, UnusableStoreFileTest,
    ::testing::Values(UnusableStore{"NoPermission", 0000, 0777, "Permission denied"},
                      UnusableStore{"ReadOnlyFile", 0444, 0777, "Permission denied"},
                      UnusableStore{"ReadOnlyFolder", 0666, 0555, "is not writable"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
