#pragma once
// The game's command line:
//   --headless          draw offscreen with no window and no sound, on virtual time
//   --frames N          frames to run headless (default 120); a window runs until quit
//   --size WxH          the screen in pixels (headless) or the window's first size
//   --script FILE       pointer, key and text events at given times (docs/script.md)
//   --screenshot FILE   write the last frame as PNG
//   --shots DIR         where the script's shots go (DIR/NAME.png)
//   --check-layout      at each screenshot, name every text outside its control and every
//                       button not wholly on screen; exit 1 if any
//   --data-dir DIR      where the game keeps its data
//   --lang vi|en        the language, overriding the system's
//   --scene NAME        the first scene to load
//   --coins N           development: the account's coin balance in memory (no server write)
//   --level N           development: the stored player level, 1 to 50
//   --clock "YYYY-MM-DD HH:MM:SS"  headless: the game clock at the first frame
//   --check-content     load every scene's content, report problems and exit
//   --help              print the usage and exit
#include <optional>
#include <string>
#include <vector>

#include "engine/services/clock.h"

namespace velmora::app {

struct CommandLine {
    bool headless = false;
    int frames = 120;
    int width = 1280;  // --size WxH
    int height = 720;
    std::string scriptFile;
    std::string screenshotFile;
    std::string shotsDir;
    bool checkLayout = false;
    std::string dataDir;
    std::string language;
    std::string scene;
    std::string devCoins;  // --coins N, digits only
    std::string devLevel;  // --level N, digits only
    // --clock: where a headless game clock starts (default: the real time at start).
    std::optional<eng::LocalDateTime> clock;
    bool checkContent = false;
    bool help = false;
};

struct ParseResult {
    std::optional<CommandLine> options;  // empty on a usage error
    std::string error;                   // the message for a usage error
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
// "YYYY-MM-DD HH:MM:SS" as a real date and time; empty for anything else.
std::optional<eng::LocalDateTime> parseClock(const std::string& text);
std::string usageText();

// Exit code for a usage error.
constexpr int kUsageExitCode = 2;

}  // namespace velmora::app
