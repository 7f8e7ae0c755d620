/*
 * Turns the argument words into a CommandLine or into one error message, in a single pass from
 * left to right. Numbers, sizes and clock times each go through a strict parser, so those values
 * are already checked for range when they reach the options. The first word that fails ends the
 * pass. The one rule that spans two flags, --clock with --headless, waits until after the loop, so
 * the order of the flags does not matter. Nothing here prints or exits; that is left to the
 * caller.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdio>

namespace velmora::app {

namespace {

// Caps --coins as well, since that flag is checked by parseFrames. The error texts repeat the
// figure in digits, so they change with it.
constexpr int kMaxFrames = 10'000'000;
// Written out again in the --level error and in the usage text.
constexpr int kMaxLevel = 50;
// Screens from a small phone held either way to a large monitor.
constexpr int kMinSide = 240;
// parseWhole enforces this upper limit; parseSize tests the lower one itself.
constexpr int kMaxSide = 8192;

// Accepts whole numbers from 1 to max and leaves out untouched on failure. Since from_chars skips
// no spaces and takes no plus sign, " 12", "+12" and "" all fail.
bool parseWhole(const std::string& text, int max, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int shows up in ec. The end test catches trailing characters: "60x"
    // parses as 60 but stops at the x.
    if (ec != std::errc{} || end != text.data() + text.size() || value < 1 || value > max)
        return false;
    out = value;
    return true;
}

bool parseFrames(const std::string& text, int& out) {
    return parseWhole(text, kMaxFrames, out);
}

// "WxH", both sides whole numbers of pixels within the limits.
bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "1x2x3" leaves "2x3" for the second half, where parseWhole rejects
    // it.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // Parsed into locals so that width and height change together or not at all.
    int w = 0, h = 0;
    if (!parseWhole(text.substr(0, x), kMaxSide, w) || !parseWhole(text.substr(x + 1), kMaxSide, h))
        return false;
    if (w < kMinSide || h < kMinSide) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

std::optional<eng::LocalDateTime> parseClock(const std::string& text) {
    eng::LocalDateTime t;
    char tail = 0;
    // Exactly six conversions must succeed; a seventh means that tail caught something after the
    // seconds. "2024-5-1 10:00:00" fails on its length of 17, and the same text padded to 19 with
    // "xx" fails because tail reads an x.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                    &t.minute, &t.second, &tail) != 6)
        return std::nullopt;
    // February has its leap-year length here; the test below lowers it to 28 in other years.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 2100 is not.
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    // The month is tested before it indexes kDays, so a 13 never reads past the table. The tests
    // for negative times are needed because %2d also reads "-5".
    if (t.year < 1970 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > (t.month == 2 && !leap ? 28 : kDays[t.month - 1]) || t.hour > 23 || t.minute > 59 ||
        t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    return t;
}

// Defaults and limits are typed out here, so a change to CommandLine or to the constants above has
// to be repeated in this text.
std::string usageText() {
    return "usage: velmora [options]\n"
           "  --headless          run offscreen (no window, no sound) on virtual time\n"
           "  --frames N          frames to run headless (default 120)\n"
           "  --size WxH          screen size in pixels, e.g. 2400x1080 (default 1280x720);\n"
           "                      with a window, its first size (it can be resized)\n"
           "  --script FILE       play pointer, key and text events from FILE\n"
           "  --screenshot FILE   write the last frame to FILE as PNG\n"
           "  --shots DIR         write the script's shots (\"<seconds> shot NAME\") to DIR\n"
           "  --check-layout      at each screenshot, name every text that leaves its control's\n"
           "                      rectangle or runs into another text or a picture of its\n"
           "                      control, and every button not wholly on the screen; the\n"
           "                      run then exits with 1\n"
           "  --data-dir DIR      keep the game's data in DIR\n"
           "  --lang vi|en        play in Vietnamese or English\n"
           "  --scene NAME        start in the scene NAME\n"
           "  --coins N           (development) start with N coins in memory\n"
           "  --level N           (development) set the stored player level (1 to 50)\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"\n"
           "                      headless: the game clock at the start (default: now); it then\n"
           "                      moves with the run's virtual time only\n"
           "  --check-content     load every scene's content, report problems and exit\n"
           "  --help              show this text\n"
           "account and store addresses (settings.json in the data directory and\n"
           "VELMORA_ACCOUNT_URL set them too; the flags win):\n"
           "  --account-url URL         the account server (default http://127.0.0.1:8765)\n"
           "  --account-portal-url URL  the account portal: registration, copied referral link\n"
           "  --web-portal-url URL      the web portal: top up, withdraw, referral, histories\n"
           "  --store-link-1 URL        store page of our first other game (main menu)\n"
           "  --store-link-2 URL        store page of our second other game (main menu)\n";
}

// Each word must be a known flag or the value of one, so args must come without the program name.
// A repeated flag overwrites its earlier value. --help does not end the pass: a bad word after it
// is still an error.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Flags that take a value read the next word, which must not be missing or another flag.
        auto value = [&](std::string& out) {
            // "--frames --headless" is thus reported as a missing number instead of swallowing the
            // second flag. A single dash passes, so "-5" gets as far as the number parser.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            // Moves the loop past the value, which would otherwise be read as an option next.
            out = args[++i];
            return !out.empty();
        };
        std::string v;
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--check-layout") {
            cl.checkLayout = true;
        } else if (arg == "--shots") {
            if (!value(cl.shotsDir)) return fail("--shots needs a directory");
        } else if (arg == "--check-content") {
            cl.checkContent = true;
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--frames") {
            if (!value(v)) return fail("--frames needs a number of frames");
            if (!parseFrames(v, cl.frames))
                return fail("--frames: '" + v + "' is not a whole number from 1 to 10000000");
        } else if (arg == "--size") {
            if (!value(v) || !parseSize(v, cl.width, cl.height))
                return fail(
                    "--size needs WxH in pixels, each side from 240 to 8192 (e.g. "
                    "2400x1080)");
        } else if (arg == "--script") {
            if (!value(cl.scriptFile)) return fail("--script needs a file name");
        } else if (arg == "--screenshot") {
            if (!value(cl.screenshotFile)) return fail("--screenshot needs a file name");
        } else if (arg == "--data-dir") {
            if (!value(cl.dataDir)) return fail("--data-dir needs a directory");
        } else if (arg == "--lang") {
            if (!value(v)) return fail("--lang needs vi or en");
            if (v != "vi" && v != "en") return fail("--lang: '" + v + "' is not vi or en");
            cl.language = v;
        } else if (arg == "--coins") {
            // Only the check needs the number. The option keeps the text, which runApp passes on
            // as an environment variable.
            int coins = 0;
            if (!value(cl.devCoins) || !parseFrames(cl.devCoins, coins))
                return fail("--coins needs a whole number from 1 to 10000000");
        } else if (arg == "--clock") {
            if (!value(v)) return fail("--clock needs \"YYYY-MM-DD HH:MM:SS\"");
            cl.clock = parseClock(v);
            if (!cl.clock)
                return fail("--clock: '" + v + "' is not a date and time as YYYY-MM-DD HH:MM:SS");
        } else if (arg == "--level") {
            int level = 0;
            if (!value(cl.devLevel) || !parseWhole(cl.devLevel, kMaxLevel, level))
                return fail("--level needs a whole number from 1 to 50");
        } else if (arg == "--scene") {
            if (!value(cl.scene)) return fail("--scene needs a scene name");
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    if (cl.clock && !cl.headless) return fail("--clock works with --headless only");
    return {cl, {}};
}

}  // namespace velmora::app
