#pragma once
// What the game's runtime and the account server both write into log lines.
#include <string>
#include <string_view>

namespace velmora {

// Text from outside (a server's answer, a user name, a request path) made safe for one log
// line: every byte outside printable ASCII, and the backslash, becomes \xNN, so no control or
// escape sequence reaches a terminal and no line can be split or forged.
std::string escapeForLog(std::string_view text);

}  // namespace velmora
