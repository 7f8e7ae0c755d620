// Runs the real game executable headless, as a player's machine would, and reads its output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/services/kv_store.h"
#include "png_probe.h"

namespace {

namespace fs = std::filesystem;
using velmora::testing::PngProbe;

class ExecutableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("velmora-app-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Exit code of the game run with the arguments (stdout and stderr into files in dir_).
    // "{dir}" in args stands for the test's own directory.
    int run(std::string args) {
        for (std::size_t at; (at = args.find("{dir}")) != std::string::npos;)
            args.replace(at, 5, dir_.string());
        std::string cmd = std::string("'") + VELMORA_APP_EXE + "' " + args + " >'" +
                          (dir_ / "out.txt").string() + "' 2>'" + (dir_ / "err.txt").string() + "'";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const char* name) {
        std::ifstream in(dir_ / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Quoted for the shell. (Built step by step: g++ 12 warns falsely on "'" + string.)
    std::string q(const fs::path& p) {
        std::string s(1, '\'');
        s += p.string();
        s += '\'';
        return s;
    }

    fs::path dir_;
};

TEST_F(ExecutableTest, LevelFlagStoresTheLevelAfterTheFirstStart) {
    // A fresh farm starts at level 1; the flag's level replaces it rather than being raised.
    ASSERT_EQ(
        run("--headless --scene GamePlay --frames 10 --level 7 --data-dir " + q(dir_ / "data")), 0)
        << read("err.txt");
    EXPECT_NE((read("out.txt") + read("err.txt")).find("development level: 7"), std::string::npos);
    EXPECT_EQ(eng::openSqliteStore(dir_ / "data" / "prefs.sqlite")->getInt("level"), 7);
}

TEST_F(ExecutableTest, HeadlessRunWritesAScreenshotWithAPicture) {
    fs::path png = dir_ / "shot.png";
    ASSERT_EQ(run("--headless --frames 30 --lang vi --screenshot " + q(png) + " --data-dir " +
                  q(dir_ / "data")),
              0)
        << read("err.txt");
    ASSERT_TRUE(fs::exists(png));
    PngProbe probe(png.string());
    ASSERT_TRUE(probe.ok());
    EXPECT_EQ(probe.width(), 1280);
    EXPECT_EQ(probe.height(), 720);
    EXPECT_GT(probe.brightnessSpread(), 15.0) << "not a blank frame";
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.sqlite"));
}

TEST_F(ExecutableTest, ScriptedTapOnTheDemoButtonChangesTheCoinCount) {
    fs::path script = dir_ / "taps.txt";
    std::ofstream(script) << "# press the harvest button\n0.2 down 640 650\n0.3 up 640 650\n"
                             "0.5 key back down\n0.55 key back up\n";
    const std::string common = "--headless --frames 60 --scene demo --lang vi --data-dir {dir} ";
    ASSERT_EQ(run(common + "--screenshot {dir}/idle.png"), 0) << read("err.txt");
    ASSERT_EQ(run(common + "--script " + q(script) + " --screenshot {dir}/tapped.png"), 0)
        << read("err.txt");
    PngProbe idle((dir_ / "idle.png").string()), tapped((dir_ / "tapped.png").string());
    ASSERT_TRUE(idle.ok() && tapped.ok());
    // Virtual time makes both runs alike except for what the tap changed: the coin chip
    // (top right) and the hint line under the title.
    auto differing = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto a = idle.at(x, y), b = tapped.at(x, y);
                n += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        return n;
    };
    EXPECT_GT(differing(1100, 25, 1250, 85), 50) << "the coin count changed";
    EXPECT_EQ(differing(0, 200, 260, 400), 0) << "the crops left of the field did not";
}

struct ExitCase {
    const char* args;
    int code;
    const char* message;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.args;
}

class ExecutableExitTest : public ExecutableTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExecutableExitTest, AnswersWithTheExitCodeAndMessage) {
    EXPECT_EQ(run(GetParam().args), GetParam().code);
    std::string all = read("out.txt") + read("err.txt");
    EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecutableExitTest,
    ::testing::Values(ExitCase{"--help", 0, "usage: velmora"},
                      ExitCase{"--no-such-flag", 2, "unknown option '--no-such-flag'"},
                      ExitCase{"--headless --frames zero", 2, "--frames"},
                      ExitCase{"--lang de", 2, "not vi or en"},
                      ExitCase{"--headless --frames 1 --script /nonexistent/s.txt", 2,
                               "cannot read the script"},
                      ExitCase{"--headless --frames 1 --data-dir {dir} --scene Nowhere", 2,
                               "unknown scene 'Nowhere'"}));

}  // namespace
