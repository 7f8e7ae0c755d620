/*
 * Keeps one player's session with the account server: login, balance and farm record, all sent as
 * HTTP GETs whose answers arrive later in callbacks. A login starts a session, then reads the
 * balance and after it the record; writes are held back until that chain ends. The balance is held
 * twice, as _money (the game's view) and serverMoney_ (the last value known on the server), and
 * their difference is what the game has still to write. Callbacks carry the id they were sent
 * with, so an answer for an earlier session does not change the present one.
 */
#include "game/account/get_api.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/published.h"
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "game/account/account_texts.h"
#include "game/account/kept_session.h"
#include "game/account/portal_links.h"
#include "game/account/settings.h"
#include "game/base/component_types.h"
#include "game/persistence/farm_record_json.h"
#include "game/persistence/player_prefs_controller.h"

VELMORA_GAME_COMPONENT(GetAPI)

namespace {

// Saturates instead of overflowing: a balance can only be wrong, never undefined.
std::int64_t addSaturated(std::int64_t balance, std::int64_t change) {
    std::int64_t sum;
    if (!__builtin_add_overflow(balance, change, &sum)) return sum;
    // An overflow needs a non-zero change, so its sign tells which end was passed: the largest
    // balance plus 1 stays the largest balance.
    return change > 0 ? std::numeric_limits<std::int64_t>::max()
                      : std::numeric_limits<std::int64_t>::min();
}

void logFailure(const eng::HttpResult& result) {
    eng::Log::error("Error: " + result.error);
}

// An HTTP error does not count as answered even when its body is useful; the 409 that carries the
// current balance is handled on the failure path of moneyWritten().
bool answered(const eng::HttpResult& result) {
    return result.outcome == eng::HttpOutcome::Answer;
}

// Runs fn with the client when it is still alive when the answer arrives.
template <class Fn>
eng::HttpClient::Callback whileAlive(GetAPI* api, Fn fn) {
    // Holds a Ref and not the raw pointer, because an answer can come after the component is
    // destroyed. In that case fn is dropped, along with any follow-up step it holds.
    return [self = eng::Ref<GetAPI>(api), fn = std::move(fn)](const eng::HttpResult& result) {
        if (GetAPI* alive = self.get()) fn(*alive, result);
    };
}

}  // namespace

GetAPI* GetAPI::instance(eng::World& world) {
    return eng::published<GetAPI>(world);
}

GetAPI::GetAPI() {
    setServerUrl(accountSettings().accountServerUrl);
}

void GetAPI::awake() {
    // The first instance stays published across scene loads. A later one destroys its own object
    // and returns before it registers a listener, so lifecycle events are not handled twice.
    GetAPI* published = instance(world());
    if (published && published != this) {
        world().destroy(&gameObject());
        return;
    }
    eng::publish(world(), this);
    eng::publish<AccountLink>(world(), this);
    world().keepAcrossLoads(&gameObject());
    eng::Ref<GetAPI> self(this);
    lifecycleListener_ = eng::addLifecycleListener([self](eng::Lifecycle event) {
        if (GetAPI* api = self.get()) api->onLifecycle(event);
    });
}

void GetAPI::onDestroy() {
    if (lifecycleListener_) eng::removeLifecycleListener(lifecycleListener_);
    lifecycleListener_ = 0;
    // A duplicate that gave way in awake() is destroyed too and must not unpublish the instance
    // that stays.
    if (instance(world()) != this) return;
    eng::unpublish(world(), this);
    eng::unpublish<AccountLink>(world(), this);
}

void GetAPI::start() {
    if (instance(world()) == this && accountSettings().signInFromKeptSession) resumeKeptSession();
}

// Some addresses are shared: login and balance read both use /api/user, and reading and writing
// the record both use /api/data. Those requests differ only in their query values. serverUrl_ is
// also what a kept session is stored and looked up under.
void GetAPI::setServerUrl(const std::string& serverUrl) {
    serverUrl_ = serverUrl;
    baseUrl = serverUrl + "/api/user";
    baseUrlName = serverUrl + "/api/username";
    baseMoney = serverUrl + "/api/user";
    baseUpdateMoney = serverUrl + "/api/money";
    baseUrlGetDataGame = serverUrl + "/api/data";
    baseUrlUpdateDataGame = serverUrl + "/api/data";
    baseUrlRef = serverUrl + "/api/ref";
}

