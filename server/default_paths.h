#pragma once
#include <filesystem>

namespace account_server {

// $XDG_DATA_HOME/velmora/accounts.sqlite, or ~/.local/share/velmora/accounts.sqlite.
std::filesystem::path defaultDatabasePath();

}  // namespace account_server
