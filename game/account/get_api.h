#pragma once
// The account client: logs the player in, holds the coin balance and the farm record for the
// whole run of the app, and moves both to and from the account server. One object lives across
// scene loads; a second one that comes to life removes itself.
//
// Order of requests: every request goes through eng::http(), which serves them one at a time in
// the order they were sent. A refresh (or a login's reads) started after a save is therefore
// answered with the saved values, never with the copies the save is replacing.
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
    static GetAPI* instance;

    using LoDatData = ::LoDatData;
    // Told once per login: success and the text for the player.
    using Action = std::function<void(bool, const std::string&)>;

    GetAPI();

    void awake() override;
    void onDestroy() override;

    // Points the six request addresses at an account server.
    void setServerUrl(const std::string& serverUrl);

    void ClickBtnOKLogin(const std::string& user, const std::string& pass, Action callback);
    // The login sequence: login, then user name, balance and record, one after the other.
    void GetUserID(const std::string& username, const std::string& pass);

    // In-memory balance changes; the server learns of them only at the next save.
    void AddMoney(int coin) override;
    void RemoveMoney(int coin) override;
    std::int64_t balance() const override { return _money; }
    LoDatData& farmRecord() override { return data; }

    void UpdateMoney(std::int64_t money);
    void UpdateDataGame();
    void SaveDataToServer();
    void RefeshData();
    void OnClickBtnRegister();

    // Saves and waits for the save requests (bounded); once per run, later calls do nothing.
    void SaveBeforeQuit();
    void onLifecycle(eng::Lifecycle event);

    // A login sent and its sequence not finished yet (its balance and record not arrived or
    // failed). Saves are held back meanwhile: the balance and record in memory are not the
    // account's yet, and writing them would replace the account's own before they are read.
    bool loginInProgress() const { return loginsRunning_ > 0; }
    // The login panel is wanted: no usable id, or the player logged out since the last login.
    bool needsLogin() const;
    // Logging out keeps the id (later saves still reach the account) but asks for a login.
    void markLoggedOut() { loggedOut_ = true; }

    std::string baseUrl;
    std::string baseUrlName;
    std::string baseMoney;
    std::string baseUpdateMoney;
    std::string baseUrlGetDataGame;
    std::string baseUrlUpdateDataGame;

    std::string _user;
    std::string _pass;  // memory only: never stored, never logged
    std::optional<std::string> _userID;
    std::string _userName;
    std::int64_t _money = 0;
    Action _action;
    LoDatData data;

  private:
    void readUserName(const std::string& id);
    void readMoney(const std::string& id, std::function<void()> next);
    void readDataGame(const std::string& id, std::function<void()> next);
    void loginFinished();

    int loginsRunning_ = 0;
    bool loggedOut_ = false;
    bool quitSaveDone_ = false;
    int lifecycleListener_ = 0;
};
