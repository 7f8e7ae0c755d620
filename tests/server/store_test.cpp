// What the database file holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "server/account_service.h"
#include "server/account_store.h"
#include "server/open_database.h"
#include "server/password_hash.h"
#include "server/sqlite_db.h"
#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

// Reads the hash over its own read-only connection, past AccountStore, so the test sees what the
// file itself holds. The result stays empty when no row has that name, so a missing account fails
// the prefix check in the test below.
std::string storedHash(const std::filesystem::path& file, const std::string& userName) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT password_hash FROM accounts WHERE user_name = ?1", -1, &stmt,
                       nullptr);
    // The -1 makes SQLite measure the name up to its terminating zero, and SQLITE_TRANSIENT makes
    // it take its own copy, so the binding does not depend on the caller's string.
    sqlite3_bind_text(stmt, 1, userName.c_str(), -1, SQLITE_TRANSIENT);
    std::string hash;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        hash = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The statement goes before the connection: sqlite3_close refuses with SQLITE_BUSY while a
    // statement is still unfinalized, and the file would stay open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return hash;
}

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override { initCrypto(); }
    TempDir dir;
    // Built from dir, so it must stay declared after it; members are initialised in the order they
    // are declared.
    std::filesystem::path file = dir.path() / "accounts.sqlite";
};

TEST_F(StoreTest, PasswordIsKeptOnlyAsASaltedSlowHash) {
    AccountStore store(file);
    AccountService accounts(store, 500);
    ASSERT_EQ(accounts.registerAccount("one", "same password").status, RegisterStatus::Created);
    ASSERT_EQ(accounts.registerAccount("two", "same password").status, RegisterStatus::Created);
    const std::string one = storedHash(file, "one");
    const std::string two = storedHash(file, "two");
    // The prefix names the algorithm inside the stored text. Together with the salt check below it
    // shows that equal passwords cannot be matched by comparing rows.
    EXPECT_TRUE(one.starts_with("$argon2id$")) << one;
    EXPECT_EQ(one.find("same password"), std::string::npos);
    EXPECT_NE(one, two);  // salted
    EXPECT_TRUE(verifyPassword(one, "same password"));
    // Differs from the right password in its last letter alone, so a check that compared just a
    // leading part would be caught.
    EXPECT_FALSE(verifyPassword(one, "same passwort"));
}

// What every kind of database must keep the same way.
class StoreOnEachBackend : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override { initCrypto(); }
    // Opens one more store on the same location at each call. The tests use this both to reopen a
    // database after closing it and to have two stores on it at once.
    std::unique_ptr<AccountStore> open() {
        return std::make_unique<AccountStore>(openDatabase({database.location(), 2}));
    }
    TestDatabase database{GetParam()};
};

TEST_P(StoreOnEachBackend, AccountsSurviveReopeningAndTheSchemaStepsRunOnce) {
    // Declared outside the block because it has to outlive the first store and identify the
    // account in the later ones.
    std::string token;
    {
        // Store and service live only in this block. The service is declared second and so goes
        // first, and the store is closed before anything is reopened.
        auto store = open();
        AccountService accounts(*store, 500);
        token = accounts.registerAccount("keeper", "secret pass").token;
        store->setMoney(token, -7);
        store->writeRecord(token, R"({"slodat":6})");
    }
    auto reopened = open();
    // Opened while the first reopened store is still alive, on a schema that is already in place.
    // A schema step that ran again and could not bear it would fail here.
    auto again = open();  // two instances starting on one database
    AccountService accounts(*reopened, 500);
    EXPECT_EQ(accounts.login("keeper", "secret pass"), token);
    // Read through the second store while the record is read through the first, so both are shown
    // to work on the data written before the reopening.
    EXPECT_EQ(again->find(token)->money, -7);
    EXPECT_EQ(reopened->readRecord(token).record, R"({"slodat":6})");
    EXPECT_EQ(accounts.registerAccount("keeper", "other pass").status, RegisterStatus::NameTaken);
}

TEST_P(StoreOnEachBackend, TopUpThatWouldOverflowIsRefusedWithoutAHistoryRow) {
    auto owned = open();
    AccountStore& store = *owned;
    AccountService accounts(store, 500);
    // Starts one below the largest 64-bit value. Adding 1 would still fit, while adding 2 passes
    // the limit by one, so the smallest overflowing amount is what gets tried.
    std::string token = accounts.registerAccount("rich", "secret pass", INT64_MAX - 1, {}).token;
    EXPECT_EQ(store.topUp(token, 2), ChangeOutcome::Refused);
    EXPECT_EQ(store.find(token)->money, INT64_MAX - 1);
    // The single row comes from the registration with its opening balance. A second one would mean
    // that the refused top-up was written to the history although the money did not change.
    EXPECT_EQ(store.history(token, 10).size(), 1u);
    // The same amount on a token that was not registered gives a different outcome, so callers can
    // tell a missing account from a refused change.
    EXPECT_EQ(store.topUp(std::string(32, 'd'), 2), ChangeOutcome::UnknownAccount);
}

TEST_P(StoreOnEachBackend, ReferralToAnUnknownAccountCreatesNothing) {
    auto owned = open();
    AccountStore& store = *owned;
    AccountService accounts(store, 500);
    EXPECT_EQ(accounts.registerAccount("lost", "secret pass", std::string(32, 'e')).status,
              RegisterStatus::UnknownReferrer);
    // The status alone does not prove that nothing was stored. If the account were inserted before
    // the referrer was checked and not rolled back, the name would be found here.
    EXPECT_FALSE(store.findLogin("lost"));
}

