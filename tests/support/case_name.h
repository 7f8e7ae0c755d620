#pragma once
// Names for the cases of parameterised tests, so CTest and gtest show what a case is about
// instead of a dump of its bytes. gtest accepts only letters, digits and '_' in a name.
#include <cctype>
#include <string>
#include <string_view>

namespace velmora::testing {

// "unknown field \"sped\"" -> "UnknownFieldSped": each word capitalised, everything else dropped.
inline std::string caseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
        wordStart = false;
    }
    return name.empty() ? "Unnamed" : name;
}

}  // namespace velmora::testing
