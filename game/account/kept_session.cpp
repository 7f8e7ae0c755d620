/*
 * Keeps at most one session in the save store, spread over three keys: a new login's values
 * replace the old ones even when they belong to another server. The id's key stands for the whole
 * session, so reading and forgetting both look for it first.
 */
#include "game/account/kept_session.h"

#include "engine/services/kv_store.h"
#include "game/account/account_texts.h"

void keepSession(const std::string& server, const std::string& id, const std::string& user) {
    // An unusable id changes nothing, so a session kept earlier stays.
    if (!isUsableUserId(id)) return;
    eng::KeyValueStore& store = eng::prefs();
    store.setString(kKeptSessionServerKey, server);
    store.setString(kKeptSessionUserKey, user);
    store.setString(kKeptSessionKey, id);
}

std::optional<KeptSession> keptSession(const std::string& server) {
    const eng::KeyValueStore& store = eng::prefs();
    if (!store.hasKey(kKeptSessionKey) || store.getString(kKeptSessionServerKey) != server)
        return std::nullopt;
    KeptSession kept{store.getString(kKeptSessionKey), store.getString(kKeptSessionUserKey)};
    // The stored text is checked again on the way out, so callers never receive an id that
    // keepSession would have refused.
    if (!isUsableUserId(kept.id)) return std::nullopt;
    return kept;
}

void forgetSession(const std::string& id) {
    eng::KeyValueStore& store = eng::prefs();
    if (!store.hasKey(kKeptSessionKey) || store.getString(kKeptSessionKey) != id) return;
    store.deleteKey(kKeptSessionKey);
    store.deleteKey(kKeptSessionUserKey);
    store.deleteKey(kKeptSessionServerKey);
}
