#include "engine/services/json.h"

namespace eng {

std::string dumpCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonParse parseJson(std::string_view text) {
    JsonParse result;
    try {
        result.value = Json::parse(text);
    } catch (const Json::parse_error& error) {
        result.error = error.what();
        result.errorByte = error.byte;
    } catch (const Json::exception& error) {
        // Well-formed text the parser still refuses, e.g. a number past a double ("1e400").
        result.error = error.what();
    }
    return result;
}

}  // namespace eng
