/*
 * Carries content problems as one exception: what() gives them joined by newlines, while
 * problems() keeps them apart for callers that merge several lists.
 */
#include "engine/content/content_error.h"

namespace eng {

namespace {
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}
}  // namespace

// The base class is initialised before the member, so joinLines() reads the list before it is
// moved away.
ContentError::ContentError(std::vector<std::string> problems)
    : std::runtime_error(joinLines(problems)), problems_(std::move(problems)) {}

std::string contentProblem(const std::string& file, const std::string& objectPath,
                           const std::string& detail) {
    std::string out = file;
    for (const std::string* part : {&objectPath, &detail}) {
        if (part->empty()) continue;
        if (!out.empty()) out += ": ";
        out += *part;
    }
    return out;
}

}  // namespace eng
