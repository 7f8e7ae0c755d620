/*
 * Wraps a SQLite key-value store so that what the game saves can outlive the page. Reads go
 * straight to the wrapped store, while each write or delete is followed by keepPageData(), which
 * calls a function on the page's Module object. openPageStore() opens the inner store and gives it
 * to the wrapper, which owns it from then on.
 */
#include "engine/web/page_store.h"

#include <emscripten.h>

#include <string>
#include <string_view>
#include <utility>

namespace eng::web {
namespace {

// Every write goes to the SQLite store first; once it returns (committed), the page keeps it.
class PageStore final : public KeyValueStore {
  public:
    explicit PageStore(std::unique_ptr<KeyValueStore> store) : store_(std::move(store)) {}

    int getInt(std::string_view key, int fallback) const override {
        return store_->getInt(key, fallback);
    }
    float getFloat(std::string_view key, float fallback) const override {
        return store_->getFloat(key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        return store_->getString(key, fallback);
    }
    bool hasKey(std::string_view key) const override { return store_->hasKey(key); }

    void setInt(std::string_view key, int value) override {
        store_->setInt(key, value);
        // Has to come after the store's write: asked earlier, the page could copy the file without
        // this value.
        keepPageData();
    }
    void setFloat(std::string_view key, float value) override {
        store_->setFloat(key, value);
        keepPageData();
    }
    void setString(std::string_view key, std::string_view value) override {
        store_->setString(key, value);
        keepPageData();
    }
    void deleteKey(std::string_view key) override {
        store_->deleteKey(key);
        keepPageData();
    }
    void deleteAll() override {
        store_->deleteAll();
        keepPageData();
    }

  private:
    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace

// Does nothing when the page has not installed velmoraKeepData. Returning from here does not mean
// the data has been copied yet.
void keepPageData() {
    // clang-format off
    EM_ASM({ if (Module['velmoraKeepData']) Module['velmoraKeepData'](); });
    // clang-format on
}

std::unique_ptr<KeyValueStore> openPageStore(const std::filesystem::path& file) {
    return std::make_unique<PageStore>(openSqliteStore(file));
}

}  // namespace eng::web
