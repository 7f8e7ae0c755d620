#pragma once
// Hooks the loader uses to validate names it cannot know itself. The renderer or the app sets
// spriteExists once pictures are known; without it sprite names are not checked. Without
// soundExists, sound names are checked against the clip registry as soon as it holds any clip.
#include <functional>
#include <string>

namespace eng {

struct ContentChecks {
    std::function<bool(const std::string&)> spriteExists;
    std::function<bool(const std::string&)> soundExists;
};

ContentChecks& contentChecks();
bool spriteNameKnown(const std::string& name);
bool soundNameKnown(const std::string& name);

}  // namespace eng
