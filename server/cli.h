#pragma once
// The command line:
//   velmora-server [--port N] [--db FILE] [--start-balance N] [--bind ADDR] [--cert F --key F]
//   velmora-server user add NAME PASS [--money N] [--db FILE]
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
    std::filesystem::path database;
    std::int64_t startBalance = kDefaultStartBalance;
};

struct AddUserCommand {
    std::string userName;
    std::string password;
    std::int64_t money = kDefaultStartBalance;
    std::filesystem::path database;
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
