// The process-wide store and the data directory.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/services/kv_store.h"
#include "engine/services/log.h"

namespace eng {
namespace {

struct Globals {
    std::mutex mutex;
    std::unique_ptr<KeyValueStore> prefs;
    std::optional<std::filesystem::path> dataDirectoryOverride;
};

// Built on the first call, so code running during static initialisation can use it too.
Globals& globals() {
    static Globals state;
    return state;
}

// A variable set to an empty string counts as unset, so callers move on to their next choice.
const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path homeDirectory() {
    if (const char* home = nonEmptyEnv("HOME")) return home;
    // No $HOME (services, some CI shells): ask the user database.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    // Last resort, when neither the environment nor the user database gives a home.
    return std::filesystem::current_path();
}

std::filesystem::path defaultDataDirectory() {
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "velmora";
    }
    return homeDirectory() / ".local" / "share" / "velmora";
}

}  // namespace

// The memory store made here stays until setPrefs replaces it, and what was written to it is not
// carried over.
KeyValueStore& prefs() {
    std::lock_guard lock(globals().mutex);
    if (!globals().prefs) globals().prefs = makeMemoryStore();
    return *globals().prefs;
}

void setPrefs(std::unique_ptr<KeyValueStore> store) {
    std::lock_guard lock(globals().mutex);
    // The old store is destroyed by this assignment, so references taken earlier from prefs() end
    // here.
    globals().prefs = std::move(store);
}

std::filesystem::path dataDirectory() {
    std::filesystem::path dir;
    {
        std::lock_guard lock(globals().mutex);
        // An override is used exactly as given, with no "velmora" added.
        dir = globals().dataDirectoryOverride.value_or(defaultDataDirectory());
    }
    std::error_code error;
    // With an error code this does not throw, and a directory that already exists is no error.
    // After a failure the path is still returned, so a caller can't take it as proof that the
    // directory exists.
    std::filesystem::create_directories(dir, error);
    if (error)
        Log::error("Could not create the data directory " + dir.string() + ": " + error.message());
    return dir;
}

std::filesystem::path cacheDirectory() {
    std::filesystem::path dir;
    if (const char* own = nonEmptyEnv("VELMORA_CACHE_DIR"))
        dir = own;
    else if (const char* xdg = nonEmptyEnv("XDG_CACHE_HOME"))
        dir = std::filesystem::path(xdg) / "velmora";
    else
        dir = homeDirectory() / ".cache" / "velmora";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // Unlike dataDirectory, failure is told only by the empty path, with no log line.
    return error ? std::filesystem::path{} : dir;
}

void setDataDirectory(const std::filesystem::path& dir) {
    std::lock_guard lock(globals().mutex);
    if (dir.empty()) {
        globals().dataDirectoryOverride.reset();
    } else {
        globals().dataDirectoryOverride = dir;
    }
}

}  // namespace eng
