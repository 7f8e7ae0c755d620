#pragma once
// Persistent key-value store of ints, floats and strings. Every write is committed before the
// call returns, so a value survives the process being killed right after.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// Each key holds one int, float or string: the last set decides its kind. A getter answers the
// stored value only when the key holds its kind; an absent key, or one of another kind (getInt on
// a string key), answers the fallback. Thread safe.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
};

// SQLite file store; the parent directory is created if missing. A file that opens and is not a
// store or fails its integrity check is moved aside to "<name>.corrupt-<timestamp>" (an error
// line names the new name) and a fresh store is started. A file that cannot be used as it is
// (no permission, read-only, a folder that cannot be written, locked by another process) is
// left exactly where it is: the error line names the file and the reason, and a memory store
// is returned.
std::unique_ptr<KeyValueStore> openSqliteStore(const std::filesystem::path& file);
// In-memory store for tests and tools.
std::unique_ptr<KeyValueStore> makeMemoryStore();

// The store the running game uses; set by the app at start. Until then (or after setting null) a
// memory store.
KeyValueStore& prefs();
void setPrefs(std::unique_ptr<KeyValueStore> store);

// The user's data directory: --data-dir wins, then $XDG_DATA_HOME/velmora, then
// ~/.local/share/velmora. Created if missing. An empty path removes the override.
std::filesystem::path dataDirectory();
void setDataDirectory(const std::filesystem::path& dir);
// Where what can be made again is kept between runs (what was checked, pictures painted):
// $VELMORA_CACHE_DIR, then $XDG_CACHE_HOME/velmora, then ~/.cache/velmora. Created if missing;
// empty when it cannot be.
std::filesystem::path cacheDirectory();

}  // namespace eng
