/*
 * Checks the JSON helpers from both sides: how values are written as compact text, and how text
 * and single fields are read back without exceptions reaching the caller.
 */
#include "engine/services/json.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(JsonTest, RecordsDumpCompactWithFieldsInTheOrderWritten) {
    Json record;
    record["slodat"] = 6;
    record["nameLoDat"] = "Nông trại";
    record["listCay"] = Json::array({Json{{"idOdat", 3}, {"idCay", 1}, {"timeStart", 100}}});
    EXPECT_EQ(
        dumpCompact(record),
        R"({"slodat":6,"nameLoDat":"Nông trại","listCay":[{"idOdat":3,"idCay":1,"timeStart":100}]})");
}

TEST(JsonTest, InvalidUtf8IsReplacedInsteadOfThrowing) {
    // The lone 0xFF byte comes out as EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(dumpCompact(Json{{"name", std::string("a\xff")}}), "{\"name\":\"a\xEF\xBF\xBD\"}");
}

TEST(JsonTest, ParsingAnswersAValueOrAnErrorText) {
    // A leading byte order mark and surrounding whitespace are accepted, and "b" stays ahead of
    // "a".
    const auto good = parseJson("\xEF\xBB\xBF {\"b\":1,\"a\":2}\n");
    ASSERT_TRUE(good.value);
    EXPECT_TRUE(good.error.empty());
    EXPECT_EQ(dumpCompact(*good.value), R"({"b":1,"a":2})");

    // The last two are well-formed JSON whose numbers overflow a double.
    for (const char* bad : {"", "{\"a\":", "{} trailing", "not json", "1e400", "[-7e716]"}) {
        const auto parsed = parseJson(bad);
        EXPECT_FALSE(parsed.value) << bad;
        EXPECT_FALSE(parsed.error.empty()) << bad;
    }
}

TEST(JsonTest, FieldsAnswerTheFallbackWhenAbsentOrOfAnotherType) {
    const Json record = {{"soGa", 4}, {"name", "Lan"}};
    EXPECT_EQ(jsonField(record, "soGa", 0), 4);
    EXPECT_EQ(jsonField(record, "missing", -1), -1);
    EXPECT_EQ(jsonField(record, "name", -1), -1);
    EXPECT_EQ(jsonField<std::string>(record, "name", ""), "Lan");
    EXPECT_EQ(jsonField(Json::array(), "soGa", 9), 9);
}

}  // namespace
}  // namespace eng
