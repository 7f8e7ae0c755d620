#pragma once
// Addresses of the account portal pages the game opens or copies. The money and history pages
// take the login's id as the account client holds it (empty before any login); the referral
// links, which players share, take the account's public referral code and never that id.
#include <string>

#include "game/account/settings.h"

namespace portal_links {

std::string napTien(const AccountSettings& s, const std::string& userId);        // top up
std::string rutTien(const AccountSettings& s, const std::string& userId);        // withdraw
std::string gioiThieuShown(const AccountSettings& s, const std::string& code);   // web portal
std::string gioiThieuCopied(const AccountSettings& s, const std::string& code);  // account portal
std::string lsGioiThieu(const AccountSettings& s, const std::string& userId);    // referral history
std::string lsGiaoDich(const AccountSettings& s, const std::string& userId);     // transactions
std::string registration(const AccountSettings& s);

}  // namespace portal_links
