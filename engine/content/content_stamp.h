#pragma once
// A fingerprint of what the content check reads: the name and bytes of every content file, the
// folders of the picture packages (their names and times: a picture added or removed changes
// them) and the program doing the check. While it matches the fingerprint kept after the last
// check that found nothing, start-up need not check again; any change (a damaged file too)
// gives another fingerprint, and the check runs and refuses as before.
#include <filesystem>
#include <string>

namespace eng {

struct ContentFingerprint {
    std::string slot;   // one per program and content folder, so several never take turns
    std::string value;  // empty: the content could not be read, so it is always checked
};
ContentFingerprint contentFingerprint(const std::filesystem::path& contentDir);
// True when the content with this fingerprint passed its check in an earlier run.
bool contentCheckedClean(const ContentFingerprint& fingerprint);
// Keeps the fingerprint of content that just passed its check (in cacheDirectory()).
void rememberContentCheckedClean(const ContentFingerprint& fingerprint);

}  // namespace eng
