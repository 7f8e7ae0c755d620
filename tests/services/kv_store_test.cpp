// Semantics shared by the file store and the memory store.
#include "engine/services/kv_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "temp_dir.h"

namespace eng {
namespace {

// One implementation under test, as a name and a function that opens it. Each TEST_P below runs
// once per kind, so both stores must give identical answers.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path&)> open;
};

void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class KeyValueStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // Declared before the store, so it is created first and destroyed last: the store closes
    // before its directory is removed.
    testing::TempDir dir_;
    std::unique_ptr<KeyValueStore> store_ = GetParam().open(dir_ / "prefs.db");
};

// With no fallback given, the getters answer 0, 0.0f and an empty string.
TEST_P(KeyValueStoreTest, AbsentKeysAnswerTheirFallbacks) {
    EXPECT_FALSE(store_->hasKey("coin"));
    EXPECT_EQ(store_->getInt("coin"), 0);
    EXPECT_EQ(store_->getInt("coin", 7), 7);
    EXPECT_EQ(store_->getFloat("music"), 0.0f);
    EXPECT_EQ(store_->getFloat("music", 0.5f), 0.5f);
    EXPECT_EQ(store_->getString("name"), "");
    EXPECT_EQ(store_->getString("name", "none"), "none");
}

TEST_P(KeyValueStoreTest, ValuesReadBackExactly) {
    const std::string vietnamese = "Nông trại của Lan";
    // The explicit length of 3 keeps the NUL and the "b"; built from the literal alone, the string
    // would end after "a".
    const std::string withNul("a\0b", 3);
    store_->setInt("min", INT32_MIN);
    store_->setInt("max", INT32_MAX);
    store_->setFloat("volume", 0.1f);
    // Close to the largest finite float, so a narrower format or a rounded text form would show up
    // as a difference.
    store_->setFloat("far", -3.4e38f);
    store_->setString("name", vietnamese);
    store_->setString("binary", withNul);
    store_->setString("empty", "");

    EXPECT_EQ(store_->getInt("min"), INT32_MIN);
    EXPECT_EQ(store_->getInt("max"), INT32_MAX);
    EXPECT_EQ(store_->getFloat("volume"), 0.1f);
    EXPECT_EQ(store_->getFloat("far"), -3.4e38f);
    EXPECT_EQ(store_->getString("name"), vietnamese);
    EXPECT_EQ(store_->getString("binary"), withNul);
    // A stored empty string is a value, not an absence, so the fallback must not appear.
    EXPECT_EQ(store_->getString("empty", "fallback"), "");
    EXPECT_TRUE(store_->hasKey("empty"));
}

// A key holds one value of one kind. Writing replaces both, and a getter of another kind neither
// converts nor fails: after setFloat("k", 2.5f), getInt("k", -1) gives -1, not 2.
TEST_P(KeyValueStoreTest, TheLastWriteDecidesTheKindAndOtherGettersAnswerTheFallback) {
    store_->setInt("k", 5);
    store_->setString("k", "five");
    EXPECT_EQ(store_->getString("k"), "five");
    EXPECT_EQ(store_->getInt("k", -1), -1);
    EXPECT_EQ(store_->getFloat("k", -1.0f), -1.0f);

    store_->setFloat("k", 2.5f);
    EXPECT_EQ(store_->getFloat("k"), 2.5f);
    EXPECT_EQ(store_->getInt("k", -1), -1);
    EXPECT_EQ(store_->getString("k", "fallback"), "fallback");

    store_->setInt("k", 9);
    EXPECT_EQ(store_->getInt("k"), 9);
    EXPECT_EQ(store_->getFloat("k", -1.0f), -1.0f);
}

TEST_P(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    store_->setInt("a", 1);
    store_->setString("b", "two");
    store_->deleteKey("a");
    // Deleting a key that was never set is allowed and does nothing.
    store_->deleteKey("never-set");
    EXPECT_FALSE(store_->hasKey("a"));
    EXPECT_EQ(store_->getInt("a", 3), 3);
    EXPECT_TRUE(store_->hasKey("b"));

    store_->deleteAll();
    EXPECT_FALSE(store_->hasKey("b"));
    // The store stays usable after deleteAll, even for a key deleted earlier.
    store_->setInt("a", 4);
    EXPECT_EQ(store_->getInt("a"), 4);
}

// Keys differ by case and by trailing spaces: none of the three writes overwrites another.
TEST_P(KeyValueStoreTest, KeysAreExactStrings) {
    store_->setInt("Level", 1);
    store_->setInt("level", 2);
    store_->setInt("level ", 3);
    EXPECT_EQ(store_->getInt("Level"), 1);
    EXPECT_EQ(store_->getInt("level"), 2);
    EXPECT_EQ(store_->getInt("level "), 3);
}

TEST_P(KeyValueStoreTest, NotANumberStaysNotANumber) {
    store_->setFloat("nan", std::nanf(""));
    // SQLite turns a bound NaN into NULL, so the file store cannot simply bind the float. The
    // fallback 1.0f is a number, so a lost value would be noticed.
    EXPECT_TRUE(std::isnan(store_->getFloat("nan", 1.0f)));
}

// The memory store ignores the path it is given.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreTest,
    ::testing::Values(StoreKind{"Sqlite", [](const auto& file) { return openSqliteStore(file); }},
                      StoreKind{"Memory", [](const auto&) { return makeMemoryStore(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// It keeps the session that signs the player in; a store that was readable by others (made
// before) is closed to them when it is opened.
TEST(SqliteStoreFile, IsReadableByItsOwnerOnly) {
    namespace fs = std::filesystem;
    testing::TempDir dir;
    const fs::path file = dir / "prefs.db";
    openSqliteStore(file)->setString("session", "x");
    // Recreates the older state: a file with mode 0600 would become 0644 here.
    fs::permissions(file, fs::perms::others_read | fs::perms::group_read, fs::perm_options::add);
    auto store = openSqliteStore(file);
    // Writes while the store stays open, so that a write-ahead log, if SQLite keeps one, is there
    // to be checked too.
    store->setString("session", "y");
    for (const char* suffix : {"", "-wal"}) {
        fs::path part = file;
        part += suffix;
        // The log may legitimately be absent; only parts that exist are checked.
        if (!fs::exists(part)) continue;
        const fs::perms p = fs::status(part).permissions();
        // Masks out the owner's bits, so 0600 passes and 0640 fails.
        EXPECT_EQ(p & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << part;
    }
}

TEST(PrefsTest, IsAMemoryStoreUntilSetAndThenTheStoreSet) {
    // The store is shared by the whole process, so the test drops whatever was set before it.
    setPrefs(nullptr);
    prefs().setInt("coin", 10);
    EXPECT_EQ(prefs().getInt("coin"), 10);

    auto replacement = makeMemoryStore();
    replacement->setInt("coin", 99);
    // Ownership moves into the global here, so the value had to be set through the local pointer
    // beforehand.
    setPrefs(std::move(replacement));
    EXPECT_EQ(prefs().getInt("coin"), 99);
    // Leaves no trace of the 99 for tests that run later.
    setPrefs(nullptr);
}

}  // namespace
}  // namespace eng
