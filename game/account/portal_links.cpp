/*
 * Builds each portal address from a base in the settings, one shared page path and a query whose
 * tabid picks the page. For user id 42, napTien appends "/Default.aspx?tabid=757&UserID=42" to the
 * web portal's base.
 */
#include "game/account/portal_links.h"

namespace portal_links {
namespace {

// Begins with the slash because the settings store the base addresses without a trailing one.
constexpr const char* kPage = "/Default.aspx";

}  // namespace

std::string napTien(const AccountSettings& s, const std::string& userId) {
    return s.webPortal() + kPage + "?tabid=757&UserID=" + userId;
}

std::string rutTien(const AccountSettings& s, const std::string& userId) {
    return s.webPortal() + kPage + "?tabid=756&UserID=" + userId;
}

std::string gioiThieuShown(const AccountSettings& s, const std::string& code) {
    return s.webPortal() + kPage + "?tabid=605&ref=" + code;
}

// Only the base differs from the shown link, so a change to the query belongs in both functions.
std::string gioiThieuCopied(const AccountSettings& s, const std::string& code) {
    return s.accountPortal() + kPage + "?tabid=605&ref=" + code;
}

std::string lsGioiThieu(const AccountSettings& s, const std::string& userId) {
    return s.webPortal() + kPage + "?tabid=758&userid=" + userId;
}

std::string lsGiaoDich(const AccountSettings& s, const std::string& userId) {
    return s.webPortal() + kPage + "?tabid=759&userid=" + userId;
}

std::string registration(const AccountSettings& s) {
    // The returnurl value is percent-encoded, %2f for /, %3f for ? and %3d for =, so that
    // "/Default.aspx?tabid=55" travels as one value of the outer query.
    return s.accountPortal() + kPage + "?tabid=605&returnurl=%2fDefault.aspx%3ftabid%3d55";
}

}  // namespace portal_links
