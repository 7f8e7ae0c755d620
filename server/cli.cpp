#include "server/cli.h"

#include <optional>

#include "server/account_rules.h"
#include "server/default_paths.h"

namespace account_server {
namespace {

// Walks the arguments and hands out option values.
class ArgReader {
  public:
    explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}
    bool done() const { return next_ >= args_.size(); }
    const std::string& take() { return args_[next_++]; }
    std::optional<std::string> value() {
        if (done()) return std::nullopt;
        return take();
    }

  private:
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
};

std::optional<std::int64_t> parsePort(const std::string& text) {
    auto port = parseInt64(text);
    if (!port || *port < 0 || *port > 65535) return std::nullopt;
    return port;
}

Command parseServe(ArgReader& reader) {
    ServeCommand command;
    while (!reader.done()) {
        const std::string option = reader.take();
        if (option == "--help" || option == "-h") return HelpCommand{};
        auto value = reader.value();
        if (!value) return CliError{option + " needs a value"};
        if (option == "--port") {
            auto port = parsePort(*value);
            if (!port) return CliError{"--port needs a number from 0 to 65535"};
            command.server.port = static_cast<int>(*port);
        } else if (option == "--db") {
            command.database = *value;
        } else if (option == "--start-balance") {
            auto balance = parseInt64(*value);
            if (!balance || *balance < 0) return CliError{"--start-balance needs a number >= 0"};
            command.startBalance = *balance;
        } else if (option == "--bind") {
            command.server.bindAddress = *value;
        } else if (option == "--cert") {
            command.server.certFile = *value;
        } else if (option == "--key") {
            command.server.keyFile = *value;
        } else {
            return CliError{"unknown option " + option};
        }
    }
    if (command.server.certFile.empty() != command.server.keyFile.empty()) {
        return CliError{"--cert and --key go together"};
    }
    if (command.database.empty()) command.database = defaultDatabasePath();
    return command;
}

Command parseAddUser(ArgReader& reader) {
    AddUserCommand command;
    std::vector<std::string> positional;
    while (!reader.done()) {
        const std::string arg = reader.take();
        if (arg == "--money" || arg == "--db") {
            auto value = reader.value();
            if (!value) return CliError{arg + " needs a value"};
            if (arg == "--db") {
                command.database = *value;
                continue;
            }
            auto money = parseInt64(*value);
            if (!money) return CliError{"--money needs a whole number"};
            command.money = *money;
        } else if (arg.starts_with("--")) {
            return CliError{"unknown option " + arg};
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return CliError{"user add needs NAME and PASS"};
    command.userName = positional[0];
    command.password = positional[1];
    if (command.database.empty()) command.database = defaultDatabasePath();
    return command;
}

}  // namespace

Command parseCommandLine(const std::vector<std::string>& args) {
    ArgReader reader(args);
    if (!args.empty() && args[0] == "user") {
        reader.take();
        if (reader.done() || reader.take() != "add")
            return CliError{"the user command is: user add"};
        return parseAddUser(reader);
    }
    return parseServe(reader);
}

const char* usageText() {
    return "usage:\n"
           "  velmora-server [--port N] [--db FILE] [--start-balance N] [--bind ADDR]\n"
           "                 [--cert FILE --key FILE]\n"
           "  velmora-server user add NAME PASS [--money N] [--db FILE]\n"
           "defaults: --port 8765, --bind 127.0.0.1, --start-balance 500,\n"
           "          --db $XDG_DATA_HOME/velmora/accounts.sqlite\n";
}

}  // namespace account_server
