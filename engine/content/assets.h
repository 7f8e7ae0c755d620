#pragma once
// Catalogue assets (typed records loaded from content/catalogues) by type and id, and the typed
// reference a component field holds to one of them. Assets are process-wide: they are loaded
// once at start and outlive scene loads.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/fields.h"

namespace eng {

// The name content errors use for an asset type: T::kAssetType, else T::kTypeName.
template <class T>
const char* assetTypeName() {
    if constexpr (requires { T::kAssetType; })
        return T::kAssetType;
    else if constexpr (requires { T::kTypeName; })
        return T::kTypeName;
    else
        return typeid(T).name();
}

class Assets {
  public:
    template <class T>
    static void add(const std::string& id, std::shared_ptr<T> asset) {
        store()[{std::type_index(typeid(T)), id}] = std::move(asset);
    }
    // Null when no asset of that type has the id.
    template <class T>
    static std::shared_ptr<T> get(const std::string& id) {
        auto it = store().find({std::type_index(typeid(T)), id});
        return it == store().end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    static void clear() { store().clear(); }

  private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<void>>& store();
};

template <class T>
struct AssetRef : AssetRefBase {
    std::shared_ptr<T> asset;

    const char* assetType() const override { return assetTypeName<T>(); }
    bool resolve() override {
        asset = Assets::get<T>(id);
        return asset != nullptr;
    }
    T* get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
};

}  // namespace eng
