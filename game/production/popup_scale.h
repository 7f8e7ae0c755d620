#pragma once
// Item popups (the warehouse's sell popup, the shop's buy popup, a factory's product popup) are
// scaled by the camera's zoom so they stay readable when the farm is zoomed out.
#include "engine/core/game_object.h"

// 1.3 when 3 < s < 4, 1.5 when 4 <= s <= 5, 1 otherwise; s is the orthographic half-height.
float popupScale(float orthographicSize);
// Scales the popup's x and y by popupScale of the main camera.
void scalePopupByCamera(eng::GameObject& popup);
