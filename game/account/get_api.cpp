#include "game/account/get_api.h"

#include <limits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "game/account/account_texts.h"
#include "game/account/portal_links.h"
#include "game/account/settings.h"
#include "game/core/component_types.h"
#include "game/persistence/farm_record_json.h"

VELMORA_GAME_COMPONENT(GetAPI)

GetAPI* GetAPI::instance = nullptr;

namespace {

// Saturates instead of overflowing: a balance can only be wrong, never undefined.
std::int64_t addSaturated(std::int64_t balance, std::int64_t change) {
    std::int64_t sum;
    if (!__builtin_add_overflow(balance, change, &sum)) return sum;
    return change > 0 ? std::numeric_limits<std::int64_t>::max()
                      : std::numeric_limits<std::int64_t>::min();
}

void logFailure(const eng::HttpResult& result) {
    eng::Log::error("Error: " + result.error);
}

bool answered(const eng::HttpResult& result) {
    return result.outcome == eng::HttpOutcome::Answer;
}

// Runs fn with the client when it is still alive when the answer arrives.
template <class Fn>
eng::HttpClient::Callback whileAlive(GetAPI* api, Fn fn) {
    return [self = eng::Ref<GetAPI>(api), fn = std::move(fn)](const eng::HttpResult& result) {
        if (GetAPI* alive = self.get()) fn(*alive, result);
    };
}

}  // namespace

GetAPI::GetAPI() {
    setServerUrl(accountSettings().accountServerUrl);
}

void GetAPI::awake() {
    if (instance && instance != this) {
        world().destroy(&gameObject());
        return;
    }
    instance = this;
    AccountLink::published = this;
    world().keepAcrossLoads(&gameObject());
    eng::Ref<GetAPI> self(this);
    lifecycleListener_ = eng::addLifecycleListener([self](eng::Lifecycle event) {
        if (GetAPI* api = self.get()) api->onLifecycle(event);
    });
}

void GetAPI::onDestroy() {
    if (lifecycleListener_) eng::removeLifecycleListener(lifecycleListener_);
    lifecycleListener_ = 0;
    if (instance != this) return;
    instance = nullptr;
    AccountLink::published = nullptr;
}

void GetAPI::setServerUrl(const std::string& serverUrl) {
    baseUrl = serverUrl + "/api/user";
    baseUrlName = serverUrl + "/api/username";
    baseMoney = serverUrl + "/api/user";
    baseUpdateMoney = serverUrl + "/api/money";
    baseUrlGetDataGame = serverUrl + "/api/data";
    baseUrlUpdateDataGame = serverUrl + "/api/data";
}

void GetAPI::ClickBtnOKLogin(const std::string& user, const std::string& pass, Action callback) {
    _user = user;
    _pass = pass;
    _action = std::move(callback);
    GetUserID(user, pass);
}

void GetAPI::GetUserID(const std::string& username, const std::string& pass) {
    ++loginsRunning_;
    // Each login tells its own caller, even when another login has replaced _action since.
    Action action = _action;
    auto tell = [action](bool ok, const std::string& text) {
        if (action) action(ok, text);
    };
    eng::http().get(baseUrl, "", {{"username", username}, {"pass", pass}},
                    whileAlive(this, [tell](GetAPI& api, const eng::HttpResult& result) {
                        if (!answered(result)) {
                            logFailure(result);
                            api.loginFinished();
                            tell(false, "Error: " + result.error);
                            return;
                        }
                        eng::Log::info("Response: " + loginAnswerForLog(result.body));
                        api._userID = result.body;
                        if (result.body == kRefusedLogin) {
                            api.loginFinished();
                            tell(false, "Login Fail!");
                            return;
                        }
                        api.loggedOut_ = false;
                        tell(true, "Login success!");
                        // The reads use the id of this answer, whatever a later login stores
                        // meanwhile.
                        const std::string id = result.body;
                        api.readUserName(id);
                        api.readMoney(id, [self = eng::Ref<GetAPI>(&api), id] {
                            if (GetAPI* alive = self.get())
                                alive->readDataGame(id, [self] {
                                    if (GetAPI* again = self.get()) again->loginFinished();
                                });
                        });
                    }));
}

void GetAPI::loginFinished() {
    if (loginsRunning_ > 0) --loginsRunning_;
}

