#pragma once
// Diagnostic log: information and error lines. Tests install a capture sink to read them back.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/log_escape.h"

namespace eng {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    static void info(std::string_view text);
    static void error(std::string_view text);
    // Replaces the output (default: stderr, "[info] text" / "[error] text"); an empty sink
    // restores stderr. Returns the previous sink. Thread safe; lines are written one at a time.
    static Sink setSink(Sink sink);
};

// Text from outside made safe for one log line (common/log_escape.h).
using velmora::escapeForLog;

// Collects every line while alive; restores the previous sink when destroyed.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Read lines() only while no other thread logs; contains() is safe at any time.
    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some captured line contains the text.
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

}  // namespace eng
