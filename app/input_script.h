#pragma once
// Input played from a text file at given times (docs/script.md). One event a line:
//   <seconds> down|move|up <x> <y>      the pointer, in screen pixels
//   <seconds> key back|enter|backspace down|up
//   <seconds> text <utf8...>            typed text (the rest of the line)
//   <seconds> tap <object path>         down, and up 0.05 s later, at the object on screen
//   <seconds> shot <name>               the frame of that time as <name>.png (--shots DIR)
// '#' starts a comment line; blank lines are skipped.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_events.h"

namespace velmora::app {

struct ScriptEvent {
    enum class Kind { Input, TapDown, TapUp, Shot };
    double time = 0;
    Kind kind = Kind::Input;
    eng::InputEvent event;  // Input
    std::string name;       // the tapped object's path, or the shot's name
    int line = 0;
};

struct ScriptParse {
    std::optional<std::vector<ScriptEvent>> events;  // in time order; empty on an error
    std::string error;                               // "line N: ..." on an error
};

ScriptParse parseInputScript(const std::string& text);
ScriptParse loadInputScript(const std::string& file);

// Where an object path shows on screen now; empty when nothing by that path is shown.
using ScreenPointOf = std::function<std::optional<eng::Vec2>(const std::string& path)>;

// Hands the events to the input queue as their times come.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    // Pushes every input event due at or before time (seconds since the game started); taps
    // find their object through pointOf. Stops at a shot not yet taken (takeShots takes it) and
    // at a tap whose object is not on screen, with the error set.
    void pushDue(double time, eng::InputQueue& queue, const ScreenPointOf& pointOf = {});
    // The names of the shots due at or before time, which count as taken.
    std::vector<std::string> takeShots(double time);
    bool finished() const { return next_ >= events_.size(); }
    bool hasShots() const;
    // "line N: ..." once a tap found nothing to tap.
    const std::string& error() const { return error_; }

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    eng::Vec2 tapAt_;
    std::string error_;
};

}  // namespace velmora::app
