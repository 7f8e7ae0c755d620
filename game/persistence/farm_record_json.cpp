#include "game/persistence/farm_record_json.h"

#include <cmath>
#include <limits>

#include "engine/services/json.h"
#include "engine/services/log.h"

namespace {

eng::Json cropJson(const CayOdat& crop) {
    eng::Json out = eng::Json::object();
    out["idOdat"] = crop.idOdat;
    out["idCay"] = crop.idCay;
    out["timeStart"] = crop.timeStart;
    return out;
}

eng::Json penJson(const ChuongGaData& pen) {
    eng::Json out = eng::Json::object();
    out["idChuong"] = pen.idChuong;
    out["soGa"] = pen.soGa;
    out["timeStart"] = pen.timeStart;
    return out;
}

eng::Json levelJson(const LevelOdat& level) {
    eng::Json out = eng::Json::object();
    out["idOdat"] = level.idOdat;
    out["levelLand"] = level.levelLand;
    return out;
}

// An int member read tolerantly: whole numbers in range as they are, fractions truncated,
// anything else (text, out of range, absent) the fallback.
int intField(const eng::Json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return fallback;
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    if (found->is_number_unsigned()) {
        const auto v = found->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(highest) ? static_cast<int>(v) : fallback;
    }
    if (found->is_number_integer()) {
        const auto v = found->get<std::int64_t>();
        return v >= lowest && v <= highest ? static_cast<int>(v) : fallback;
    }
    const double v = std::trunc(found->get<double>());
    return std::isfinite(v) && v >= lowest && v <= highest ? static_cast<int>(v) : fallback;
}

// Undoes a JSON string wrapping: \" becomes ", then the quotes around the text go.
std::string unwrapBody(std::string_view body) {
    std::string text;
    text.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\\' && i + 1 < body.size() && body[i + 1] == '"') {
            text += '"';
            ++i;
        } else {
            text += body[i];
        }
    }
    const auto first = text.find_first_not_of('"');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of('"');
    return text.substr(first, last - first + 1);
}

template <class Entry, class Read>
std::vector<Entry> readList(const eng::Json& object, const char* key, Read read) {
    std::vector<Entry> out;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) return out;
    for (const eng::Json& item : *found)
        if (item.is_object()) out.push_back(read(item));
    return out;
}

// The record's object. The body is read as it is first: a bare object, or a JSON string that
// holds one. Only a body that is neither is unwrapped (\" to ", outer quotes dropped); doing
// that first would break a record whose name holds a quote or a backslash, which the writer
// escapes, so such a farm could be saved but never read back.
eng::JsonParse parseRecordBody(std::string_view body) {
    eng::JsonParse direct = eng::parseJson(body);
    if (direct.value && direct.value->is_string()) {
        direct = eng::parseJson(direct.value->get<std::string>());
    }
    if (direct.value && direct.value->is_object()) return direct;
    return eng::parseJson(unwrapBody(body));
}

}  // namespace

std::string writeLoDatData(const LoDatData& record) {
    eng::Json crops = eng::Json::array();
    for (const CayOdat& crop : record.cayOdatList) crops.push_back(cropJson(crop));
    eng::Json pens = eng::Json::array();
    for (const ChuongGaData& pen : record.chuongGaList) pens.push_back(penJson(pen));

    eng::Json out = eng::Json::object();
    out["isFirst"] = record.isFirst;
    out["nameLoDat"] = record.nameLoDat;
    out["slodat"] = record.slodat;
    out["slodatkhoa"] = record.slodatkhoa;
    out["cayOdatList"] = std::move(crops);
    out["chuongGaList"] = std::move(pens);
    out["typeLand"] = record.typeLand;
    out["levelCurrentLand"] = record.levelCurrentLand;
    // Absent until a plot is upgraded, so the records of farms that never upgraded stay as
    // they always were.
    if (!record.levelOdatList.empty()) {
        eng::Json levels = eng::Json::array();
        for (const LevelOdat& level : record.levelOdatList) levels.push_back(levelJson(level));
        out["levelOdatList"] = std::move(levels);
    }
    return eng::dumpCompact(out);
}

std::optional<LoDatData> readLoDatData(std::string_view body, std::string* error) {
    eng::JsonParse parsed = parseRecordBody(body);
    if (!parsed.value || !parsed.value->is_object()) {
        if (error) *error = parsed.value ? "the farm record is not a JSON object" : parsed.error;
        return std::nullopt;
    }
    const eng::Json& object = *parsed.value;
    const LoDatData empty;
    LoDatData record;
    record.isFirst = eng::jsonField(object, "isFirst", empty.isFirst);
    record.nameLoDat = eng::jsonField(object, "nameLoDat", empty.nameLoDat);
    record.slodat = intField(object, "slodat", empty.slodat);
    record.slodatkhoa = intField(object, "slodatkhoa", empty.slodatkhoa);
    record.cayOdatList = readList<CayOdat>(object, "cayOdatList", [](const eng::Json& item) {
        return CayOdat{intField(item, "idOdat", 0), intField(item, "idCay", 0),
                       intField(item, "timeStart", 0)};
    });
    record.chuongGaList = readList<ChuongGaData>(object, "chuongGaList", [](const eng::Json& item) {
        return ChuongGaData{intField(item, "idChuong", 0), intField(item, "soGa", 0),
                            intField(item, "timeStart", 0)};
    });
    record.typeLand = intField(object, "typeLand", empty.typeLand);
    record.levelCurrentLand = intField(object, "levelCurrentLand", empty.levelCurrentLand);
    record.levelOdatList = readList<LevelOdat>(object, "levelOdatList", [](const eng::Json& item) {
        return LevelOdat{intField(item, "idOdat", 0), intField(item, "levelLand", 0)};
    });
    return record;
}

bool replaceLoDatData(std::string_view body, LoDatData& record) {
    std::string error;
    std::optional<LoDatData> read = readLoDatData(body, &error);
    if (!read) {
        eng::Log::error("Error: " + eng::escapeForLog(error));  // may quote the answer
        return false;
    }
    record = std::move(*read);
    return true;
}
