/*
 * Turns script text into a time-ordered list of events, then hands them to the input queue as the
 * clock reaches them. Parsing is all or nothing: the first bad line ends it with an error and no
 * events. The player walks the list with one cursor, next_, which pushDue and takeShots share:
 * pushDue halts in front of a shot and takeShots moves past it, so a caller has to use both in
 * turn. A tap's place is looked up when it is pressed, not when it is parsed, and its release
 * reuses that place.
 */
#include "app/input_script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace velmora::app {

namespace {

constexpr double kTapLength = 0.05;  // seconds between a tap's down and up

ScriptEvent inputAt(double time, eng::InputEvent event) {
    ScriptEvent e;
    e.time = time;
    e.event = std::move(event);
    return e;
}

ScriptEvent namedAt(double time, ScriptEvent::Kind kind, std::string name) {
    ScriptEvent e;
    e.time = time;
    e.kind = kind;
    e.name = std::move(name);
    return e;
}

std::optional<eng::Key> keyNamed(const std::string& name) {
    if (name == "back") return eng::Key::Back;
    if (name == "enter") return eng::Key::Enter;
    if (name == "backspace") return eng::Key::Backspace;
    return std::nullopt;
}

// Parses one non-comment line; an error message when it is malformed.
std::optional<std::string> parseLine(const std::string& line, std::vector<ScriptEvent>& out) {
    std::istringstream in(line);
    // Numbers are read with a decimal point whatever the global locale is, so "0.5" means the same
    // on every machine.
    in.imbue(std::locale::classic());
    double time = 0;
    std::string verb;
    if (!(in >> time) || time < 0) return "a time in seconds (0 or more) must come first";
    if (!(in >> verb)) return "an event must follow the time";
    if (verb == "down" || verb == "move" || verb == "up") {
        float x = 0, y = 0;
        std::string extra;
        if (!(in >> x >> y)) return verb + " needs x and y";
        // Reading one more word succeeds when something is left over, so "1 down 10 20 30" is
        // refused instead of losing the 30.
        if (in >> extra) return "unexpected '" + extra + "' after the position";
        eng::Vec2 p{x, y};
        if (verb == "down") out.push_back(inputAt(time, eng::PointerPressed{p, 0}));
        if (verb == "move") out.push_back(inputAt(time, eng::PointerMoved{p, 0}));
        if (verb == "up") out.push_back(inputAt(time, eng::PointerReleased{p, 0}));
        return std::nullopt;
    }
    if (verb == "wheel") {
        float x = 0, y = 0, amount = 0;
        std::string extra;
        if (!(in >> x >> y >> amount)) return "wheel needs x, y and an amount";
        if (in >> extra) return "unexpected '" + extra + "' after the amount";
        out.push_back(inputAt(time, eng::WheelScrolled{{x, y}, amount}));
        return std::nullopt;
    }
    if (verb == "key") {
        std::string name, state, extra;
        if (!(in >> name >> state)) return "key needs a key name and down or up";
        auto key = keyNamed(name);
        if (!key) return "unknown key '" + name + "' (back, enter or backspace)";
        if (state != "down" && state != "up") return "key state must be down or up";
        if (in >> extra) return "unexpected '" + extra + "' after the key";
        if (state == "down")
            out.push_back(inputAt(time, eng::KeyPressed{*key}));
        else
            out.push_back(inputAt(time, eng::KeyReleased{*key}));
        return std::nullopt;
    }
    if (verb == "text") {
        std::string rest;
        std::getline(in, rest);
        // getline keeps the space that separated the verb from the text. Just that one is dropped,
        // so with two spaces after "text" the second is typed.
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        if (rest.empty()) return "text needs the text to type";
        out.push_back(inputAt(time, eng::TextEntered{rest}));
        return std::nullopt;
    }
    if (verb == "tap") {
        // The rest of the line: scene names may hold spaces ("Map/Area0/sto 1").
        std::string path;
        std::getline(in >> std::ws, path);
        // Trailing blanks would spoil the path lookup. For an empty path npos + 1 wraps to 0, so
        // the erase is harmless and the check below reports it.
        path.erase(path.find_last_not_of(" \t") + 1);
        if (path.empty()) return "tap needs an object path";
        out.push_back(namedAt(time, ScriptEvent::Kind::TapDown, path));
        // One tap line becomes two events: a tap at 2 s goes down at 2 and up at 2.05.
        out.push_back(namedAt(time + kTapLength, ScriptEvent::Kind::TapUp, path));
        return std::nullopt;
    }
    if (verb == "shot") {
        std::string name, extra;
        if (!(in >> name)) return "shot needs a name";
        if (in >> extra) return "unexpected '" + extra + "' after the shot's name";
        // The test for ".." looks anywhere in the name, so "a..b" is refused as well as "../a".
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            return "a shot's name is a file name without folders";
        out.push_back(namedAt(time, ScriptEvent::Kind::Shot, name));
        return std::nullopt;
    }
    return "unknown event '" + verb + "' (down, move, up, wheel, key, text, tap or shot)";
}

}  // namespace

