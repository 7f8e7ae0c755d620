#include "server/account_store.h"

#include <chrono>

#include "server/account_rules.h"
#include "server/schema.h"
#include "server/sqlite_database.h"

namespace account_server {
namespace {

std::int64_t unixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

ChangeKind kindFromName(std::string_view name) {
    for (auto kind : {ChangeKind::StartingBalance, ChangeKind::Game, ChangeKind::TopUp,
                      ChangeKind::Withdrawal}) {
        if (changeKindName(kind) == name) return kind;
    }
    return ChangeKind::Game;
}

}  // namespace

std::string_view changeKindName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::StartingBalance:
            return "start";
        case ChangeKind::Game:
            return "game";
        case ChangeKind::TopUp:
            return "topup";
        case ChangeKind::Withdrawal:
            return "withdraw";
    }
    return "game";
}

namespace {

const SqlQuery kInsertAccount{
    "INSERT INTO accounts (token, user_name, password_hash, money, referrer_id, created_at, "
    "referral_code, session_at, name_key) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?6, ?8) "
    "RETURNING id"};
const SqlQuery kNameTaken{"SELECT 1 FROM accounts WHERE user_name = ?1 OR name_key = ?2"};
const SqlQuery kNamesWithoutKey{
    "SELECT id, user_name FROM accounts WHERE name_key IS NULL ORDER BY id"};
const SqlQuery kKeyTaken{"SELECT 1 FROM accounts WHERE name_key = ?1"};
const SqlQuery kSetNameKey{"UPDATE accounts SET name_key = ?2 WHERE id = ?1"};
const SqlQuery kTokenTaken{
    "SELECT 1 FROM accounts WHERE token = ?1 OR referral_code = ?2 "
    "UNION ALL SELECT 1 FROM retired_sessions WHERE token = ?1"};
const SqlQuery kReferrerId{
    "SELECT id FROM accounts WHERE token = ?1 OR referral_code = ?1 "
    "UNION ALL SELECT account_id FROM retired_sessions WHERE token = ?1"};
const SqlQuery kLogin{"SELECT id, password_hash FROM accounts WHERE user_name = ?1"};
const SqlQuery kAccount{
    "SELECT id, user_name, money, referral_code FROM accounts WHERE token = ?1"};
const SqlQuery kSessionForRenewal{
    "SELECT token, session_at FROM accounts WHERE id = ?1",
    "SELECT token, session_at FROM accounts WHERE id = ?1 FOR UPDATE"};
const SqlQuery kRetireSession{
    "INSERT INTO retired_sessions (token, account_id, retired_at) VALUES (?1, ?2, ?3)"};
const SqlQuery kSetSession{"UPDATE accounts SET token = ?2, session_at = ?3 WHERE id = ?1"};
const SqlQuery kTrimRetiredSessions{
    "DELETE FROM retired_sessions WHERE account_id = ?1 AND id <= (SELECT id FROM "
    "retired_sessions WHERE account_id = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)"};
// A balance change reads and writes under the row's lock, so two instances changing one
// account queue instead of both writing from the same old balance. SQLite's write
// transaction locks the whole file already.
const SqlQuery kAccountForChange{
    "SELECT id, user_name, money FROM accounts WHERE token = ?1",
    "SELECT id, user_name, money FROM accounts WHERE token = ?1 FOR UPDATE"};
const SqlQuery kSetMoney{"UPDATE accounts SET money = ?2 WHERE id = ?1"};
const SqlQuery kInsertHistory{
    "INSERT INTO history (account_id, at, kind, balance_before, balance_after) "
    "VALUES (?1, ?2, ?3, ?4, ?5)"};
const SqlQuery kReadRecord{"SELECT record FROM accounts WHERE token = ?1"};
const SqlQuery kWriteRecord{"UPDATE accounts SET record = ?2 WHERE token = ?1"};
const SqlQuery kTrimHistory{
    "DELETE FROM history WHERE account_id = ?1 AND id <= (SELECT id FROM history "
    "WHERE account_id = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)"};
const SqlQuery kHistory{
    "SELECT h.at, h.kind, h.balance_before, h.balance_after FROM history h "
    "JOIN accounts a ON a.id = h.account_id WHERE a.token = ?1 ORDER BY h.id DESC LIMIT ?2"};
const SqlQuery kReferrals{
    "SELECT r.user_name, r.created_at FROM accounts r "
    "JOIN accounts a ON a.id = r.referrer_id WHERE a.token = ?1 ORDER BY r.id DESC LIMIT ?2"};

}  // namespace

