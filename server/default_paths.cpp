/*
 * Picks where the accounts database lives from the environment, read anew on each call: an
 * absolute XDG_DATA_HOME first, then a non-empty HOME, and otherwise the working directory.
 */
#include "server/default_paths.h"

#include <cstdlib>

namespace account_server {

std::filesystem::path defaultDatabasePath() {
    std::filesystem::path dataHome;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        dataHome = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        dataHome = std::filesystem::path(home) / ".local" / "share";
    } else {
        dataHome = ".";
    }
    return dataHome / "velmora" / "accounts.sqlite";
}

}  // namespace account_server
