/*
 * Converts result cells, which are held as text, into the types callers ask for.
 */
#include "server/sql_database.h"

#include <charconv>

namespace account_server {

std::string SqlResult::text(std::size_t row, int column) const {
    const auto& value = cell(row, column);
    return value ? *value : std::string();
}

std::int64_t SqlResult::int64(std::size_t row, int column) const {
    const auto& value = cell(row, column);
    if (!value) return 0;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
    // The whole cell must be a number: "12x" stops early, an empty text has no digits, and a value
    // beyond 64 bits is out of range; all three throw.
    if (error != std::errc() || end != value->data() + value->size()) {
        throw std::runtime_error("a number column holds something else");
    }
    return number;
}

}  // namespace account_server
