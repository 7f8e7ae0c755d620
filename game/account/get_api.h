#pragma once
// The account client: logs the player in, holds the coin balance and the farm record for the
// whole run of the app, and moves both to and from the account server. One object lives across
// scene loads; a second one that comes to life removes itself.
//
// Order of requests: every request goes through eng::http(), which serves them one at a time in
// the order they were sent. A refresh (or a login's reads) started after a save is therefore
// answered with the saved values, never with the copies the save is replacing.
//
// What is written back: only what this session has read. Until the balance has been read the
// account is not connected: coins cannot be spent, the balance is not written, and the read is
// retried; the record likewise is written only after one was read (the answer null for a new
// account counts). A read that fails never stands in for the account's value.
//
// Balance writes are compare-and-set: each carries the balance the server was last known to
// hold. A portal top-up or withdrawal in between makes the server refuse the write and answer
// its balance; the game then applies its own change since to that balance and writes again, so
// neither side undoes the other.
//
// Staying signed in: a successful login's session value (never the password) is kept in the save
// store; the next start signs in with it by itself, reading name, balance and record as a login
// would. Logging out forgets it, and so does the server answering that it no longer knows it.
//
// Quitting: the balance and record are also saved when the app quits, and the quit waits (at
// most kQuitSaveWaitSeconds) until those requests have been answered or have failed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/services/http_client.h"
#include "engine/services/system_services.h"
#include "game/persistence/account_link.h"
#include "game/persistence/farm_record.h"

class GetAPI : public eng::ComponentT<GetAPI>, public AccountLink {
  public:
    static constexpr const char* kTypeName = "GetAPI";
    static constexpr double kQuitSaveWaitSeconds = 4.0;
    // The longest answer the game takes: a farm record of at most 64 KiB and room to spare.
    static constexpr std::size_t kMaxAnswerBytes = 128 * 1024;
    // Reads that failed are tried again after these waits (unscaled seconds), doubling.
    static constexpr float kFirstRetrySeconds = 2.0f;
    static constexpr float kLongestRetrySeconds = 30.0f;
    // A write refused this many times in a row (the portal keeps changing the balance) is left
    // for the next save.
    static constexpr int kMaxWriteConflicts = 5;
    // The one of its world; null when there is none.
    static GetAPI* instance(eng::World& world);

    using LoDatData = ::LoDatData;
    // Told once per login: success and the text for the player.
    using Action = std::function<void(bool, const std::string&)>;

    GetAPI();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Points the six request addresses at an account server.
    void setServerUrl(const std::string& serverUrl);

    void ClickBtnOKLogin(const std::string& user, const std::string& pass, Action callback);
    // The login sequence: login, then user name, balance and record, one after the other.
    void GetUserID(const std::string& username, const std::string& pass);
    // Signs in with the session the last login on this account server left, when there is one
    // and no session yet; the reads follow as after a login. True when it started.
    bool resumeKeptSession();

    // In-memory balance changes; the server learns of them only at the next save.
    void AddMoney(int coin) override;
    void RemoveMoney(int coin) override;
    std::int64_t balance() const override { return _money; }
    bool balanceKnown() const override;
    LoDatData& farmRecord() override { return data; }

    void UpdateMoney(std::int64_t money);
    void UpdateDataGame();
    void SaveDataToServer();
    void RefeshData();
    void OnClickBtnRegister();

    // The account's public referral code, the one value a shared link carries: the login's id
    // moves money and is never put in a link. Empty until read.
    const std::string& referralCode() const { return referralCode_; }
    // Calls `then` with the code, reading it first when the session has none yet; with an
    // empty text when there is no session or the read fails.
    void withReferralCode(std::function<void(const std::string&)> then);

    // Saves and waits for the save requests (bounded); once per run, later calls do nothing.
    void SaveBeforeQuit();
    void onLifecycle(eng::Lifecycle event);

    // A login sent and its sequence not finished yet (its balance and record not arrived or
    // failed). Saves are held back meanwhile: the balance and record in memory are not the
    // account's yet, and writing them would replace the account's own before they are read.
    bool loginInProgress() const { return loginsRunning_ > 0; }
    // The login panel is wanted: no usable id, the player logged out since the last login, or
    // the server no longer knows the id (a newer login replaced it).
    bool needsLogin() const;
    // A session whose balance has been read: coins may be spent and the balance is written.
    bool connected() const;
    // The session has read the farm record (or learnt that the account has none).
    bool recordRead() const { return recordRead_; }
    // Logging out keeps the id (later saves still reach the account) but asks for a login, and
    // the next start does not sign in by itself.
    void markLoggedOut();

    std::string baseUrl;
    std::string baseUrlName;
    std::string baseMoney;
    std::string baseUpdateMoney;
    std::string baseUrlGetDataGame;
    std::string baseUrlUpdateDataGame;
    std::string baseUrlRef;

    std::string _user;
    std::string _pass;  // memory only: never stored, never logged
    std::optional<std::string> _userID;
    std::string _userName;
    std::int64_t _money = 0;
    Action _action;
    LoDatData data;

  private:
    void startSession(const std::string& id, const std::string& user);
    // The reads after a login answer (or a kept session): name, balance, then record.
    void readAccount(const std::string& id);
    bool isCurrent(const std::string& id) const { return _userID && *_userID == id; }
    bool canWrite() const;
    void readUserName(const std::string& id);
    void readMoney(const std::string& id, std::function<void()> next);
    void readDataGame(const std::string& id, std::function<void()> next);
    void moneyRead(std::int64_t server);
    void sendMoney(std::int64_t money);
    void moneyWritten(const std::string& id, std::int64_t money, const eng::HttpResult& result);
    // A 404 "unknown id": the id was replaced by a newer login; nothing more is sent for it.
    bool sessionGone(const std::string& id, const eng::HttpResult& result);
    void loginFinished();
    bool readsMissing() const;
    void retryMissingReads();
    eng::Sequence retryReads();

    // The server's balance as far as this session knows it: read, written and acknowledged, or
    // answered with a refused write. Empty until the session's first read succeeds. While it is
    // known, _money minus it is the game's own change not yet written; before, _money holds the
    // game's own change since the session began.
    std::optional<std::int64_t> serverMoney_;
    bool recordRead_ = false;
    bool sessionReplaced_ = false;
    std::string referralCode_;
    std::string sessionUser_;  // the user name the current session logged in with
    std::string serverUrl_;    // the account server the six addresses point at
    // One balance write at a time: a second one sent before the first is answered would carry
    // an expected balance the first is about to change.
    bool moneyWriteInFlight_ = false;
    bool moneyWriteAgain_ = false;
    int writeConflicts_ = 0;
    int readsInFlight_ = 0;
    eng::SequenceId retry_;

    int loginsRunning_ = 0;
    bool loggedOut_ = false;
    bool quitSaveDone_ = false;
    int lifecycleListener_ = 0;
};
