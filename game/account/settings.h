#pragma once
// Where the game finds the account server, the two account portals and the store pages of our
// other games. Defaults point at the local account server (`./velmora play` starts it on port
// 8765); the settings file, then VELMORA_ACCOUNT_URL, then the command line override them.
//
// Settings file (eng::dataDirectory()/"settings.json"), every member optional, others ignored:
//   {"accountServerUrl": "https://accounts.example", "accountPortalUrl": "...",
//    "webPortalUrl": "...", "storeLinkGame1": "...", "storeLinkGame2": "..."}
// Flags: --account-url URL, --account-portal-url URL, --web-portal-url URL, --store-link-1 URL,
// --store-link-2 URL (also written --flag=URL).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct AccountSettings {
    static constexpr const char* kLocalServerUrl = "http://127.0.0.1:8765";

    std::string accountServerUrl = kLocalServerUrl;
    // Empty: the same address as the account server (the local server serves the portals too).
    std::string accountPortalUrl;
    std::string webPortalUrl;
    std::string storeLinkGame1 = "https://play.google.com/store/apps/details?id=vn.velmora.fishing";
    std::string storeLinkGame2 = "https://play.google.com/store/apps/details?id=vn.velmora.kitchen";
    // Whether a start signs in with the session the last login left (game/account/
    // kept_session.h). A scripted run sets it false: its taps are meant for the login panel, so
    // it starts signed out whatever the data directory remembers.
    bool signInFromKeptSession = true;

    const std::string& accountPortal() const {
        return accountPortalUrl.empty() ? accountServerUrl : accountPortalUrl;
    }
    const std::string& webPortal() const {
        return webPortalUrl.empty() ? accountServerUrl : webPortalUrl;
    }
};

// The settings the running game uses, made at the first call from the defaults, the settings
// file of eng::dataDirectory() (so set the data directory before), the environment, and the
// flags handed to takeAccountFlags.
AccountSettings& accountSettings();
// For the app's main: keeps the account flags among the arguments for accountSettings() and
// answers the others, in order, for the app's own parser.
std::vector<std::string> takeAccountFlags(const std::vector<std::string>& args);

// Applies the members of a settings file. An absent file changes nothing; a file that cannot be
// read or parsed is logged and changes nothing.
void applyAccountSettingsFile(const std::filesystem::path& file, AccountSettings& settings);
// The same for a file's text; `name` names it in log lines.
void applyAccountSettingsText(std::string_view text, const std::string& name,
                              AccountSettings& settings);
// VELMORA_ACCOUNT_URL, when set and not empty, is the account server's address.
void applyAccountEnvironment(AccountSettings& settings);
// Applies the account flags among the arguments and answers the others, in order. A flag
// without its value is logged and dropped.
std::vector<std::string> applyAccountFlags(const std::vector<std::string>& args,
                                           AccountSettings& settings);
// True for the names of the account flags, so an app's own parser can pass them by.
bool isAccountFlag(std::string_view arg);
