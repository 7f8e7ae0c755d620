#include "server/account_rules.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <charconv>
#include <memory>
#include <stdexcept>

namespace account_server {
namespace {

// Characters that show nothing, or change how the text around them is shown: controls (C0
// and C1), format characters (bidi overrides and isolates, zero-width characters, the BOM),
// line and paragraph separators, and whatever Unicode says to draw as nothing.
bool isInvisibleOrControl(UChar32 c) {
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    }
}

std::u16string toUtf16(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    std::u16string out(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()),
                  &status);
    if (U_FAILURE(status)) throw std::runtime_error("a user name is not valid UTF-8");
    return out;
}

std::string toUtf8(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    std::string out(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()),
                &status);
    return U_SUCCESS(status) ? out : std::string();
}

// Runs one of ICU's "fill this buffer" calls, growing the buffer once when it is too small.
template <typename Call>
std::u16string withBuffer(std::size_t guess, Call call) {
    std::u16string out(guess, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = call(out.data(), static_cast<int32_t>(out.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<std::size_t>(length), u'\0');
        status = U_ZERO_ERROR;
        length = call(out.data(), length, &status);
    }
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(length));
    return out;
}

struct SpoofCheckerClose {
    void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

}  // namespace

bool isValidUserName(std::string_view name) {
    if (name.empty() || name.size() > kMaxUserNameBytes) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    const auto size = static_cast<int32_t>(name.size());
    UChar32 first = -1;
    UChar32 last = -1;
    for (int32_t i = 0; i < size;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, size, c);
        if (c < 0 || isInvisibleOrControl(c)) return false;  // c < 0: not valid UTF-8
        if (first < 0) first = c;
        last = c;
    }
    return !u_isUWhiteSpace(first) && !u_isUWhiteSpace(last);
}

std::string userNameKey(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* folding = unorm2_getNFKCCasefoldInstance(&status);
    std::unique_ptr<USpoofChecker, SpoofCheckerClose> spoof(uspoof_open(&status));
    if (U_FAILURE(status)) throw std::runtime_error("the Unicode data of ICU cannot be loaded");
    const std::u16string text = toUtf16(name);
    const std::u16string folded =
        withBuffer(text.size() * 2 + 8, [&](UChar* out, int32_t room, UErrorCode* error) {
            return unorm2_normalize(folding, text.data(), static_cast<int32_t>(text.size()), out,
                                    room, error);
        });
    const std::u16string skeleton =
        withBuffer(folded.size() * 2 + 8, [&](UChar* out, int32_t room, UErrorCode* error) {
            return uspoof_getSkeleton(spoof.get(), 0, folded.data(),
                                      static_cast<int32_t>(folded.size()), out, room, error);
        });
    return toUtf8(skeleton);
}

bool isValidPassword(std::string_view password) {
    return password.size() >= kMinPasswordBytes && password.size() <= kMaxPasswordBytes;
}

std::optional<std::int64_t> parseInt64(std::string_view text) {
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (plus && text.front() == '-')) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace account_server