AccountStore::AccountStore(std::unique_ptr<SqlDatabase> database) : database_(std::move(database)) {
    {
        SqlLease session = database_->acquire();
        migrate(*session);
    }
    fillNameKeys();
}

void AccountStore::fillNameKeys() {
    SqlLease session = database_->acquire();
    SqlTransaction transaction(*session);
    SqlResult rows = session->run(kNamesWithoutKey);
    if (rows.empty()) return;
    for (std::size_t i = 0; i < rows.rows(); ++i) {
        const std::string key = userNameKey(rows.text(i, 1));
        if (!session->run(kKeyTaken, {key}).empty()) continue;
        session->run(kSetNameKey, {rows.int64(i, 0), key});
    }
    transaction.commit();
}

AccountStore::AccountStore(const std::filesystem::path& file)
    : AccountStore(std::make_unique<SqliteDatabase>(file)) {}

AccountStore::~AccountStore() = default;

namespace {

CreateOutcome insertAccount(SqlSession& session, const NewAccount& account,
                            const std::string& nameKey) {
    SqlTransaction transaction(session);
    if (!session.run(kNameTaken, {account.userName, nameKey}).empty()) {
        return CreateOutcome::NameTaken;
    }
    if (!session.run(kTokenTaken, {account.token, account.referralCode}).empty()) {
        return CreateOutcome::TokenTaken;
    }
    SqlParam referrerId = nullptr;
    if (account.referrerToken) {
        SqlResult referrer = session.run(kReferrerId, {*account.referrerToken});
        if (referrer.empty()) return CreateOutcome::UnknownReferrer;
        referrerId = referrer.int64(0, 0);
    }
    const std::int64_t now = unixNow();
    const std::int64_t id =
        session
            .run(kInsertAccount, {account.token, account.userName, account.passwordHash,
                                  account.money, referrerId, now, account.referralCode, nameKey})
            .int64(0, 0);
    session.run(kInsertHistory, {id, now, changeKindName(ChangeKind::StartingBalance),
                                 std::int64_t{0}, account.money});
    transaction.commit();
    return CreateOutcome::Created;
}

}  // namespace

CreateOutcome AccountStore::create(const NewAccount& account) {
    const std::string nameKey = userNameKey(account.userName);
    SqlLease session = database_->acquire();
    try {
        return insertAccount(*session, account, nameKey);
    } catch (const SqlConflict&) {
        // Another instance took the name (or, once in an age, the token) between the look
        // and the insert.
        return session->run(kNameTaken, {account.userName, nameKey}).empty()
                   ? CreateOutcome::TokenTaken
                   : CreateOutcome::NameTaken;
    }
}

std::optional<LoginRow> AccountStore::findLogin(std::string_view userName) {
    SqlLease session = database_->acquire();
    SqlResult row = session->run(kLogin, {userName});
    if (row.empty()) return std::nullopt;
    return LoginRow{row.int64(0, 0), row.text(0, 1)};
}

std::string AccountStore::renewSession(std::int64_t accountId, std::string_view newToken,
                                       std::int64_t now, std::int64_t graceSeconds) {
    SqlLease session = database_->acquire();
    SqlTransaction transaction(*session);
    SqlResult row = session->run(kSessionForRenewal, {accountId});
    std::string current = row.text(0, 0);
    const std::int64_t setAt = row.int64(0, 1);
    if (now >= setAt && now - setAt < graceSeconds) return current;
    session->run(kRetireSession, {current, accountId, now});
    session->run(kSetSession, {accountId, newToken, now});
    session->run(kTrimRetiredSessions, {accountId, std::int64_t{kRetiredSessionsKept}});
    transaction.commit();
    return std::string(newToken);
}

