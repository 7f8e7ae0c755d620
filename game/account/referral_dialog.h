#pragma once
// Opening the referral dialog (dialog 20 of the farm scene's registry): a dialog is open, the
// camera stops panning, and the link is written into the dialog's link label. The hub's
// ShowDialogMaGioiThieu(text) is this with its dialog 20 and its label `txtMaGioiThieu`.
#include <string>

namespace eng {
class GameObject;
class UILabel;
}  // namespace eng

inline constexpr int kDialogMaGioiThieu = 20;

void ShowDialogMaGioiThieu(eng::GameObject& dialog, eng::UILabel* link, const std::string& text);
