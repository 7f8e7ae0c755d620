#pragma once
// Staying signed in: the session value of the last successful login (never the password), the
// user name it logged in with and the account server it belongs to, kept in the save store so
// the next start signs in by itself. Logging out, or the server no longer knowing the value (a
// newer login replaced it), forgets it; a failed read (the server away) keeps it.
//
// The values are only ever written from a login's answer, never from what was read back: a
// value that could not be read is not replaced by a default.
#include <optional>
#include <string>

struct KeptSession {
    std::string id;
    std::string user;
};

inline constexpr const char* kKeptSessionKey = "session";
inline constexpr const char* kKeptSessionUserKey = "sessionUser";
inline constexpr const char* kKeptSessionServerKey = "sessionServer";

void keepSession(const std::string& server, const std::string& id, const std::string& user);
// The session kept for this account server; none when there is none, it belongs to another
// server, or it is not a usable id.
std::optional<KeptSession> keptSession(const std::string& server);
// Forgets the kept session, and only when it is `id` (a later login's stays).
void forgetSession(const std::string& id);
