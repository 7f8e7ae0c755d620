/*
 * Fills the account settings from three sources, each overriding the one before: settings.json in
 * the data directory, the environment, then the command line. takeAccountFlags sets the account
 * flags aside and returns the other arguments; the first call of accountSettings() then builds the
 * one settings object. The flags must be taken before that call, since later ones are kept but no
 * longer applied. A source changes only the settings it names, so the others keep their earlier
 * value.
 */
#include "game/account/settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/services/json.h"
#include "engine/services/kv_store.h"
#include "engine/services/log.h"

namespace {

// Ties a setting's flag and JSON member to its field; the pointer to member lets the same loops
// serve every setting.
struct Key {
    const char* flag;
    const char* fileMember;
    std::string AccountSettings::*field;
};

// applyAccountEnvironment takes entry 0 by index, so the account server must stay first.
constexpr Key kKeys[] = {
    {"--account-url", "accountServerUrl", &AccountSettings::accountServerUrl},
    {"--account-portal-url", "accountPortalUrl", &AccountSettings::accountPortalUrl},
    {"--web-portal-url", "webPortalUrl", &AccountSettings::webPortalUrl},
    {"--store-link-1", "storeLinkGame1", &AccountSettings::storeLinkGame1},
    {"--store-link-2", "storeLinkGame2", &AccountSettings::storeLinkGame2},
};

// Paths are appended to the base addresses, so a trailing slash would double.
std::string withoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// The two store links are kept exactly as given; the other addresses lose every trailing slash, so
// "host//" is stored as "host".
void assign(AccountSettings& settings, const Key& key, std::string value) {
    const bool isBase = key.field != &AccountSettings::storeLinkGame1 &&
                        key.field != &AccountSettings::storeLinkGame2;
    settings.*key.field = isBase ? withoutTrailingSlash(std::move(value)) : std::move(value);
}

const Key* keyForFlag(std::string_view name) {
    for (const Key& key : kKeys)
        if (name == key.flag) return &key;
    return nullptr;
}

}  // namespace

namespace {

// The account flags of the command line, kept until the settings are first needed.
std::vector<std::string>& keptFlags() {
    static std::vector<std::string> flags;
    return flags;
}

}  // namespace

AccountSettings& accountSettings() {
    // The lambda runs once, on the first call; later calls return the same object, including
    // changes made through the reference.
    static AccountSettings settings = [] {
        AccountSettings made;
        applyAccountSettingsFile(eng::dataDirectory() / "settings.json", made);
        applyAccountEnvironment(made);
        applyAccountFlags(keptFlags(), made);
        return made;
    }();
    return settings;
}

std::vector<std::string> takeAccountFlags(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!isAccountFlag(args[i])) {
            rest.push_back(args[i]);
            continue;
        }
        keptFlags().push_back(args[i]);
        // A flag without '=' owns the next argument, whatever it looks like: of "--store-link-1",
        // "a", "b", the first two are kept and "b" is returned. A flag at the very end is kept
        // alone, and applyAccountFlags reports it.
        if (args[i].find('=') == std::string::npos && i + 1 < args.size())
            keptFlags().push_back(args[++i]);
    }
    return rest;
}

void applyAccountSettingsFile(const std::filesystem::path& file, AccountSettings& settings) {
    std::error_code ec;
    // A missing file is no error: the settings stay as they are and nothing is logged. With ec
    // passed, a failed check does not throw and counts as missing too.
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Copying through rdbuf() leaves the state of `in` alone, so this catches a file that could
    // not be opened; an empty file goes on to the parser.
    if (!in && !in.eof()) {
        eng::Log::error("settings: cannot read " + file.filename().string());
        return;
    }
    applyAccountSettingsText(text.str(), file.filename().string(), settings);
}

void applyAccountSettingsText(std::string_view text, const std::string& name,
                              AccountSettings& settings) {
    eng::JsonParse parsed = eng::parseJson(text);
    // Valid JSON of another kind, such as an array, is refused here as well, before any setting
    // has changed.
    if (!parsed.value || !parsed.value->is_object()) {
        // Only the position: the parser's own message quotes the file's bytes, which may hold
        // control characters or a secret.
        eng::Log::error("settings: " + name + " is not a JSON object" +
                        (parsed.value ? std::string()
                         : parsed.errorByte
                             ? " (parse error at byte " + std::to_string(parsed.errorByte) + ")"
                             : std::string(" (a value out of range)")));
        return;
    }
    for (const Key& key : kKeys) {
        auto found = parsed.value->find(key.fileMember);
        if (found == parsed.value->end()) continue;
        // One member of the wrong type is logged and skipped; the remaining ones still apply.
        if (!found->is_string()) {
            eng::Log::error(std::string("settings: ") + key.fileMember + " must be a string");
            continue;
        }
        assign(settings, key, found->get<std::string>());
    }
}

void applyAccountEnvironment(AccountSettings& settings) {
    const char* url = std::getenv("VELMORA_ACCOUNT_URL");
    // An empty variable counts as unset, so it cannot blank an address read from the file.
    if (url && *url) assign(settings, kKeys[0], url);
}

bool isAccountFlag(std::string_view arg) {
    const auto equals = arg.find('=');
    // Without an '=', equals is npos and substr takes the whole argument as the name.
    return keyForFlag(arg.substr(0, equals)) != nullptr;
}

std::vector<std::string> applyAccountFlags(const std::vector<std::string>& args,
                                           AccountSettings& settings) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto equals = arg.find('=');
        const Key* key = keyForFlag(std::string_view(arg).substr(0, equals));
        if (!key) {
            rest.push_back(arg);
        } else if (equals != std::string::npos) {
            // Only the first '=' separates, so "--store-link-1=a?b=c" stores "a?b=c"; nothing
            // after the '=' stores an empty value.
            assign(settings, *key, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // Moving i on consumes the value, which would otherwise be looked at as an argument of
            // its own.
            assign(settings, *key, args[++i]);
        } else {
            eng::Log::error(std::string(key->flag) + " needs a value");
        }
    }
    return rest;
}
