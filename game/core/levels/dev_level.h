#pragma once
// Development aid: `velmora --level N` (or VELMORA_DEV_LEVEL=N) stores level N in the save store
// when the farm starts, once per run, so level locks and the level-up dialog can be tried. No
// experience is earned in play, so nothing else changes the level.
class PlayerPrefsController;

namespace levels {
void applyDevLevel(PlayerPrefsController& prefs);
}
