#pragma once
// The item catalogue: every crop, good, feed, product, material and tool of the game. The index
// into `data` is the item id.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/fields.h"

// The stage pictures of a crop; gd7 is carried and never shown.
struct Caytrong {
    eng::SpriteRef gd1, gd2, gd3, gd4, gd5, gd6, gd7;

    const eng::SpriteRef& getSpGd1() const { return gd1; }
    const eng::SpriteRef& getSpGd2() const { return gd2; }
    const eng::SpriteRef& getSpGd3() const { return gd3; }
    const eng::SpriteRef& getSpGd4() const { return gd4; }
    const eng::SpriteRef& getSpGd5() const { return gd5; }
    const eng::SpriteRef& getSpGd6() const { return gd6; }
    const eng::SpriteRef& getSpGd7() const { return gd7; }
};

struct NongSan {
    std::string nameV;
    std::string nameE;
    int levelUnlock = 0;
    int timept = 0;
    int giamua = 0;
    int giaban = 0;
    int kcpt = 0;
    eng::SpriteRef hinhanh;
    eng::SpriteRef iconMake;
    Caytrong caytrong;
};

struct DataNongSan {
    static constexpr const char* kAssetType = "DataNongSan";
    std::vector<NongSan> data;

    // Null for an id outside the catalogue, so a bad id in a save never reads past the end.
    const NongSan* find(int id) const {
        return id >= 0 && static_cast<std::size_t>(id) < data.size() ? &data[id] : nullptr;
    }
};

void from_json(const nlohmann::json& j, Caytrong& c);
void from_json(const nlohmann::json& j, NongSan& n);
void from_json(const nlohmann::json& j, DataNongSan& d);
