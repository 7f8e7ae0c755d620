#pragma once
// Opening the referral dialog (dialog 20 of the farm scene's registry): a dialog is open, the
// camera stops panning, and the link is written into the dialog's label, the second child of
// its first child. The hub's ShowDialogMaGioiThieu(text) is this with its dialog 20.
#include <string>

namespace eng {
class GameObject;
}

inline constexpr int kDialogMaGioiThieu = 20;

void ShowDialogMaGioiThieu(eng::GameObject& dialog, const std::string& text);
