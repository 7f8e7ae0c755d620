// The request log: time, client address, method, path, status; a file is rotated by size.
#include "server/request_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/server/server_harness.h"

namespace account_server::testing {
namespace {

// A file that can't be opened gives an empty string, so a missing rotated file shows up as empty
// in the test.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RequestLog, LinesCarryTimeAndAddressAndTheFileIsRotated) {
    TempDir dir;
    const auto file = dir.path() / "requests.log";
    {
        // The inner block ends the log's life, and with it closes the file, before the contents
        // are read.
        RequestLog log(file, 300);
        for (int i = 0; i < 12; ++i) log.write("127.0.0.9", "GET", "/api/user", 200 + i);
    }
    const std::string current = contents(file);
    const std::string previous = contents(file.string() + ".1");
    EXPECT_LT(current.size() + previous.size(), 12 * 50u) << "older lines were not let go";
    EXPECT_LE(previous.size(), 300u + 60u);
    EXPECT_FALSE(previous.empty());
    // The statuses run from 200 to 211, so 211 marks the twelfth and newest line. It must end the
    // current file, not the rotated one.
    const std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ 127\.0\.0\.9 GET /api/user 211\n$)");
    EXPECT_TRUE(std::regex_search(current, line)) << current;
}

}  // namespace
}  // namespace account_server::testing
