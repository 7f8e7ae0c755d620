/*
 * Checks that a text script of timed input becomes a list of events, and that a player hands them
 * out as time passes. Parsing gives either events or an error text, so a test looks at events
 * before it uses them. The player takes the parsed events by move and pushes what is due into an
 * input queue, which the tests empty with take() after a push to see that step alone. Taps also
 * need a lookup from object path to screen point, and shots hold the player until takeShots is
 * called.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
namespace velmora::app {
namespace {

TEST(InputScriptTest, ParsesEveryKindOfEventInTimeOrder) {
    // The comment and the blank line give no event, so nine lines leave seven. The move at 0.25 is
    // written after the down at 0.5 and must come out first. The spaces before the first key line
    // and the \r after the text must not reach the events.
    ScriptParse p = parseInputScript(
        "# a tap, then typing\n"
        "\n"
        "0.5 down 640 360\n"
        "0.25 move 10.5 20\n"
        "0.6 up 641 361\n"
        "  1 key back down\n"
        "1.1 key back up\n"
        "2 text Xin chào bạn\r\n"
        "3 wheel 600 300 -2.5\n");
    ASSERT_TRUE(p.events) << p.error;
    const auto& e = *p.events;
    ASSERT_EQ(e.size(), 7u);
    EXPECT_DOUBLE_EQ(e[0].time, 0.25);
    // std::get throws when the variant holds another kind, so reading a field also checks the kind
    // of event.
    EXPECT_EQ(std::get<eng::PointerMoved>(e[0].event).screen, (eng::Vec2{10.5f, 20}));
    EXPECT_EQ(std::get<eng::PointerPressed>(e[1].event).screen, (eng::Vec2{640, 360}));
    EXPECT_TRUE(std::holds_alternative<eng::PointerReleased>(e[2].event));
    EXPECT_EQ(std::get<eng::KeyPressed>(e[3].event).key, eng::Key::Back);
    EXPECT_EQ(std::get<eng::KeyReleased>(e[4].event).key, eng::Key::Back);
    EXPECT_EQ(std::get<eng::TextEntered>(e[5].event).utf8, "Xin chào bạn");
    EXPECT_EQ(std::get<eng::WheelScrolled>(e[6].event).screen, (eng::Vec2{600, 300}));
    EXPECT_FLOAT_EQ(std::get<eng::WheelScrolled>(e[6].event).amount, -2.5f);
}

struct BadLine {
    const char* text;
    const char* messagePart;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadLine's namespace.
// PrintToString uses it too, so the case names below are built from the line's text.
void PrintTo(const BadLine& b, std::ostream* os) {
    *os << b.text;
}

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, NamesTheLineAndTheProblem) {
    // A valid first line puts the bad one second, which shows that lines are counted and that one
    // bad line leaves no events at all.
    ScriptParse p = parseInputScript(std::string("0 down 1 1\n") + GetParam().text + "\n");
    EXPECT_FALSE(p.events);
    EXPECT_NE(p.error.find("line 2: "), std::string::npos) << p.error;
    EXPECT_NE(p.error.find(GetParam().messagePart), std::string::npos) << p.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrorTest,
    ::testing::Values(
        BadLine{"down 1 2", "time in seconds"}, BadLine{"-1 down 1 2", "time in seconds"},
        BadLine{"1", "event must follow"}, BadLine{"1 jump 1 2", "unknown event 'jump'"},
        BadLine{"1 down 5", "needs x and y"}, BadLine{"1 up 5 6 7", "unexpected '7'"},
        BadLine{"1 key home down", "unknown key 'home'"},
        BadLine{"1 key back sideways", "down or up"},
        BadLine{"1 wheel 5 6", "needs x, y and an amount"}, BadLine{"1 text", "needs the text"},
        BadLine{"1 tap", "needs an object path"}, BadLine{"1 tap  ", "needs an object path"},
        BadLine{"1 shot a b", "unexpected 'b'"}, BadLine{"1 shot", "shot needs a name"},
        BadLine{"1 shot ../up", "without folders"}),
    [](const auto& info) {
        // GoogleTest needs distinct names within a suite. The index gives that even if two lines,
        // such as "1 tap" with and without trailing spaces, come out as the same text.
        return velmora::testing::caseName(::testing::PrintToString(info.param)) + "_" +
               std::to_string(info.index);
    });

TEST(InputScriptTest, PlayerPushesEventsAsTheirTimeComes) {
    ScriptParse p = parseInputScript("0.1 down 1 1\n0.2 up 1 1\n");
    ASSERT_TRUE(p.events);
    eng::InputQueue queue;
    ScriptPlayer player(std::move(*p.events));
    player.pushDue(0.05, queue);
    EXPECT_TRUE(queue.take().empty());
    // An event is due at exactly its own time, not only after it. The later jump to 5 gives just
    // the up, as the down was already pushed.
    player.pushDue(0.1, queue);
    EXPECT_EQ(queue.take().size(), 1u);
    EXPECT_FALSE(player.finished());
    player.pushDue(5, queue);
    EXPECT_EQ(queue.take().size(), 1u);
    EXPECT_TRUE(player.finished());
}

// A tap goes down and up 0.05 s later at the point its object shows at when it is due (its path
// is the rest of the line, spaces and all); a shot holds back what follows it until it is taken,
// so it shows the frame of its time.
TEST(InputScriptTest, TapsFindTheirObjectAndShotsWaitForTheirFrame) {
    // The shot and the down share time 2, so their written order decides that the shot comes
    // first.
    ScriptParse p =
        parseInputScript("1 tap HUD/BtnShop\n2 shot shop\n2 down 5 5\n3 tap Map/Gone piece \n");
    ASSERT_TRUE(p.events) << p.error;
    eng::InputQueue queue;
    ScriptPlayer player(std::move(*p.events));
    EXPECT_TRUE(player.hasShots());
    std::vector<std::string> asked;
    auto pointOf = [&asked](const std::string& path) -> std::optional<eng::Vec2> {
        asked.push_back(path);
        if (path == "HUD/BtnShop") return eng::Vec2{1190, 640};
        return std::nullopt;
    };
    player.pushDue(1.0, queue, pointOf);
    auto down = queue.take();
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(std::get<eng::PointerPressed>(down[0]).screen, (eng::Vec2{1190, 640}));
    player.pushDue(2.0, queue, pointOf);
    auto up = queue.take();
    ASSERT_EQ(up.size(), 1u) << "the down at 2 waits for the shot";
    EXPECT_EQ(std::get<eng::PointerReleased>(up[0]).screen, (eng::Vec2{1190, 640}));
    EXPECT_EQ(player.takeShots(2.0), std::vector<std::string>{"shop"});
    player.pushDue(2.5, queue, pointOf);
    EXPECT_EQ(queue.take().size(), 1u);
    EXPECT_TRUE(player.error().empty());
    // A missing object is noticed only while playing: the tap pushes nothing and leaves an error
    // with its script line.
    player.pushDue(3.0, queue, pointOf);
    EXPECT_TRUE(queue.take().empty());
    EXPECT_NE(player.error().find("line 4: nothing to tap at 'Map/Gone piece'"), std::string::npos)
        << player.error();
    EXPECT_EQ(asked, (std::vector<std::string>{"HUD/BtnShop", "Map/Gone piece"}));
}

TEST(InputScriptTest, MissingFileIsReported) {
    ScriptParse p = loadInputScript("/nonexistent/velmora-script.txt");
    EXPECT_FALSE(p.events);
    EXPECT_NE(p.error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace velmora::app