ScriptParse parseInputScript(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A file with CRLF line ends leaves the '\r' on each line, since the split is at '\n'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::size_t before = events.size();
        if (auto error = parseLine(line.substr(first), events))
            return {std::nullopt, "line " + std::to_string(number) + ": " + *error};
        // parseLine does not know the line number, so it is stamped here on whatever the line
        // added: two events for a tap.
        for (std::size_t i = before; i < events.size(); ++i) events[i].line = number;
    }
    // The order of the file is not enough: a tap at 1 s followed by a move at 1.02 s must play as
    // down, move, up. A stable sort keeps events of equal time in the order they were written.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return {std::move(events), {}};
}

ScriptParse loadInputScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read the script " + file};
    std::stringstream text;
    text << in.rdbuf();
    ScriptParse parsed = parseInputScript(text.str());
    if (!parsed.events) parsed.error = file + ": " + parsed.error;
    return parsed;
}

void ScriptPlayer::pushDue(double time, eng::InputQueue& queue, const ScreenPointOf& pointOf) {
    // Once error_ is set the loop no longer runs, so a failed script stays stopped on later calls.
    while (error_.empty() && next_ < events_.size() && events_[next_].time <= time) {
        const ScriptEvent& e = events_[next_];
        switch (e.kind) {
            case ScriptEvent::Kind::Shot:
                // next_ stays on the shot, so events behind it wait until takeShots has taken it,
                // even when they are due.
                return;  // the frame before it must be drawn first
            case ScriptEvent::Kind::Input:
                queue.push(e.event);
                break;
            case ScriptEvent::Kind::TapDown: {
                // Without a pointOf function a tap counts as not found.
                std::optional<eng::Vec2> at = pointOf ? pointOf(e.name) : std::nullopt;
                if (!at) {
                    error_ = "line " + std::to_string(e.line) + ": nothing to tap at '" + e.name +
                             "' (no such object shown)";
                    return;
                }
                tapAt_ = *at;
                queue.push(eng::PointerPressed{tapAt_, 0});
                break;
            }
            case ScriptEvent::Kind::TapUp:
                // The release goes where the press went, even if the object has moved or vanished
                // since.
                queue.push(eng::PointerReleased{tapAt_, 0});
                break;
        }
        ++next_;
    }
}

// Takes a run of due shots and stops at the first event of another kind. With shots a and b and
// then a key all at 1 s, it answers a and b, and the next pushDue sends the key.
std::vector<std::string> ScriptPlayer::takeShots(double time) {
    std::vector<std::string> names;
    while (next_ < events_.size() && events_[next_].time <= time &&
           events_[next_].kind == ScriptEvent::Kind::Shot)
        names.push_back(events_[next_++].name);
    return names;
}

bool ScriptPlayer::hasShots() const {
    // Looks through the whole list, not from next_, so shots already taken still count.
    for (const ScriptEvent& e : events_)
        if (e.kind == ScriptEvent::Kind::Shot) return true;
    return false;
}

}  // namespace velmora::app
