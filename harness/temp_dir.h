#pragma once
// A fresh folder of its own under the system's temporary directory, so runs of the same test in
// several checkouts at once never share one.
#include <filesystem>
#include <string>

namespace harness {

// Creates "<tmp>/<prefix>-XXXXXX"; empty when it cannot.
std::filesystem::path makeTempDir(const std::string& prefix);

}  // namespace harness
