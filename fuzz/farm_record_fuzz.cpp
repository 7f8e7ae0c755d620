// The farm record reader on any server body: it never crashes, and what it reads writes out
// to a text that reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/persistence/farm_record_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    auto record = readLoDatData(body);
    if (!record) return 0;
    auto again = readLoDatData(writeLoDatData(*record));
    if (!again || !(*again == *record)) std::abort();
    return 0;
}
