// The settings reader on any file: it never crashes, and no log line it writes carries a
// control character (a file's bytes never reach the log as they are).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/services/log.h"
#include "game/account/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::Log::setSink([](const eng::LogLine& line) {
            for (unsigned char c : line.text) {
                if (c < 0x20 || c == 0x7f) std::abort();
            }
        });
        return true;
    }();
    (void)quiet;
    AccountSettings settings;
    applyAccountSettingsText(std::string_view(reinterpret_cast<const char*>(data), size),
                             "settings.json", settings);
    return 0;
}