void GetAPI::ClickBtnOKLogin(const std::string& user, const std::string& pass, Action callback) {
    _user = user;
    _pass = pass;
    // Stored before the call below, since GetUserID() takes its copy of the callback from _action.
    _action = std::move(callback);
    GetUserID(user, pass);
}

void GetAPI::GetUserID(const std::string& username, const std::string& pass) {
    // Counts as a login under way until loginFinished(), which each outcome below has to reach: no
    // answer, refused, or the end of the reads. A missed call would leave canWrite() false.
    ++loginsRunning_;
    // Each login tells its own caller, even when another login has replaced _action since.
    Action action = _action;
    auto tell = [action](bool ok, const std::string& text) {
        if (action) action(ok, text);
    };
    eng::http().get(
        baseUrl, "", {{"username", username}, {"pass", pass}},
        whileAlive(this, [tell, username](GetAPI& api, const eng::HttpResult& result) {
            if (!answered(result)) {
                logFailure(result);
                api.loginFinished();
                tell(false, "Error: " + result.error);
                return;
            }
            eng::Log::info("Response: " + eng::escapeForLog(loginAnswerForLog(result.body)));
            const std::string id = result.body;
            // Also called for a refused login, which makes the held id unusable. A request that
            // got no answer returns above and leaves the running session as it was.
            api.startSession(id, username);
            if (id == kRefusedLogin) {
                api.loginFinished();
                tell(false, "Login Fail!");
                return;
            }
            api.loggedOut_ = false;
            keepSession(api.serverUrl_, id, username);
            tell(true, "Login success!");
            // The reads use the id of this answer; a later login's answers are its own.
            api.readAccount(id);
        }));
}

// Reads the balance, then the record, and only then ends the login. Each step runs even when the
// one before failed, so the login ends in either case and retryMissingReads() takes up what is
// missing. The caller must have raised loginsRunning_.
void GetAPI::readAccount(const std::string& id) {
    readUserName(id);
    readMoney(id, [self = eng::Ref<GetAPI>(this), id] {
        if (GetAPI* alive = self.get())
            alive->readDataGame(id, [self] {
                if (GetAPI* again = self.get()) {
                    again->loginFinished();
                    again->retryMissingReads();
                }
            });
    });
}

// True means that the reads were started, not that the server accepted the id. If the server no
// longer knows it, the reads end in sessionGone(), which forgets the kept session.
bool GetAPI::resumeKeptSession() {
    if (isUsableUserId(_userID) || loginInProgress()) return false;
    const std::optional<KeptSession> kept = keptSession(serverUrl_);
    if (!kept) return false;
    eng::Log::info("signing in with the session of the last login");
    // No login request is sent, but the reads below end with loginFinished(), so the count has to
    // go up here as well.
    ++loginsRunning_;
    startSession(kept->id, kept->user);
    loggedOut_ = false;
    readAccount(kept->id);
    return true;
}

// The id stays in place: needsLogin() answers true from now on, while canWrite() does not look at
// loggedOut_, so changes can still be saved.
void GetAPI::markLoggedOut() {
    loggedOut_ = true;
    if (_userID) forgetSession(*_userID);
}

void GetAPI::startSession(const std::string& id, const std::string& user) {
    if (id == kRefusedLogin) {
        _userID = id;  // not usable: nothing is written or read until a login succeeds
        return;
    }
    if (isCurrent(id)) {  // a retried login answered with the value already held
        sessionReplaced_ = false;
        return;
    }
    // The same player logging in again keeps what the last session could not write yet; any
    // other login starts from nothing until its balance is read.
    const bool samePlayer = !sessionUser_.empty() && user == sessionUser_;
    // Taken before the resets below. With 500 known on the server and 530 in the game, 30 is
    // unwritten; for the same player _money becomes 30 and serverMoney_ empty, so a later read of
    // 600 gives 630.
    const std::int64_t unwritten = serverMoney_ ? _money - *serverMoney_ : _money;
    _userID = id;
    sessionUser_ = user;
    sessionReplaced_ = false;
    _money = samePlayer ? unwritten : 0;
    serverMoney_.reset();
    // Until the new session's record has been read, UpdateDataGame() sends nothing, so the farm
    // held from before cannot overwrite this account's.
    recordRead_ = false;
    referralCode_.clear();
    writeConflicts_ = 0;
}

