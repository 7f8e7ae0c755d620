#pragma once
// The accounts: their balances, farm records and the history of every balance change, kept
// in a SQL database (SQLite or PostgreSQL). Every method is safe to call from several threads;
// each runs on a session of its own and one that writes more than one row is one transaction.
// Methods throw StoreUnavailable when the database cannot be reached.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/sql_database.h"

namespace account_server {

inline constexpr std::size_t kMaxRecordBytes = 64 * 1024;
// Each account keeps the newest this many balance changes; older rows are dropped as new
// ones come, so a game that writes on every pause cannot grow the file without end.
inline constexpr int kHistoryRowsKept = 1000;

// Replaced session values kept per account, so old referral links keep crediting.
inline constexpr int kRetiredSessionsKept = 100;

struct Account {
    std::string token;  // the current session value
    std::string userName;
    std::int64_t money = 0;
    std::string referralCode;
};

struct LoginRow {
    std::int64_t accountId = 0;
    std::string passwordHash;
};

// What a balance change is recorded as in the history.
enum class ChangeKind { StartingBalance, Game, TopUp, Withdrawal };
std::string_view changeKindName(ChangeKind kind);

struct HistoryEntry {
    std::int64_t unixTime = 0;
    ChangeKind kind = ChangeKind::Game;
    std::int64_t balanceBefore = 0;
    std::int64_t balanceAfter = 0;
};

struct Referral {
    std::string userName;
    std::int64_t unixTime = 0;
};

struct RecordRead {
    bool accountFound = false;
    std::optional<std::string> record;  // empty when the account never stored one
};

enum class ChangeOutcome { Done, UnknownAccount, Refused };

// A checked balance write: Refused when the stored balance was not the one expected, and
// `balance` is then the stored one (after the write otherwise).
struct CheckedWrite {
    ChangeOutcome outcome = ChangeOutcome::Done;
    std::int64_t balance = 0;
};

struct NewAccount {
    std::string token;  // its first session value
    std::string referralCode;
    std::string userName;
    std::string passwordHash;
    std::int64_t money = 0;
    // A referral code, or a session value of the referrer, current or replaced.
    std::optional<std::string> referrerToken;
};

// NameTaken: an account has this name or one that compares equal (see userNameKey).
// TokenTaken: the token or the referral code drawn is in use; draw again.
enum class CreateOutcome { Created, NameTaken, TokenTaken, UnknownReferrer };

class AccountStore {
  public:
    // Brings the database's schema up to date first.
    explicit AccountStore(std::unique_ptr<SqlDatabase> database);
    // A SQLite file. Throws SqliteError naming the file when it cannot be opened or fails its
    // integrity check.
    explicit AccountStore(const std::filesystem::path& file);
    ~AccountStore();

    SqlDatabase& database() { return *database_; }

    CreateOutcome create(const NewAccount& account);

    std::optional<LoginRow> findLogin(std::string_view userName);
    // The session value a login answers at `now`: the current one when it was set less than
    // `graceSeconds` ago (a double tap, a retried login), else `newToken`, which replaces it;
    // the replaced value is kept for referrals only.
    std::string renewSession(std::int64_t accountId, std::string_view newToken, std::int64_t now,
                             std::int64_t graceSeconds);
    std::optional<Account> find(std::string_view token);

    // The game's write: the balance becomes `money`, whatever it was.
    ChangeOutcome setMoney(std::string_view token, std::int64_t money);
    // The same, only while the balance is still `expected`: a game that read a balance, played
    // and writes back cannot undo a portal change made meanwhile.
    CheckedWrite setMoneyIf(std::string_view token, std::int64_t expected, std::int64_t money);
    // Portal changes by an amount; Refused when the result would overflow or go below zero.
    ChangeOutcome topUp(std::string_view token, std::int64_t amount);
    ChangeOutcome withdraw(std::string_view token, std::int64_t amount);

    RecordRead readRecord(std::string_view token);
    // False for an unknown account. The record must already respect kMaxRecordBytes.
    bool writeRecord(std::string_view token, std::string_view record);

    // Newest first.
    std::vector<HistoryEntry> history(std::string_view token, int limit);
    std::vector<Referral> referrals(std::string_view token, int limit);

  private:
    // `next` maps the current balance to the new one, or to nothing to refuse the change.
    using NextBalance = std::function<std::optional<std::int64_t>(std::int64_t)>;
    ChangeOutcome change(std::string_view token, ChangeKind kind, const NextBalance& next);

    // Gives rows made before names had keys theirs; a key that two old names share stays
    // with the older account only.
    void fillNameKeys();

    std::unique_ptr<SqlDatabase> database_;
};

}  // namespace account_server
