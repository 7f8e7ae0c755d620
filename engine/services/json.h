#pragma once
// JSON records whose fields keep the order they were written in, and parsing that never throws.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Objects keep insertion order: a record built field by field dumps its fields in declaration
// order, e.g. Json{{"id", 1}, {"name", "Lan"}} → {"id":1,"name":"Lan"}.
using Json = nlohmann::ordered_json;

// Compact text, no spaces. Invalid UTF-8 in strings is replaced by U+FFFD instead of throwing.
std::string dumpCompact(const Json& value);

struct JsonParse {
    std::optional<Json> value;
    std::string error;  // empty on success; the parser's message (position included) otherwise
    // Where the parse failed, counted in bytes from 1; 0 on success. For a log line that must
    // not quote the text (the parser's message repeats the bytes it last read).
    std::size_t errorByte = 0;
};

// Parses text without throwing. Surrounding whitespace and a leading UTF-8 byte-order mark are
// accepted; anything else after the value is an error.
JsonParse parseJson(std::string_view text);

// The member `key` of an object converted to T, or the fallback when the value is not an object,
// the member is absent, or it holds another type.
template <typename T>
T jsonField(const Json& object, std::string_view key, T fallback) {
    if (!object.is_object()) return fallback;
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    try {
        return found->template get<T>();
    } catch (const Json::exception&) {
        return fallback;
    }
}

}  // namespace eng
