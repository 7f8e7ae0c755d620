#pragma once
// Store keys are a prefix and the arguments run together: ints as decimal text, texts as they
// are, no separator. ("choan", 12, 3) and ("choan", 1, 23) name the same key; that is the format.
#include <string>
#include <string_view>

namespace prefs_key_detail {
inline void append(std::string& key, std::string_view part) {
    key += part;
}
inline void append(std::string& key, int part) {
    key += std::to_string(part);
}
}  // namespace prefs_key_detail

template <class... Parts>
std::string prefsKey(const Parts&... parts) {
    std::string key;
    (prefs_key_detail::append(key, parts), ...);
    return key;
}
