/*
 * Checks where dataDirectory() points and that the directory exists afterwards. Each case gets a
 * temporary directory, sets HOME and XDG_DATA_HOME through guards and sets or clears the override,
 * then asks for the result. Environment and override are shared by the whole process, so both are
 * put back before the next case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/services/kv_store.h"
#include "temp_dir.h"

namespace eng {
namespace {

// Sets (or unsets, for nullopt) an environment variable for the life of the guard.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copies the old text at once, because the pointer from getenv may no longer be valid
        // after setenv changes the variable.
        if (const char* old = std::getenv(name)) previous_ = old;
        apply(value);
    }
    // A variable that was not set before is unset again and not left as an empty string.
    ~ScopedEnv() { apply(previous_); }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Just the pointer is kept, so the name must outlive the guard; the string literals used below
    // do.
    const char* name_;
    std::optional<std::string> previous_;
};

struct Case {
    const char* name;
    bool override;
    std::optional<std::string> xdg;  // relative to the temp dir when it does not start with '/'
    std::string expected;            // relative to the temp dir
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class DataDirectoryTest : public ::testing::TestWithParam<Case> {};

TEST_P(DataDirectoryTest, FollowsOverrideThenXdgThenHomeAndIsCreated) {
    testing::TempDir dir;
    const Case& c = GetParam();
    std::optional<std::string> xdg = c.xdg;
    // Absolute values are moved under the temporary directory, so "/xdg" becomes its "xdg"
    // subdirectory. Unset, empty and relative values are passed on as they are, since those are
    // the cases to be ignored.
    if (xdg && !xdg->empty() && (*xdg)[0] == '/') xdg = dir.path().string() + *xdg;
    ScopedEnv home("HOME", (dir / "home").string());
    ScopedEnv xdgHome("XDG_DATA_HOME", xdg);
    // An empty path stands for no override.
    setDataDirectory(c.override ? dir / "chosen" : std::filesystem::path());

    const auto result = dataDirectory();
    // Cleared before the checks, so that the chosen directory does not carry over into later
    // cases.
    setDataDirectory({});

    EXPECT_EQ(result, dir / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(result));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DataDirectoryTest,
    ::testing::Values(Case{"OverrideWins", true, "/xdg", "chosen"},
                      Case{"XdgDataHome", false, "/xdg", "xdg/velmora"},
                      Case{"HomeWhenXdgUnset", false, std::nullopt, "home/.local/share/velmora"},
                      Case{"HomeWhenXdgEmpty", false, "", "home/.local/share/velmora"},
                      Case{"HomeWhenXdgRelative", false, "relative/dir",
                           "home/.local/share/velmora"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
