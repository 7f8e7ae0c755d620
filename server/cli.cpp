/*
 * Turns the argument list into one Command: options for serving, an account to add, a wish for
 * help, or an error with its message. parseCommandLine picks the parser by the first argument, and
 * both parsers pull options and values from one ArgReader, which only moves forward. Options land
 * in a command that starts with its defaults, and the first error ends the parse as a returned
 * value, not an exception.
 */
#include "server/cli.h"

#include <optional>

#include "server/account_rules.h"
#include "server/default_paths.h"

namespace account_server {
namespace {

// Walks the arguments and hands out option values.
class ArgReader {
  public:
    // Keeps a reference, so the argument vector must outlive the reader.
    explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}
    bool done() const { return next_ >= args_.size(); }
    // Does no bounds check: call it only when done() is false.
    const std::string& take() { return args_[next_++]; }
    // Hands over the next argument whatever it looks like, dashes included; nothing comes back
    // only at the end of the arguments.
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

// The server's limits, each settable from the command line.
struct LimitOption {
    const char* name;
    std::int64_t min;
    std::int64_t max;
    // A plain function pointer is enough, as the lambdas in the table capture nothing. It is
    // called only with a value already checked against min and max.
    void (*set)(ServerLimits&, std::int64_t);
};

// Narrows without a check and leans on the table's bounds: the largest count, 1,000,000, fits an
// unsigned of 32 bits.
template <typename T>
T as(std::int64_t value) {
    return static_cast<T>(value);
}

constexpr std::int64_t kMaxCount = 1'000'000;
constexpr std::int64_t kMaxBytes = 64 * 1024 * 1024;

// Both bounds are inclusive, and parseServe uses them for the check and for the error text. A new
// limit needs a row here and a line in usageText(), which is written by hand.
const LimitOption kLimitOptions[] = {
    {"--max-connections", 1, kMaxCount,
     [](ServerLimits& l, std::int64_t v) { l.maxConnections = as<unsigned>(v); }},
    {"--max-connections-per-address", 1, kMaxCount,
     [](ServerLimits& l, std::int64_t v) { l.maxConnectionsPerAddress = as<unsigned>(v); }},
    {"--max-request-line", 1024, kMaxBytes,
     [](ServerLimits& l, std::int64_t v) { l.maxRequestLineBytes = as<std::size_t>(v); }},
    {"--max-header-bytes", 1024, kMaxBytes,
     [](ServerLimits& l, std::int64_t v) { l.maxHeaderBytes = as<std::size_t>(v); }},
    {"--max-headers", 1, 10'000,
     [](ServerLimits& l, std::int64_t v) { l.maxHeaderCount = as<unsigned>(v); }},
    {"--max-body", 0, kMaxBytes,
     [](ServerLimits& l, std::int64_t v) { l.maxBodyBytes = as<std::size_t>(v); }},
    {"--request-deadline", 1, 3600,
     [](ServerLimits& l, std::int64_t v) { l.requestDeadlineSeconds = as<unsigned>(v); }},
    {"--io-timeout", 1, 3600,
     [](ServerLimits& l, std::int64_t v) { l.ioTimeoutSeconds = as<unsigned>(v); }},
    {"--queue-deadline-ms", 1, 600'000,
     [](ServerLimits& l, std::int64_t v) { l.queueDeadline = std::chrono::milliseconds(v); }},
    {"--threads", 1, 256,
     [](ServerLimits& l, std::int64_t v) { l.networkThreads = as<unsigned>(v); }},
    {"--login-threads", 1, 256,
     [](ServerLimits& l, std::int64_t v) { l.costlyThreads = as<unsigned>(v); }},
    {"--login-queue", 1, kMaxCount,
     [](ServerLimits& l, std::int64_t v) { l.costlyQueue = as<std::size_t>(v); }},
};

// The match is exact. The pointer stays valid, since the table is static; nullptr sends parseServe
// on to its unknown option error.
const LimitOption* findLimit(const std::string& name) {
    for (const LimitOption& option : kLimitOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

Command parseServe(ArgReader& reader) {
    ServeCommand command;
    while (!reader.done()) {
        const std::string option = reader.take();
        // Help is looked for before a value is taken, since it has none. An error further left
        // still wins: --port x --help reports the port.
        if (option == "--help" || option == "-h") return HelpCommand{};
        auto value = reader.value();
        // The value is taken before the name is looked up, so an unknown option in last place is
        // reported as lacking a value.
        if (!value) return CliError{option + " needs a value"};
        if (option == "--port") {
            auto port = parsePort(*value);
            if (!port) return CliError{"--port needs a number from 0 to 65535"};
            command.server.port = static_cast<int>(*port);
        } else if (option == "--db") {
            command.database = *value;
        } else if (option == "--db-pool") {
            auto pool = parseInt64(*value);
            if (!pool || *pool < 1 || *pool > 256)
                return CliError{"--db-pool needs a number from 1 to 256"};
            command.databasePool = static_cast<std::size_t>(*pool);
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
        } else if (option == "--log-file") {
            command.server.logFile = *value;
        } else if (const LimitOption* limit = findLimit(option)) {
            auto number = parseInt64(*value);
            if (!number || *number < limit->min || *number > limit->max) {
                return CliError{option + " needs a number from " + std::to_string(limit->min) +
                                " to " + std::to_string(limit->max)};
            }
            limit->set(command.server.limits, *number);
        } else {
            return CliError{"unknown option " + option};
        }
    }
    // True when exactly one of the two is empty. The test waits for the end of the loop because
    // the options may come in either order.
    if (command.server.certFile.empty() != command.server.keyFile.empty()) {
        return CliError{"--cert and --key go together"};
    }
    if (command.database.empty()) command.database = defaultDatabasePath().string();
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
            // Options may stand between the two: ann --money 50 secret gives the name ann and the
            // password secret. An argument with a single leading dash lands here too.
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return CliError{"user add needs NAME and PASS"};
    command.userName = positional[0];
    command.password = positional[1];
    if (command.database.empty()) command.database = defaultDatabasePath().string();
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
    // Without the word user in first place the whole line is read as serving options, so no
    // arguments at all means serving with the defaults.
    return parseServe(reader);
}

const char* usageText() {
    // The defaults shown are literals, so a change to kDefaultStartBalance or to a limit's default
    // has to be repeated here.
    return "usage:\n"
           "  velmora-server [--port N] [--db FILE|URI] [--db-pool N] [--start-balance N]\n"
           "                 [--bind ADDR] [--cert FILE --key FILE] [--log-file FILE]\n"
           "                 [limits]\n"
           "  velmora-server user add NAME PASS [--money N] [--db FILE|URI]\n"
           "--db takes a SQLite file or a postgresql://user@host:port/database URI (the password\n"
           "  from PGPASSWORD or ~/.pgpass rather than the URI); --db-pool [one per thread] is\n"
           "  the number of PostgreSQL connections\n"
           "defaults: --port 8765, --bind 127.0.0.1, --start-balance 500,\n"
           "          --db $XDG_DATA_HOME/velmora/accounts.sqlite\n"
           "limits (defaults in brackets):\n"
           "  --max-connections N [1024]        --max-connections-per-address N [128]\n"
           "  --max-request-line BYTES [200704] --max-header-bytes BYTES [16384]\n"
           "  --max-headers N [64]              --max-body BYTES [16384]\n"
           "  --io-timeout SECONDS [10]         --queue-deadline-ms MS [3000]\n"
           "  --threads N [4]                   --login-threads N [2]\n"
           "  --login-queue N [64]              --request-deadline SECONDS [10]\n";
}

}  // namespace account_server
