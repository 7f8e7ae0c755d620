#pragma once
// Input played from a text file at given times (docs/script.md). One event a line:
//   <seconds> down|move|up <x> <y>      the pointer, in screen pixels
//   <seconds> key back|enter|backspace down|up
//   <seconds> text <utf8...>            typed text (the rest of the line)
// '#' starts a comment line; blank lines are skipped.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_events.h"

namespace velmora::app {

struct ScriptEvent {
    double time = 0;
    eng::InputEvent event;
};

struct ScriptParse {
    std::optional<std::vector<ScriptEvent>> events;  // in time order; empty on an error
    std::string error;                               // "line N: ..." on an error
};

ScriptParse parseInputScript(const std::string& text);
ScriptParse loadInputScript(const std::string& file);

// Hands the events to the input queue as their times come.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    // Pushes every event due at or before time (seconds since the game started).
    void pushDue(double time, eng::InputQueue& queue);
    bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace velmora::app
