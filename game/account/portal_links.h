#pragma once
// Addresses of the account portal pages the game opens or copies. The user id is appended as
// the account client holds it (empty before any login).
#include <string>

#include "game/account/settings.h"

namespace portal_links {

std::string napTien(const AccountSettings& s, const std::string& userId);          // top up
std::string rutTien(const AccountSettings& s, const std::string& userId);          // withdraw
std::string gioiThieuShown(const AccountSettings& s, const std::string& userId);   // web portal
std::string gioiThieuCopied(const AccountSettings& s, const std::string& userId);  // account portal
std::string lsGioiThieu(const AccountSettings& s, const std::string& userId);  // referral history
std::string lsGiaoDich(const AccountSettings& s, const std::string& userId);   // transactions
std::string registration(const AccountSettings& s);

}  // namespace portal_links