void GetAPI::loginFinished() {
    if (loginsRunning_ > 0) --loginsRunning_;
}

// The status alone is not enough: the body must match as well, so some other 404 does not end the
// session. An answer for an earlier id is ignored. Once sessionReplaced_ is set, writes and
// retries stop until a login clears it, and the error is logged just once.
bool GetAPI::sessionGone(const std::string& id, const eng::HttpResult& result) {
    if (result.outcome != eng::HttpOutcome::HttpError || result.status != 404 ||
        result.body != "unknown id" || !isCurrent(id))
        return false;
    if (!sessionReplaced_)
        eng::Log::error("Error: the account server no longer knows this login; log in again");
    sessionReplaced_ = true;
    forgetSession(id);
    return true;
}

// The name is not part of readsMissing(), so a failed read is logged but not tried again.
void GetAPI::readUserName(const std::string& id) {
    // Sent now, answered before the balance read sent after it: the client keeps the order.
    eng::http().get(baseUrlName, "", {{"id", id}},
                    whileAlive(this, [id](GetAPI& api, const eng::HttpResult& result) {
                        if (!answered(result)) {
                            api.sessionGone(id, result);
                            return logFailure(result);
                        }
                        eng::Log::info("Response: " + eng::escapeForLog(result.body));
                        if (api.isCurrent(id)) api._userName = result.body;
                    }));
}

// next runs after a failure or an unreadable balance too, because the login chain depends on it. A
// failed read leaves serverMoney_ unchanged.
void GetAPI::readMoney(const std::string& id, std::function<void()> next) {
    ++readsInFlight_;
    eng::http().get(
        baseMoney, "", {{"id", id}},
        whileAlive(this, [next = std::move(next), id](GetAPI& api, const eng::HttpResult& result) {
            // Lowered before next runs, so that the follow-up does not count this finished read as
            // still travelling.
            --api.readsInFlight_;
            if (!answered(result)) {
                logFailure(result);
                api.sessionGone(id, result);
            } else if (auto money = parseMoney(result.body)) {
                eng::Log::info("Response: " + eng::escapeForLog(result.body));
                if (api.isCurrent(id)) api.moneyRead(*money);
            } else {
                eng::Log::info("Response: " + eng::escapeForLog(result.body));
                eng::Log::error("Error: Unable to parse money value.");
            }
            if (next) next();
        }));
}

void GetAPI::moneyRead(std::int64_t server) {
    // The game's own change since the last known balance stays on top of what was read: a
    // harvest paid while the read travelled, or coins earned while not connected.
    const std::int64_t own = serverMoney_ ? _money - *serverMoney_ : _money;
    serverMoney_ = server;
    _money = addSaturated(server, own);
    PlayerPrefsController::onCoinsChanged(world()).invoke();
}

void GetAPI::readDataGame(const std::string& id, std::function<void()> next) {
    ++readsInFlight_;
    eng::http().get(
        baseUrlGetDataGame, "", {{"id", id}},
        whileAlive(this, [next = std::move(next), id](GetAPI& api, const eng::HttpResult& result) {
            --api.readsInFlight_;
            if (!answered(result)) {
                logFailure(result);
                api.sessionGone(id, result);
            } else {
                eng::Log::info("Raw response data: " + eng::escapeForLog(result.body));
                if (!api.isCurrent(id)) {
                    // a later login's farm is not this answer's
                } else if (result.body == "null") {
                    api.data = LoDatData{};
                    api.recordRead_ = true;
                } else if (replaceLoDatData(result.body, api.data)) {
                    api.recordRead_ = true;
                }
            }
            if (next) next();
        }));
}

bool GetAPI::readsMissing() const {
    return isUsableUserId(_userID) && !sessionReplaced_ && (!serverMoney_ || !recordRead_);
}

void GetAPI::retryMissingReads() {
    // A running retry_ already covers whatever is missing, so a second sequence is not started
    // beside it.
    if (!readsMissing() || retry_) return;
    eng::Log::error(serverMoney_ ? "Error: the farm record could not be read; it is not saved "
                                   "until it is, trying again shortly"
                                 : "Error: the balance could not be read; not connected, trying "
                                   "again shortly");
    retry_ = startSequence(retryReads());
}

