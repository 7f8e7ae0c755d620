#pragma once
// Every key the device's save store holds, one entry each: its prefix, the arguments that
// follow it (run together with it, see prefsKey) and the type of value stored under it.
// PlayerPrefsController's named members read and write through these entries only. Saves
// depend on the texts: an entry is never renamed, only added.
#include <string>
#include <type_traits>

#include "engine/services/kv_store.h"
#include "game/persistence/prefs_key.h"

enum class StoredType { Int, Float, String };

template <class T, class... Args>
struct StoreKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>);
    static constexpr StoredType type = std::is_same_v<T, int>     ? StoredType::Int
                                       : std::is_same_v<T, float> ? StoredType::Float
                                                                  : StoredType::String;
    const char* prefix;

    std::string text(const Args&... args) const { return prefsKey(prefix, args...); }
    bool stored(const Args&... args) const { return eng::prefs().hasKey(text(args...)); }
    // What an absent key (or one holding another type) reads as: 0, 0.0 or "".
    T read(const Args&... args) const { return readOr(T{}, args...); }
    T readOr(const T& absent, const Args&... args) const {
        const std::string key = text(args...);
        if constexpr (std::is_same_v<T, int>) {
            return eng::prefs().getInt(key, absent);
        } else if constexpr (std::is_same_v<T, float>) {
            return eng::prefs().getFloat(key, absent);
        } else {
            return eng::prefs().getString(key, absent);
        }
    }
    void write(const T& value, const Args&... args) const {
        const std::string key = text(args...);
        if constexpr (std::is_same_v<T, int>) {
            eng::prefs().setInt(key, value);
        } else if constexpr (std::is_same_v<T, float>) {
            eng::prefs().setFloat(key, value);
        } else {
            eng::prefs().setString(key, value);
        }
    }
};

namespace store_keys {

using Text = std::string;

// Level and tutorial.
inline constexpr StoreKey<int> level{"level"};
inline constexpr StoreKey<int> huongdan{"huongdan"};
inline constexpr StoreKey<int> buochuongdan{"buochuongdan"};
inline constexpr StoreKey<int> thoathuongdan{"thoathuongdan"};
inline constexpr StoreKey<int> chat{"chat"};
// Volumes, by name ("music", "sound").
inline constexpr StoreKey<float, Text> volume{"volume"};
// Trees on plots, by area name and plot.
inline constexpr StoreKey<int, Text, int> tuoinuoc{"tuoinuoc"};
inline constexpr StoreKey<int, Text, int> caylllon{"caylllon"};
inline constexpr StoreKey<int, Text, int> timecayllheo{"timecayllheo"};
inline constexpr StoreKey<int, Text, int> cayheo{"cayheo"};
// Pen animals, by square and animal.
inline constexpr StoreKey<int, int, int> timeStartConvat{"timeStartConvat"};
inline constexpr StoreKey<int, int, int> choan{"choan"};
// Factories: copies built by name, the factory on a square, bought slots, the running start,
// and the two four-slot queues (by tag, factory and slot).
inline constexpr StoreKey<int, Text> nha{"nha"};
inline constexpr StoreKey<int, int> nhamayluoi{"nhamayluoi"};
inline constexpr StoreKey<int, Text, int, int> themosx{"themosx"};
inline constexpr StoreKey<int, Text, int> timestartsp{"timestartsp"};
inline constexpr StoreKey<int, Text, int, int> listMake{"listMake"};
inline constexpr StoreKey<int, Text, int, int> thuhoach{"thuhoach"};
// What stands on each grid square.
inline constexpr StoreKey<int, int> luoisinhvat{"luoisinhvat"};
inline constexpr StoreKey<Text, int> luoinameobj{"luoinameobj"};
inline constexpr StoreKey<int, int> luoiidobj{"luoiidobj"};
inline constexpr StoreKey<float, int> luoirotationobj{"luoirotationobj"};
// Buildings by tag and catalogue index: built, and the level they keep for themselves. That
// level's key is the tag and index alone, except for the well, whose "gieng" + n would be the
// key of the well timer on square n.
inline constexpr StoreKey<int, Text, int> building{"building"};
inline constexpr StoreKey<int, Text, int> levelUnlock{""};
inline constexpr StoreKey<int, Text, int> levelUnlockWell{"levelunlock"};
inline constexpr StoreKey<int, Text> landau{"landau"};
// Pets and the well.
inline constexpr StoreKey<int, int> petBought{"pets"};
inline constexpr StoreKey<int> petsShown{"pets"};
inline constexpr StoreKey<int> petsmap{"petsmap"};
inline constexpr StoreKey<int, int> timestartpets{"timestartpets"};
inline constexpr StoreKey<Text, int> ttpets{"ttpets"};
inline constexpr StoreKey<int, int> gieng{"gieng"};
// Daily reward.
inline constexpr StoreKey<int, int, int> daygame{"daygame"};
inline constexpr StoreKey<int, int> ngaydanhan{"ngaydanhan"};
inline constexpr StoreKey<int> daythuongngay{"daythuongngay"};
inline constexpr StoreKey<int> ngaynhanthuong{"ngaynhanthuong"};
inline constexpr StoreKey<int> ngaykiemtrathuong{"ngaykiemtrathuong"};
// Gift balloon, debris and map areas.
inline constexpr StoreKey<int> chonhankhicau{"chonhankhicau"};
inline constexpr StoreKey<int> timestartKhicau{"timestartKhicau"};
inline constexpr StoreKey<int, int, int> xoarac{"xoarac"};
inline constexpr StoreKey<int, int> lockmap{"lockmap"};

// The table as data, for walking it: each entry's prefix and stored type.
struct Entry {
    const char* prefix;
    StoredType type;
};
template <class Key>
constexpr Entry entry(const Key& key) {
    return {key.prefix, Key::type};
}
inline constexpr Entry kAll[] = {
    entry(level),
    entry(huongdan),
    entry(buochuongdan),
    entry(thoathuongdan),
    entry(chat),
    entry(volume),
    entry(tuoinuoc),
    entry(caylllon),
    entry(timecayllheo),
    entry(cayheo),
    entry(timeStartConvat),
    entry(choan),
    entry(nha),
    entry(nhamayluoi),
    entry(themosx),
    entry(timestartsp),
    entry(listMake),
    entry(thuhoach),
    entry(luoisinhvat),
    entry(luoinameobj),
    entry(luoiidobj),
    entry(luoirotationobj),
    entry(building),
    entry(levelUnlock),
    entry(levelUnlockWell),
    entry(landau),
    entry(petBought),
    entry(petsShown),
    entry(petsmap),
    entry(timestartpets),
    entry(ttpets),
    entry(gieng),
    entry(daygame),
    entry(ngaydanhan),
    entry(daythuongngay),
    entry(ngaynhanthuong),
    entry(ngaykiemtrathuong),
    entry(chonhankhicau),
    entry(timestartKhicau),
    entry(xoarac),
    entry(lockmap),
};

}  // namespace store_keys