void GetAPI::readUserName(const std::string& id) {
    // Sent now, answered before the balance read sent after it: the client keeps the order.
    eng::http().get(baseUrlName, "", {{"id", id}},
                    whileAlive(this, [](GetAPI& api, const eng::HttpResult& result) {
                        if (!answered(result)) return logFailure(result);
                        eng::Log::info("Response: " + result.body);
                        api._userName = result.body;
                    }));
}

void GetAPI::readMoney(const std::string& id, std::function<void()> next) {
    eng::http().get(
        baseMoney, "", {{"id", id}},
        whileAlive(this, [next = std::move(next)](GetAPI& api, const eng::HttpResult& result) {
            if (!answered(result)) {
                logFailure(result);
            } else if (auto money = parseMoney(result.body)) {
                eng::Log::info("Response: " + result.body);
                api._money = *money;
            } else {
                eng::Log::info("Response: " + result.body);
                eng::Log::error("Error: Unable to parse money value.");
            }
            if (next) next();
        }));
}

void GetAPI::readDataGame(const std::string& id, std::function<void()> next) {
    eng::http().get(
        baseUrlGetDataGame, "", {{"id", id}},
        whileAlive(this, [next = std::move(next)](GetAPI& api, const eng::HttpResult& result) {
            if (!answered(result)) {
                logFailure(result);
            } else {
                eng::Log::info("Raw response data: " + result.body);
                if (result.body == "null")
                    api.data = LoDatData{};
                else
                    replaceLoDatData(result.body, api.data);
            }
            if (next) next();
        }));
}

void GetAPI::AddMoney(int coin) {
    _money = addSaturated(_money, coin);
}

void GetAPI::RemoveMoney(int coin) {
    _money = addSaturated(_money, -static_cast<std::int64_t>(coin));
}

void GetAPI::UpdateMoney(std::int64_t money) {
    if (!isUsableUserId(_userID) || loginInProgress()) return;
    eng::http().get(baseUpdateMoney, "", {{"id", *_userID}, {"sotien", std::to_string(money)}},
                    [](const eng::HttpResult& result) {
                        if (!answered(result)) return logFailure(result);
                        eng::Log::info("Response: update money " + result.body);
                    });
}

void GetAPI::UpdateDataGame() {
    if (data.slodat == 0 || !isUsableUserId(_userID) || loginInProgress()) return;
    // The HTTP client percent-encodes every byte a query value cannot carry ('+' included), so
    // the server decodes exactly the text the serializer wrote.
    eng::http().get(baseUrlUpdateDataGame, "", {{"id", *_userID}, {"data", writeLoDatData(data)}},
                    [](const eng::HttpResult& result) {
                        if (!answered(result)) return logFailure(result);
                        eng::Log::info("Response: " + result.body);
                    });
}

void GetAPI::SaveDataToServer() {
    UpdateMoney(_money);
    UpdateDataGame();
}

void GetAPI::RefeshData() {
    if (!isUsableUserId(_userID)) return;
    const std::string id = *_userID;
    readMoney(id, [self = eng::Ref<GetAPI>(this), id] {
        if (GetAPI* api = self.get()) api->readDataGame(id, nullptr);
    });
}

void GetAPI::OnClickBtnRegister() {
    eng::system().openUrl(portal_links::registration(accountSettings()));
}

void GetAPI::SaveBeforeQuit() {
    if (quitSaveDone_) return;
    quitSaveDone_ = true;
    payAllHeld();
    SaveDataToServer();
    if (!eng::http().drain(kQuitSaveWaitSeconds))
        eng::Log::error("Error: the account server did not answer before quitting");
}

void GetAPI::onLifecycle(eng::Lifecycle event) {
    switch (event) {
        case eng::Lifecycle::Paused:
        case eng::Lifecycle::FocusLost:
            payAllHeld();
            SaveDataToServer();
            break;
        case eng::Lifecycle::Resumed:
            RefeshData();
            eng::Log::info("update data pauseStatus");
            break;
        case eng::Lifecycle::FocusGained:
            RefeshData();
            eng::Log::info("update data focus");
            break;
        case eng::Lifecycle::Quitting:
            SaveBeforeQuit();
            break;
    }
}

bool GetAPI::needsLogin() const {
    return !isUsableUserId(_userID) || loggedOut_;
}
