#pragma once
// The farm record's JSON text, as the account server stores it.
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/farm_record.h"

// One compact object, fields in declaration order, both lists always present.
std::string writeLoDatData(const LoDatData& record);

// Reads a server body. The body may be the object itself or a JSON string holding it (quotes
// escaped with backslashes). Unknown members are ignored; absent members, members of the wrong
// type and absent or null lists take the empty record's values. Nothing on failure, with the
// parser's message in `error`. The body null (an account without a record) is not a record
// either: the account client turns it into the empty record itself.
std::optional<LoDatData> readLoDatData(std::string_view body, std::string* error = nullptr);

// Replaces `record` by the body's record; on failure keeps it, logs the error and answers false.
bool replaceLoDatData(std::string_view body, LoDatData& record);