TEST_P(StoreOnEachBackend, HistoryKeepsABoundedWindowPerAccount) {
    auto owned = open();
    AccountStore& store = *owned;
    AccountService accounts(store, 500);
    const std::string busy = accounts.registerAccount("busy", "secret pass", 0, {}).token;
    const std::string quiet = accounts.registerAccount("quiet", "secret pass", 5, {}).token;
    // Writes balances 1 to kHistoryRowsKept + 50, which is at least 50 rows more than the window
    // holds.
    for (int i = 1; i <= kHistoryRowsKept + 50; ++i) store.setMoney(busy, i);
    // Asks for twice the window, so the count that comes back is set by what was kept and not by
    // the limit passed in.
    auto rows = store.history(busy, kHistoryRowsKept * 2);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kHistoryRowsKept));
    EXPECT_EQ(rows.front().balanceAfter, kHistoryRowsKept + 50);
    // Rows come newest first. The balances 51 to kHistoryRowsKept + 50 are exactly
    // kHistoryRowsKept rows, so 51 is the oldest one left.
    EXPECT_EQ(rows.back().balanceAfter, 51);
    EXPECT_EQ(store.history(quiet, 10).size(), 1u);  // other accounts keep theirs
}

TEST_F(StoreTest, ANameThatLooksLikeATakenOneIsTaken) {
    {
        AccountStore store(file);
        AccountService accounts(store, 500);
        struct Case {
            const char* name;
            RegisterStatus status;
        };
        // The order matters: the cases share one store, and the second and third are taken only
        // because the first created "alice". The last one shows that a merely similar name stays
        // free.
        const Case cases[] = {
            {"alice", RegisterStatus::Created},
            {"Alice", RegisterStatus::NameTaken},
            {"\xd0\xb0lice", RegisterStatus::NameTaken},             // Cyrillic а
            {"alice\xe2\x80\x8b", RegisterStatus::InvalidUserName},  // zero width space
            {"alicia", RegisterStatus::Created},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(accounts.registerAccount(c.name, "secret pass").status, c.status) << c.name;
        }
    }
    // A file from before names were compared so: its rows get their keys when it is opened,
    // and two old names that compare equal both stay, neither stopping the start.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Puts the file into the older state by hand: existing rows lose their name_key, and a row
    // "ALICIA" without a key joins "alicia". Through registerAccount the second name would be
    // refused.
    ASSERT_EQ(sqlite3_exec(db,
                           ("UPDATE accounts SET name_key = NULL;"
                            "INSERT INTO accounts (token, user_name, password_hash, money, "
                            "created_at, referral_code) VALUES ('" +
                            std::string(32, 'f') + "', 'ALICIA', 'h', 0, 0, 'old')")
                               .c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Opening has to fill in the missing keys; otherwise the two registrations below would find
    // nothing to collide with.
    AccountStore reopened(file);
    AccountService accounts(reopened, 500);
    EXPECT_EQ(accounts.registerAccount("ALICE", "secret pass").status, RegisterStatus::NameTaken);
    EXPECT_EQ(accounts.registerAccount("Alicia", "secret pass").status, RegisterStatus::NameTaken);
    EXPECT_TRUE(reopened.findLogin("alicia"));
    EXPECT_TRUE(reopened.findLogin("ALICIA"));
}

// Damage the first page does not show (a torn page deep in the file, or no database at all)
// stops the server at start, naming the file, rather than answering 500 ever after.
TEST_F(StoreTest, DamagedFileIsRefusedAtStartNamingIt) {
    {
        AccountStore store(file);
        for (int i = 0; i < 400; ++i) {
            NewAccount account;
            // The number at the end keeps tokens distinct, since a repeated one could make
            // create() fail: i = 12 gives 31 letters, then "2", then "12".
            account.token = std::string(31, 'a') + std::to_string(i % 10) + std::to_string(i);
            account.userName = "player" + std::to_string(i);
            account.referralCode = "code" + std::to_string(i);
            // Filler that makes the file large: 400 rows with 100 bytes of hash are 40,000 bytes
            // before anything else is counted, above the 32,768 required below. Using create()
            // directly also avoids hashing 400 passwords.
            account.passwordHash = std::string(100, 'h');
            ASSERT_EQ(store.create(account), CreateOutcome::Created);
        }
    }
    const auto size = std::filesystem::file_size(file);
    // With more than 32,768 bytes the middle lies beyond byte 16,384, so the damage below leaves
    // the start of the file untouched.
    ASSERT_GT(size, 8 * 4096u);
    {
        // Both in and out are needed: out alone would truncate the file, and there would be no
        // database left to damage.
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(static_cast<std::streamoff>(size / 2));
        const std::string junk(4096, '\x5a');
        bytes.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    const auto notADatabase = dir.path() / "junk.sqlite";
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the store tries to open it.
    std::ofstream(notADatabase) << std::string(8192, 'j');
    for (const auto& damaged : {file, notADatabase}) {
        try {
            AccountStore store(damaged);
            // Reached only when the constructor did not throw. An exception of another type than
            // SqliteError leaves the loop and fails the test as well.
            ADD_FAILURE() << "opened " << damaged;
        } catch (const SqliteError& e) {
            EXPECT_NE(std::string(e.what()).find(damaged.string()), std::string::npos) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreOnEachBackend, ::testing::ValuesIn(kEveryBackend),
                         [](const auto& info) { return backendName(info.param); });

}  // namespace
}  // namespace account_server::testing
