#include <iostream>
#include <string>
#include <vector>

#include "app/app_runner.h"
#include "app/command_line.h"
#include "game/account/settings.h"

int main(int argc, char** argv) {
    using namespace velmora::app;
    std::vector<std::string> args(argv + 1, argv + argc);
    // The account server and portal addresses (--account-url URL, --account-portal-url URL,
    // --web-portal-url URL, --store-link-1 URL, --store-link-2 URL) belong to the game's account
    // settings (game/account/settings.h); the app's own parser never sees them.
    args = takeAccountFlags(args);
    ParseResult parsed = parseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "velmora: " << parsed.error << "\n" << usageText();
        return kUsageExitCode;
    }
    if (parsed.options->help) {
        std::cout << usageText();
        return 0;
    }
    return runApp(*parsed.options);
}
