#include "server/account_store.h"

#include <chrono>

namespace account_server {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id            INTEGER PRIMARY KEY,
    token         TEXT NOT NULL UNIQUE,
    user_name     TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    money         INTEGER NOT NULL,
    record        TEXT,
    referrer_id   INTEGER REFERENCES accounts(id),
    created_at    INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS history (
    id             INTEGER PRIMARY KEY,
    account_id     INTEGER NOT NULL REFERENCES accounts(id),
    at             INTEGER NOT NULL,
    kind           TEXT NOT NULL,
    balance_before INTEGER NOT NULL,
    balance_after  INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS history_by_account ON history(account_id, id);
CREATE INDEX IF NOT EXISTS accounts_by_referrer ON accounts(referrer_id);
)sql";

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

struct AccountStore::Statements {
    explicit Statements(sqlite3* db)
        : insertAccount(db,
                        "INSERT INTO accounts (token, user_name, password_hash, money, "
                        "referrer_id, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
          nameTaken(db, "SELECT 1 FROM accounts WHERE user_name = ?1"),
          tokenTaken(db, "SELECT 1 FROM accounts WHERE token = ?1"),
          idByToken(db, "SELECT id FROM accounts WHERE token = ?1"),
          login(db, "SELECT token, password_hash FROM accounts WHERE user_name = ?1"),
          account(db, "SELECT id, user_name, money FROM accounts WHERE token = ?1"),
          setMoney(db, "UPDATE accounts SET money = ?2 WHERE id = ?1"),
          insertHistory(db,
                        "INSERT INTO history (account_id, at, kind, balance_before, "
                        "balance_after) VALUES (?1, ?2, ?3, ?4, ?5)"),
          readRecord(db, "SELECT record FROM accounts WHERE token = ?1"),
          writeRecord(db, "UPDATE accounts SET record = ?2 WHERE token = ?1"),
          trimHistory(db,
                      "DELETE FROM history WHERE account_id = ?1 AND id <= (SELECT id FROM "
                      "history WHERE account_id = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)"),
          history(db,
                  "SELECT h.at, h.kind, h.balance_before, h.balance_after FROM history h "
                  "JOIN accounts a ON a.id = h.account_id WHERE a.token = ?1 "
                  "ORDER BY h.id DESC LIMIT ?2"),
          referrals(db,
                    "SELECT r.user_name, r.created_at FROM accounts r "
                    "JOIN accounts a ON a.id = r.referrer_id WHERE a.token = ?1 "
                    "ORDER BY r.id DESC LIMIT ?2") {}

    Statement insertAccount, nameTaken, tokenTaken, idByToken, login, account, setMoney,
        insertHistory, readRecord, writeRecord, trimHistory, history, referrals;
};

AccountStore::AccountStore(const std::filesystem::path& file) : db_(file) {
    try {
        // Damage past the first page only shows when those pages are read: look once now,
        // rather than answer 500 to every request later.
        const std::string verdict = db_.firstText("PRAGMA quick_check(1)");
        if (verdict != "ok") throw SqliteError("integrity check failed: " + verdict);
        // WAL keeps readers off the writer's back; NORMAL still survives a crash of this
        // process.
        db_.exec("PRAGMA journal_mode=WAL");
        db_.exec("PRAGMA synchronous=NORMAL");
        db_.exec("PRAGMA foreign_keys=ON");
        db_.exec(kSchema);
        statements_ = std::make_unique<Statements>(db_.handle());
    } catch (const SqliteError& e) {
        throw SqliteError("the database " + file.string() + " cannot be used (" + e.what() +
                          "); restore it from a backup or move it aside");
    }
}

AccountStore::~AccountStore() = default;

CreateOutcome AccountStore::create(const NewAccount& account) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    auto& s = *statements_;
    {
        StatementUse q(s.nameTaken);
        q->bind(1, account.userName);
        if (q->step()) return CreateOutcome::NameTaken;
    }
    {
        StatementUse q(s.tokenTaken);
        q->bind(1, account.token);
        if (q->step()) return CreateOutcome::TokenTaken;
    }
    std::optional<std::int64_t> referrerId;
    if (account.referrerToken) {
        StatementUse q(s.idByToken);
        q->bind(1, *account.referrerToken);
        if (!q->step()) return CreateOutcome::UnknownReferrer;
        referrerId = q->int64(0);
    }
    const std::int64_t now = unixNow();
    {
        StatementUse q(s.insertAccount);
        q->bind(1, account.token);
        q->bind(2, account.userName);
        q->bind(3, account.passwordHash);
        q->bind(4, account.money);
        if (referrerId) {
            q->bind(5, *referrerId);
        } else {
            q->bindNull(5);
        }
        q->bind(6, now);
        q->run();
    }
    const std::int64_t id = sqlite3_last_insert_rowid(db_.handle());
    {
        StatementUse q(s.insertHistory);
        q->bind(1, id);
        q->bind(2, now);
        q->bind(3, changeKindName(ChangeKind::StartingBalance));
        q->bind(4, std::int64_t{0});
        q->bind(5, account.money);
        q->run();
    }
    transaction.commit();
    return CreateOutcome::Created;
}

std::optional<LoginRow> AccountStore::findLogin(std::string_view userName) {
    std::lock_guard lock(mutex_);
    StatementUse q(statements_->login);
    q->bind(1, userName);
    if (!q->step()) return std::nullopt;
    return LoginRow{q->text(0), q->text(1)};
}

std::optional<Account> AccountStore::find(std::string_view token) {
    std::lock_guard lock(mutex_);
    StatementUse q(statements_->account);
    q->bind(1, token);
    if (!q->step()) return std::nullopt;
    return Account{std::string(token), q->text(1), q->int64(2)};
}

ChangeOutcome AccountStore::change(std::string_view token, ChangeKind kind,
                                   const NextBalance& next) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    auto& s = *statements_;
    std::int64_t id = 0;
    std::int64_t before = 0;
    {
        StatementUse q(s.account);
        q->bind(1, token);
        if (!q->step()) return ChangeOutcome::UnknownAccount;
        id = q->int64(0);
        before = q->int64(2);
    }
    const std::optional<std::int64_t> after = next(before);
    if (!after) return ChangeOutcome::Refused;
    // The game writes its whole balance on every pause; only real changes make history.
    if (*after == before) return ChangeOutcome::Done;
    {
        StatementUse q(s.setMoney);
        q->bind(1, id);
        q->bind(2, *after);
        q->run();
    }
    {
        StatementUse q(s.insertHistory);
        q->bind(1, id);
        q->bind(2, unixNow());
        q->bind(3, changeKindName(kind));
        q->bind(4, before);
        q->bind(5, *after);
        q->run();
    }
    {
        StatementUse q(s.trimHistory);
        q->bind(1, id);
        q->bind(2, std::int64_t{kHistoryRowsKept});
        q->run();
    }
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
    std::lock_guard lock(mutex_);
    StatementUse q(statements_->readRecord);
    q->bind(1, token);
    RecordRead result;
    if (!q->step()) return result;
    result.accountFound = true;
    if (!q->isNull(0)) result.record = q->text(0);
    return result;
}

bool AccountStore::writeRecord(std::string_view token, std::string_view record) {
    std::lock_guard lock(mutex_);
    StatementUse q(statements_->writeRecord);
    q->bind(1, token);
    q->bind(2, record);
    q->run();
    return sqlite3_changes(db_.handle()) == 1;
}

std::vector<HistoryEntry> AccountStore::history(std::string_view token, int limit) {
    std::lock_guard lock(mutex_);
    StatementUse q(statements_->history);
    q->bind(1, token);
    q->bind(2, std::int64_t{limit});
    std::vector<HistoryEntry> rows;
    while (q->step()) {
        rows.push_back({q->int64(0), kindFromName(q->text(1)), q->int64(2), q->int64(3)});
    }
    return rows;
}

std::vector<Referral> AccountStore::referrals(std::string_view token, int limit) {
    std::lock_guard lock(mutex_);
    StatementUse q(statements_->referrals);
    q->bind(1, token);
    q->bind(2, std::int64_t{limit});
    std::vector<Referral> rows;
    while (q->step()) rows.push_back({q->text(0), q->int64(1)});
    return rows;
}

}  // namespace account_server