std::optional<Account> AccountStore::find(std::string_view token) {
    SqlLease session = database_->acquire();
    SqlResult row = session->run(kAccount, {token});
    if (row.empty()) return std::nullopt;
    return Account{std::string(token), row.text(0, 1), row.int64(0, 2), row.text(0, 3)};
}

ChangeOutcome AccountStore::change(std::string_view token, ChangeKind kind,
                                   const NextBalance& next) {
    SqlLease session = database_->acquire();
    SqlTransaction transaction(*session);
    SqlResult row = session->run(kAccountForChange, {token});
    if (row.empty()) return ChangeOutcome::UnknownAccount;
    const std::int64_t id = row.int64(0, 0);
    const std::int64_t before = row.int64(0, 2);
    const std::optional<std::int64_t> after = next(before);
    if (!after) return ChangeOutcome::Refused;
    // The game writes its whole balance on every pause; only real changes make history.
    if (*after == before) return ChangeOutcome::Done;
    session->run(kSetMoney, {id, *after});
    session->run(kInsertHistory, {id, unixNow(), changeKindName(kind), before, *after});
    session->run(kTrimHistory, {id, std::int64_t{kHistoryRowsKept}});
    transaction.commit();
    return ChangeOutcome::Done;
}
ChangeOutcome AccountStore::setMoney(std::string_view token, std::int64_t money) {
    return change(token, ChangeKind::Game, [money](std::int64_t) { return money; });
}

CheckedWrite AccountStore::setMoneyIf(std::string_view token, std::int64_t expected,
                                      std::int64_t money) {
    CheckedWrite result;
    result.outcome =
        change(token, ChangeKind::Game, [&](std::int64_t current) -> std::optional<std::int64_t> {
            result.balance = current;
            if (current != expected) return std::nullopt;
            result.balance = money;
            return money;
        });
    return result;
}

ChangeOutcome AccountStore::topUp(std::string_view token, std::int64_t amount) {
    return change(token, ChangeKind::TopUp,
                  [amount](std::int64_t current) -> std::optional<std::int64_t> {
                      std::int64_t result = 0;
                      if (amount <= 0 || __builtin_add_overflow(current, amount, &result)) {
                          return std::nullopt;
                      }
                      return result;
                  });
}

ChangeOutcome AccountStore::withdraw(std::string_view token, std::int64_t amount) {
    return change(token, ChangeKind::Withdrawal,
                  [amount](std::int64_t current) -> std::optional<std::int64_t> {
                      if (amount <= 0 || current < amount) return std::nullopt;
                      return current - amount;
                  });
}

RecordRead AccountStore::readRecord(std::string_view token) {
    SqlLease session = database_->acquire();
    SqlResult row = session->run(kReadRecord, {token});
    RecordRead result;
    if (row.empty()) return result;
    result.accountFound = true;
    if (!row.isNull(0, 0)) result.record = row.text(0, 0);
    return result;
}

bool AccountStore::writeRecord(std::string_view token, std::string_view record) {
    SqlLease session = database_->acquire();
    return session->run(kWriteRecord, {token, record}).changed() == 1;
}

std::vector<HistoryEntry> AccountStore::history(std::string_view token, int limit) {
    SqlLease session = database_->acquire();
    SqlResult rows = session->run(kHistory, {token, std::int64_t{limit}});
    std::vector<HistoryEntry> entries;
    for (std::size_t i = 0; i < rows.rows(); ++i) {
        entries.push_back(
            {rows.int64(i, 0), kindFromName(rows.text(i, 1)), rows.int64(i, 2), rows.int64(i, 3)});
    }
    return entries;
}

std::vector<Referral> AccountStore::referrals(std::string_view token, int limit) {
    SqlLease session = database_->acquire();
    SqlResult rows = session->run(kReferrals, {token, std::int64_t{limit}});
    std::vector<Referral> entries;
    for (std::size_t i = 0; i < rows.rows(); ++i) {
        entries.push_back({rows.text(i, 0), rows.int64(i, 1)});
    }
    return entries;
}

}  // namespace account_server
