/*
 * Keeps the key-value pairs in a mutex-guarded map that lasts as long as the store object. The
 * typed setters and getters all go through write and read, where a variant holds each value
 * together with its kind.
 */
#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "engine/services/kv_store.h"

namespace eng {
namespace {

// Same semantics as the file store: the last write decides a key's kind, and a getter of another
// kind answers its fallback.
class MemoryStore final : public KeyValueStore {
  public:
    int getInt(std::string_view key, int fallback) const override {
        return read<int>(key, fallback);
    }
    float getFloat(std::string_view key, float fallback) const override {
        return read<float>(key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        return read<std::string>(key, std::string(fallback));
    }
    void setInt(std::string_view key, int value) override { write(key, value); }
    void setFloat(std::string_view key, float value) override { write(key, value); }
    void setString(std::string_view key, std::string_view value) override {
        // Copied because the view's characters belong to the caller and may be gone after the
        // call.
        write(key, std::string(value));
    }
    bool hasKey(std::string_view key) const override {
        std::lock_guard lock(mutex_);
        return values_.find(key) != values_.end();
    }
    void deleteKey(std::string_view key) override {
        std::lock_guard lock(mutex_);
        if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
    }
    void deleteAll() override {
        std::lock_guard lock(mutex_);
        values_.clear();
    }

  private:
    using Value = std::variant<int, float, std::string>;

    template <typename T>
    T read(std::string_view key, T fallback) const {
        // The value is returned as a copy made under the lock, so no reference into the map gets
        // out.
        std::lock_guard lock(mutex_);
        const auto found = values_.find(key);
        if (found == values_.end()) return fallback;
        // get_if gives null for another kind: after setInt("a", 1), getFloat("a", 2.5f) answers
        // 2.5, not 1.
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    void write(std::string_view key, Value value) {
        std::lock_guard lock(mutex_);
        auto found = values_.find(key);
        if (found == values_.end()) {
            values_.emplace(std::string(key), std::move(value));
        } else {
            // Replaces value and kind together, so a key never holds two kinds.
            found->second = std::move(value);
        }
    }

    // Mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    // std::less<> lets find compare a string_view directly, without building a std::string for
    // each lookup.
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace

std::unique_ptr<KeyValueStore> makeMemoryStore() {
    return std::make_unique<MemoryStore>();
}

}  // namespace eng
