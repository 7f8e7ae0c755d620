/*
 * Registers the item catalogue with the catalogues and reads it from JSON. The "data" array is
 * required, but an item's own members are optional and go through two helpers that supply
 * defaults.
 */
#include "game/catalogue/data_nong_san.h"

#include "engine/content/catalogues.h"

namespace {
// A missing key, a null or any other value that is not a string gives an empty sprite reference.
eng::SpriteRef sprite(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? eng::SpriteRef{it->get<std::string>()}
                                            : eng::SpriteRef{};
}
// Null counts as absent, but a value of the wrong type, such as text for a number, still throws.
template <class T>
T value(const nlohmann::json& j, const char* key, T fallback) {
    auto it = j.find(key);
    return it != j.end() && !it->is_null() ? it->get<T>() : fallback;
}

const bool registered = [] {
    eng::Catalogues::addType<DataNongSan>(DataNongSan::kAssetType);
    return true;
}();
}  // namespace

void from_json(const nlohmann::json& j, Caytrong& c) {
    c.gd1 = sprite(j, "gd1");
    c.gd2 = sprite(j, "gd2");
    c.gd3 = sprite(j, "gd3");
    c.gd4 = sprite(j, "gd4");
    c.gd5 = sprite(j, "gd5");
    c.gd6 = sprite(j, "gd6");
    c.gd7 = sprite(j, "gd7");
}

void from_json(const nlohmann::json& j, NongSan& n) {
    n.nameV = value<std::string>(j, "nameV", "");
    n.nameE = value<std::string>(j, "nameE", "");
    n.levelUnlock = value<int>(j, "levelUnlock", 0);
    n.timept = value<int>(j, "timept", 0);
    n.giamua = value<int>(j, "giamua", 0);
    n.giaban = value<int>(j, "giaban", 0);
    n.kcpt = value<int>(j, "kcpt", 0);
    n.hinhanh = sprite(j, "hinhanh");
    n.iconMake = sprite(j, "iconMake");
    if (auto it = j.find("caytrong"); it != j.end() && it->is_object())
        n.caytrong = it->get<Caytrong>();
}

void from_json(const nlohmann::json& j, DataNongSan& d) {
    // Array order sets the item ids, so inserting or removing an entry shifts the id of every
    // later item.
    d.data = j.at("data").get<std::vector<NongSan>>();
}