eng::Sequence GetAPI::retryReads() {
    float wait = kFirstRetrySeconds;
    // Ends as soon as both reads are in, or when the session is lost. The wait doubles each round
    // up to kLongestRetrySeconds.
    while (readsMissing()) {
        co_await eng::waitUnscaled(wait);
        wait = std::min(wait * 2, kLongestRetrySeconds);
        // A read still travelling (slow server) or a login under way answers for itself.
        if (!readsMissing() || readsInFlight_ > 0 || loginInProgress()) continue;
        // The session may have changed during the wait, so the id is taken afresh each round.
        const std::string id = *_userID;
        if (!serverMoney_) readMoney(id, nullptr);
        if (!recordRead_) readDataGame(id, nullptr);
    }
    // Cleared so that a later retryMissingReads() can start a new sequence.
    retry_ = {};
}

bool GetAPI::balanceKnown() const {
    // Offline play (no login) has nothing of an account to protect.
    return !isUsableUserId(_userID) || (serverMoney_.has_value() && !sessionReplaced_);
}

// Differs from balanceKnown() when nobody is logged in: that one answers true, this one false.
bool GetAPI::connected() const {
    return isUsableUserId(_userID) && serverMoney_.has_value() && !sessionReplaced_;
}

// Changes only the game's own amount. The difference to serverMoney_ reaches the server with the
// next UpdateMoney().
void GetAPI::AddMoney(int coin) {
    _money = addSaturated(_money, coin);
}

void GetAPI::RemoveMoney(int coin) {
    // Widened before negating, because the smallest int has no positive counterpart in 32 bits.
    _money = addSaturated(_money, -static_cast<std::int64_t>(coin));
}

bool GetAPI::canWrite() const {
    return isUsableUserId(_userID) && !loginInProgress() && !sessionReplaced_;
}

void GetAPI::UpdateMoney(std::int64_t money) {
    // A balance never read is never written: the account's own stays as it is.
    if (!canWrite() || !serverMoney_) return;
    // One balance write at a time: a second one sent now would name the same expected balance,
    // which the first is about to change.
    if (moneyWriteInFlight_) {
        moneyWriteAgain_ = true;  // sent when the one travelling is answered
        return;
    }
    sendMoney(money);
}

// Needs a usable id and a known serverMoney_, both checked by UpdateMoney(). With 500 known and
// 530 to store, it sends sotien=530 and expect=500; a 409 then means the server holds some other
// balance.
void GetAPI::sendMoney(std::int64_t money) {
    moneyWriteInFlight_ = true;
    const std::string id = *_userID;
    eng::http().get(
        baseUpdateMoney, "",
        {{"id", id}, {"sotien", std::to_string(money)}, {"expect", std::to_string(*serverMoney_)}},
        whileAlive(this, [id, money](GetAPI& api, const eng::HttpResult& result) {
            api.moneyWritten(id, money, result);
        }));
}

void GetAPI::moneyWritten(const std::string& id, std::int64_t money,
                          const eng::HttpResult& result) {
    moneyWriteInFlight_ = false;
    // Cleared before UpdateMoney() is called again, since that call may set it anew.
    const bool again = std::exchange(moneyWriteAgain_, false);
    if (!isCurrent(id) || !serverMoney_) return;  // another session's write
    if (answered(result)) {
        eng::Log::info("Response: update money " + eng::escapeForLog(result.body));
        // Takes the amount that was sent, not _money: if 530 was written and the game has reached
        // 545 meanwhile, the other 15 still count as unwritten.
        serverMoney_ = money;
        writeConflicts_ = 0;
        if (again) UpdateMoney(_money);
        return;
    }
    logFailure(result);
    if (sessionGone(id, result)) return;
    const bool conflict = result.outcome == eng::HttpOutcome::HttpError && result.status == 409;
    if (!conflict) {
        // A failed write is sent again at once only if another save was asked for meanwhile.
        // Otherwise the difference stays in _money for the next save.
        if (again) UpdateMoney(_money);
        return;
    }
    // The balance changed on the server since it was read (the portal): the answer is the
    // balance now; our own change goes on top of it and is written again.
    const std::optional<std::int64_t> current = parseMoney(result.body);
    // Example: 500 known, 530 in the game, and the server answers 520. The own 30 goes on top, so
    // 550 is written next, expecting 520.
    if (current) moneyRead(*current);
    // Counts conflicts in a row, as a successful write resets it. Past the limit the loop stops,
    // so a balance that keeps moving cannot cause endless requests.
    if (++writeConflicts_ > kMaxWriteConflicts) {
        eng::Log::error("Error: the balance keeps changing on the server; it is written later");
        writeConflicts_ = 0;
        // The answer held no readable balance, so it is fetched to give the next save a current
        // value to expect.
        if (!current) readMoney(id, nullptr);
        return;
    }
    auto rewrite = [self = eng::Ref<GetAPI>(this)] {
        if (GetAPI* api = self.get()) api->UpdateMoney(api->_money);
    };
    if (current)
        rewrite();
    else
        readMoney(id, rewrite);
}

