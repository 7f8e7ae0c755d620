// Runs the real game executable headless, as a player's machine would, and reads its output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/services/kv_store.h"
#include "harness/png_probe.h"
#include "tests/support/case_name.h"
namespace {

namespace fs = std::filesystem;
using velmora::testing::PngProbe;

// Gives each test a directory of its own and a way to run the game in it through the shell. Each
// run overwrites out.txt and err.txt, so read() shows the latest run only.
class ExecutableTest : public ::testing::Test {
  protected:
    // The process id keeps test programs running side by side apart, and the test name separates
    // tests within one. A parameterised test has a slash in its name, so the path may be nested
    // and create_directories makes every level.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("velmora-app-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code, remove_all reports trouble instead of throwing, so a failed clean-up
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Exit code of the game run with the arguments (stdout and stderr into files in dir_).
    // "{dir}" in args stands for the test's own directory.
    // env is put before the command, e.g. "VELMORA_CONTENT_DIR=/x ".
    int run(std::string args, const std::string& env = {}, const fs::path& exe = VELMORA_APP_EXE) {
        // Replaces every occurrence, in this function's own copy of the arguments. The path goes
        // in without quotes; arguments that need quoting are built with q().
        for (std::size_t at; (at = args.find("{dir}")) != std::string::npos;)
            args.replace(at, 5, dir_.string());
        // The env text sits directly before the quoted program, so it must end with a space. The
        // arguments are left to the shell to split.
        std::string cmd = env + "'" + exe.string() + "' " + args + " >'" +
                          (dir_ / "out.txt").string() + "' 2>'" + (dir_ / "err.txt").string() + "'";
        int status = std::system(cmd.c_str());
        // system() returns a wait status, not the exit code. A shell that did not exit normally
        // gives -1, which matches no code expected here.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that cannot be opened reads as an empty string, so a later search in it fails instead
    // of this call.
    std::string read(const char* name) {
        std::ifstream in(dir_ / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Quoted for the shell. (Built step by step: g++ 12 warns falsely on "'" + string.)
    std::string q(const fs::path& p) {
        // Single quotes keep spaces and dollar signs in a path from being interpreted by the
        // shell.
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
    // Both streams are searched together, so the test does not depend on which one the line is
    // written to.
    EXPECT_NE((read("out.txt") + read("err.txt")).find("development level: 7"), std::string::npos);
    // Opened only after the game has exited, so this reads what was really stored on disk and not
    // a value held in memory.
    EXPECT_EQ(eng::openSqliteStore(dir_ / "data" / "prefs.sqlite")->getInt("level"), 7);
}

// Covers the whole way from start to picture file. No --size is given, so the picture must have
// the default 1280 by 720.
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
    // An evenly coloured frame has hardly any spread in brightness; this catches a run that exits
    // with 0 but draws nothing.
    EXPECT_GT(probe.brightnessSpread(), 15.0) << "not a blank frame";
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.sqlite"));
}

TEST_F(ExecutableTest, ScriptedTapOnTheDemoButtonChangesTheCoinCount) {
    fs::path script = dir_ / "taps.txt";
    // Each script line starts with a time, followed by the action: the pointer goes down at 0.2
    // and up at 0.3 on the same spot, then the back key is pressed and released. The line starting
    // with # is a note.
    std::ofstream(script) << "# press the harvest button\n0.2 down 640 650\n0.3 up 640 650\n"
                             "0.5 key back down\n0.55 key back up\n";
    const std::string common = "--headless --frames 60 --scene demo --lang vi --data-dir {dir} ";
    // The two runs share their scene, language and frame count and differ in the script, so the
    // pictures can be compared pixel by pixel.
    ASSERT_EQ(run(common + "--screenshot {dir}/idle.png"), 0) << read("err.txt");
    ASSERT_EQ(run(common + "--script " + q(script) + " --screenshot {dir}/tapped.png"), 0)
        << read("err.txt");
    PngProbe idle((dir_ / "idle.png").string()), tapped((dir_ / "tapped.png").string());
    ASSERT_TRUE(idle.ok() && tapped.ok());
    // Virtual time makes both runs alike except for what the tap changed: the coin chip
    // (top right) and the hint line under the title.
    auto differing = [&](int x0, int y0, int x1, int y1) {
        // Counts pixels in the rectangle from (x0, y0) up to but not including (x1, y1). A pixel
        // counts once, whether one colour channel differs or all three.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto a = idle.at(x, y), b = tapped.at(x, y);
                n += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        return n;
    };
    // The chip's rectangle is 150 by 60, or 9000 pixels. More than 50 must differ, enough for
    // changed digits without tying the test to exact glyphs.
    EXPECT_GT(differing(1100, 25, 1250, 85), 50) << "the coin count changed";
    // The control: none of the 52000 pixels here may change. Without it, two runs that differed
    // everywhere would also pass the check above.
    EXPECT_EQ(differing(0, 200, 260, 400), 0) << "the crops left of the field did not";
}

// A command line, the exit code it must give and a part of what it must print on either stream.
struct ExitCase {
    const char* args;
    int code;
    const char* message;
};

// Prints the arguments alone, which the suite below turns into the test's name.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.args;
}

// ExecutableTest is a plain fixture, so the parameter is mixed in through WithParamInterface and
// run() and read() stay available.
class ExecutableExitTest : public ExecutableTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExecutableExitTest, AnswersWithTheExitCodeAndMessage) {
    EXPECT_EQ(run(GetParam().args), GetParam().code);
    std::string all = read("out.txt") + read("err.txt");
    EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

// Help ends with 0, while a bad flag, a bad value, an unreadable script or an unknown scene ends
// with 2. Faulty content ends with 1 in the tests below, so a caller can tell the two kinds of
// failure apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecutableExitTest,
    ::testing::Values(ExitCase{"--help", 0, "usage: velmora"},
                      ExitCase{"--no-such-flag", 2, "unknown option '--no-such-flag'"},
                      ExitCase{"--headless --frames zero", 2, "--frames"},
                      ExitCase{"--lang de", 2, "not vi or en"},
                      ExitCase{"--headless --frames 1 --script /nonexistent/s.txt", 2,
                               "cannot read the script"},
                      ExitCase{"--headless --frames 1 --data-dir {dir} --scene Nowhere", 2,
                               "unknown scene 'Nowhere'"}),
    [](const auto& info) {
        // The index keeps the names unique even when two cases reduce to the same text.
        return velmora::testing::caseName(::testing::PrintToString(info.param)) + "_" +
               std::to_string(info.index);
    });

// A copy of the game's content that a case then damages (the art is shared, not copied).
struct ContentFault {
    // Used unchanged as the test's name, so it must be unique and made of letters and digits only.
    const char* name;
    // Receives the root of the case's private copy and may change or delete whatever it likes
    // there.
    std::function<void(const fs::path& content)> damage;
    const char* message;
};
void PrintTo(const ContentFault& c, std::ostream* os) {
    *os << c.name;
}

// Replaces the first occurrence only. A text that is not found fails the test, so a case cannot go
// quiet after the content is reworded. The function returns void because ASSERT_NE needs that, and
// the caller carries on after such a failure.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::stringstream text;
    // The temporary stream closes at the end of this statement, before the same file is opened for
    // writing below.
    text << std::ifstream(file).rdbuf();
    std::string s = text.str();
    const std::size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    s.replace(at, from.size(), to);
    // Opening truncates the file, and the temporary stream is flushed and closed at the semicolon,
    // so the game started next sees the complete text.
    std::ofstream(file) << s;
}

class ContentFaultTest : public ExecutableTest,
                         public ::testing::WithParamInterface<ContentFault> {};

// A copy of the game's content at dir (the pictures are linked, not copied).
void copyContent(const fs::path& content) {
    // art is a real folder holding links, so deleting the copy removes the links and leaves the
    // pictures they point to in place.
    fs::create_directories(content / "art");
    for (const char* kind : {"scenes", "templates", "catalogues"})
        fs::copy(fs::path(VELMORA_CONTENT) / kind, content / kind, fs::copy_options::recursive);
    for (const char* art : {"node_modules", "pictures"})
        fs::create_directory_symlink(fs::path(VELMORA_CONTENT) / "art" / art,
                                     content / "art" / art);
}

// The same fault must be caught by the check alone, by a normal start and by a start straight into
// the demo scene, even when the damaged file belongs to some other scene.
TEST_P(ContentFaultTest, StopsTheGameAndTheCheckNamingTheFault) {
    const fs::path content = dir_ / "content";
    copyContent(content);
    GetParam().damage(content);
    const std::string env = "VELMORA_CONTENT_DIR=" + q(content) + " ";
    for (const char* args : {"--check-content", "--headless --frames 5 --data-dir {dir}/data",
                             "--headless --frames 5 --data-dir {dir}/data --scene demo"}) {
        // Names the arguments in a failure message, since the same checks run three times.
        SCOPED_TRACE(args);
        EXPECT_EQ(run(args, env), 1);
        const std::string err = read("err.txt");
        EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
        // A run that reports the fault must not claim success on the other stream as well.
        EXPECT_EQ(read("out.txt").find("content OK"), std::string::npos);
    }
}

TEST_F(ExecutableTest, ContentCheckedCleanIsCheckedAgainOnceAFileChanges) {
    // A clean start keeps the content's fingerprint and the next one skips the check; a file
    // damaged after that is refused all the same.
    const fs::path content = dir_ / "content";
    // Links every entry of art, whatever it is called, where copyContent links two by name.
    fs::create_directories(content / "art");
    for (const char* kind : {"scenes", "templates", "catalogues"})
        fs::copy(fs::path(VELMORA_CONTENT) / kind, content / kind, fs::copy_options::recursive);
    for (const auto& art : fs::directory_iterator(fs::path(VELMORA_CONTENT) / "art"))
        fs::create_symlink(art.path(), content / "art" / art.path().filename());
    // The cache lies in the test's own directory, so the first run finds no fingerprint left by an
    // earlier test and has to do the full check.
    const std::string env =
        "VELMORA_CONTENT_DIR=" + q(content) + " VELMORA_CACHE_DIR=" + q(dir_ / "cache") + " ";
    const std::string args = "--headless --frames 2 --data-dir {dir}/data";
    ASSERT_EQ(run(args, env), 0) << read("err.txt");
    // Shows that the first run stored something. is_empty throws when the path does not exist,
    // which fails the test too.
    ASSERT_FALSE(fs::is_empty(dir_ / "cache" / "content-checked"));
    // Same content, same cache: this is the start that may skip the check, and it must still
    // succeed.
    ASSERT_EQ(run(args, env), 0) << read("err.txt");
    // The file stays valid JSON and only a number changes, so a refusal has to come from the
    // content check and not from parsing.
    replaceIn(content / "templates/nha_maysua.json", "\"idPanelNhamay\": 2",
              "\"idPanelNhamay\": 99");
    EXPECT_EQ(run(args, env), 1);
    EXPECT_NE(read("err.txt").find("no factory panel 99"), std::string::npos) << read("err.txt");
}

// The faults go from misspelt component types and broken JSON, through numbers and names that lead
// nowhere, to missing files and folders. Apart from the broken catalogue, the edits keep the JSON
// well formed, so each reaches the check it is meant for.
INSTANTIATE_TEST_SUITE_P(
    Faults, ContentFaultTest,
    ::testing::Values(
        ContentFault{"misspeltComponentInTheFirstScene",
                     [](const fs::path& c) {
                         replaceIn(c / "scenes/Loading.json", "\"Loading\"", "\"Loadng\"");
                     },
                     "content/scenes/Loading.json: Canvas: unknown component type \"Loadng\""},
        ContentFault{"misspeltComponentInAFarmFile",
                     [](const fs::path& c) {
                         replaceIn(c / "scenes/GamePlay/10_hud.json", "\"UILabel\"", "\"UILabl\"");
                     },
                     "content/scenes/GamePlay/10_hud.json: "},
        ContentFault{"brokenCatalogue",
                     [](const fs::path& c) {
                         // Opening the stream empties the catalogue first, so the file is left
                         // with an object that is never closed.
                         std::ofstream(c / "catalogues/DataNongSan.json") << "{\"type\": ";
                     },
                     "content/catalogues/DataNongSan.json: invalid JSON"},
        // Numbers that name something: well formed, but naming nothing.
        ContentFault{"factoryPanelThatDoesNotExist",
                     [](const fs::path& c) {
                         // The dialog has 9 panels, so 99 is out of range; the expected message
                         // names the file, the object, the field and the number.
                         replaceIn(c / "templates/nha_maysua.json", "\"idPanelNhamay\": 2",
                                   "\"idPanelNhamay\": 99");
                     },
                     "content/templates/nha_maysua.json: maysua: NhamayControll.idPanelNhamay: "
                     "no factory panel 99 in dialog 3 (9 panels)"},
        ContentFault{"dialogNumberThatDoesNotExist",
                     [](const fs::path& c) {
                         replaceIn(c / "scenes/GamePlay/warehouse.json", "\"idDialog\": 7",
                                   "\"idDialog\": 42");
                     },
                     "content/scenes/GamePlay/warehouse.json: Warehouse: "
                     "MouseDownObjOpenDialog.idDialog: no dialog 42"},
        ContentFault{"dialogTheCodeOpensMissingFromTheHub",
                     [](const fs::path& c) {
                         // The comma before the entry is removed with it, so the list stays valid
                         // JSON and is merely one dialog short.
                         replaceIn(c / "scenes/GamePlay/00_world.json",
                                   ",\n      \"Dialogs/DialogMaGioiThieu\"", "");
                     },
                     "GameManagerControll.dialog: no dialog 20 (the referral button opens it)"},
        ContentFault{"panelPartNotNamed",
                     [](const fs::path& c) {
                         // The whole field goes, with its trailing comma, so the file still parses
                         // and the component is left without its button.
                         replaceIn(c / "scenes/GamePlay/40_factories.json",
                                   "\"btnBuy\": "
                                   "\"FactoryDialogs/DialogNhamay/Panels/Panel1/Production/Box/"
                                   "BtnBuy\",",
                                   "");
                     },
                     "FactoryDialogs/DialogNhamay/Panels/Panel1: LoadDialogNhamay.btnBuy: names no "
                     "object"},
        ContentFault{"hubPartNotNamed",
                     [](const fs::path& c) {
                         replaceIn(c / "scenes/GamePlay/00_world.json",
                                   "\"objBubbleNVHD\": \"GuideDialogs/DialogNVHD/Bubble\",", "");
                     },
                     "GameManagerControll.objBubbleNVHD: names no object"},
        ContentFault{"partOfOneLayoutNotNamed",
                     [](const fs::path& c) {
                         replaceIn(c / "scenes/GamePlay/45_shop.json", "\"objOwned\": \"./Owned\",",
                                   "");
                     },
                     "Content/Pet0: UnlockItem.objOwned: names no object"},
        ContentFault{"oneOfAListsPartsNotNamed",
                     [](const fs::path& c) {
                         // The entry becomes null instead of being removed. It does not count as a
                         // named object, hence 7 against the 8 that arTick calls for.
                         replaceIn(c / "scenes/GamePlay/orders.json",
                                   "\"OrderDialogs/DialogOrder/Panel/Orders/Tick7/Mark\"", "null");
                     },
                     "OrderController.arTickMark: names 7 objects; the component needs 8, one per "
                     "arTick"},
        ContentFault{"partOfATemplateNotNamed",
                     [](const fs::path& c) {
                         replaceIn(c / "templates/cvPhamap.json", "\"spPicture\": \"./Picture\",",
                                   "");
                     },
                     "content/templates/cvPhamap.json: cvPhamap/Handle: DragLuoiliem.spPicture: "
                     "names no object"},
        ContentFault{"itemIdOutsideTheCatalogue",
                     [](const fs::path& c) {
                         // One digit more turns item 19 into 190. The object is still called
                         // Item19, which is how the message finds it.
                         replaceIn(c / "scenes/GamePlay/40_factories.json", "\"idsp\": 19",
                                   "\"idsp\": 190");
                     },
                     "Item19: DragItemMake.idsp: no item 190 in the item catalogue"},
        ContentFault{"sceneOfTheBuildOrderMissing",
                     [](const fs::path& c) { fs::remove(c / "scenes/Thank.json"); },
                     "content/scenes/Thank.json: missing file"},
        ContentFault{"noScenesFolder", [](const fs::path& c) { fs::remove_all(c / "scenes"); },
                     "content/scenes: missing folder"},
        ContentFault{"noContentFolder", [](const fs::path& c) { fs::remove_all(c); },
                     "missing content directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// The game copied with a content folder beside it, or installed (bin/velmora and
// share/velmora/content), reads that content, not the checkout it was built from: a fault put
// into its own copy stops it.
TEST_F(ExecutableTest, ACopiedOrInstalledGameReadsItsOwnContent) {
    // The two layouts place the content differently relative to the program: right beside it, or
    // in ../share/velmora/content as seen from bin.
    for (const char* layout : {"copied/content", "installed/share/velmora/content"}) {
        SCOPED_TRACE(layout);
        const fs::path content = dir_ / layout;
        copyContent(content);
        // The fault exists in this copy alone, so the error below proves which content was read.
        replaceIn(content / "scenes/Loading.json", "\"Loading\"", "\"Loadng\"");
        // "copied/content" puts the program into copied, next to its content; the other layout
        // puts it into installed/bin.
        const fs::path bin = std::string_view(layout).starts_with("copied")
                                 ? dir_ / "copied"
                                 : dir_ / "installed/bin";
        fs::create_directories(bin);
        std::error_code ec;
        // A hard link runs the real program from the new place (a symbolic one would be
        // followed back to the build folder).
        fs::create_hard_link(VELMORA_APP_EXE, bin / "velmora", ec);
        // Hard links cannot cross file systems, so a temporary directory on another disk skips the
        // test instead of failing it.
        if (ec) GTEST_SKIP() << "cannot link the game into " << bin << ": " << ec.message();
        // env -u drops VELMORA_CONTENT_DIR from the game's environment; a value set in the
        // tester's shell could otherwise choose the content in place of the program's location.
        EXPECT_EQ(run("--check-content", "env -u VELMORA_CONTENT_DIR ", bin / "velmora"), 1);
        EXPECT_NE(read("err.txt").find("Loading.json: Canvas: unknown component type \"Loadng\""),
                  std::string::npos)
            << read("err.txt");
    }
}

}  // namespace
