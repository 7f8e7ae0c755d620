#pragma once
// The command line:
//   velmora-server [--port N] [--db FILE|URI] [--db-pool N] [--start-balance N] [--bind ADDR]
//                  [--cert F --key F]
//   velmora-server user add NAME PASS [--money N] [--db FILE|URI]
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "server/account_server.h"

namespace account_server {

inline constexpr std::int64_t kDefaultStartBalance = 500;

struct ServeCommand {
    ServerOptions server;
    // A SQLite file, or a postgresql:// URI.
    std::string database;
    // PostgreSQL connections; 0 means one per request thread.
    std::size_t databasePool = 0;
    std::int64_t startBalance = kDefaultStartBalance;
};

struct AddUserCommand {
    std::string userName;
    std::string password;
    std::int64_t money = kDefaultStartBalance;
    std::string database;
};

struct HelpCommand {};

struct CliError {
    std::string message;
};

using Command = std::variant<ServeCommand, AddUserCommand, HelpCommand, CliError>;

// `args` excludes the program name. An absent --db becomes defaultDatabasePath().
Command parseCommandLine(const std::vector<std::string>& args);

const char* usageText();

}  // namespace account_server