void GetAPI::UpdateDataGame() {
    // Without recordRead_ an unread record would be replaced by whatever data holds. A failed
    // write is only logged; the next save sends the whole record again.
    if (data.slodat == 0 || !canWrite() || !recordRead_) return;
    // The HTTP client percent-encodes every byte a query value cannot carry ('+' included), so
    // the server decodes exactly the text the serializer wrote.
    const std::string id = *_userID;
    eng::http().get(baseUrlUpdateDataGame, "", {{"id", id}, {"data", writeLoDatData(data)}},
                    whileAlive(this, [id](GetAPI& api, const eng::HttpResult& result) {
                        if (!answered(result)) {
                            logFailure(result);
                            api.sessionGone(id, result);
                            return;
                        }
                        eng::Log::info("Response: " + eng::escapeForLog(result.body));
                    }));
}

void GetAPI::SaveDataToServer() {
    UpdateMoney(_money);
    UpdateDataGame();
}

// Reads without counting as a login, so writes stay allowed meanwhile. The balance keeps the
// game's own change, but a record that can be read replaces data.
void GetAPI::RefeshData() {
    if (!isUsableUserId(_userID) || sessionReplaced_) return;
    const std::string id = *_userID;
    readMoney(id, [self = eng::Ref<GetAPI>(this), id] {
        if (GetAPI* api = self.get())
            api->readDataGame(id, [self] {
                if (GetAPI* again = self.get()) again->retryMissingReads();
            });
    });
}

// Calls then at once when the code is already held or there is no session to ask for; otherwise
// after the answer. The code is empty when none could be had, so the caller has to check for that.
void GetAPI::withReferralCode(std::function<void(const std::string&)> then) {
    if (!referralCode_.empty() || !isUsableUserId(_userID) || sessionReplaced_) {
        then(referralCode_);
        return;
    }
    const std::string id = *_userID;
    eng::http().get(
        baseUrlRef, "", {{"id", id}},
        whileAlive(this, [id, then = std::move(then)](GetAPI& api, const eng::HttpResult& result) {
            if (!answered(result)) {
                logFailure(result);
                api.sessionGone(id, result);
            } else if (api.isCurrent(id) && isReferralCode(result.body)) {
                // Logged without escaping, because isReferralCode() has let through letters and
                // digits only.
                eng::Log::info("Response: " + result.body);
                api.referralCode_ = result.body;
            } else {
                eng::Log::error("Error: not a referral code: " + eng::escapeForLog(result.body));
            }
            then(api.referralCode_);
        }));
}

void GetAPI::OnClickBtnRegister() {
    eng::system().openUrl(portal_links::registration(accountSettings()));
}

// Saves once, however often it is called. payAllHeld() goes first so that whatever it changes is
// part of what is sent.
void GetAPI::SaveBeforeQuit() {
    if (quitSaveDone_) return;
    quitSaveDone_ = true;
    payAllHeld();
    SaveDataToServer();
    // Gives the answers a limited time to arrive. A client that cannot wait, such as the one in a
    // page, only delivers what has already come.
    if (!eng::http().drain(kQuitSaveWaitSeconds))
        eng::Log::error("Error: the account server did not answer before quitting");
}

void GetAPI::onLifecycle(eng::Lifecycle event) {
    switch (event) {
        case eng::Lifecycle::Paused:
        case eng::Lifecycle::FocusLost:
            // Both events save before the matching return event refreshes, since that refresh
            // replaces data with the server's record.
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

// A session whose balance or record is still missing does not need a login, because retryReads()
// goes on asking for them.
bool GetAPI::needsLogin() const {
    return !isUsableUserId(_userID) || loggedOut_ || sessionReplaced_;
}
