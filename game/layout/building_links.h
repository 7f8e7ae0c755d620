#pragma once
// What the placement grid asks of the objects standing on it: pens (their animals and their
// square), factories (their copy number), the well (its square) and the unlock level each kind
// declares. The areas that own those objects answer here.
#include "engine/core/game_object.h"

namespace building_links {

// Shows or hides a pen's animals while the pen is handled.
void setActiveConvat(eng::GameObject& pen, bool check);
// A pen stands on a square: its id is the square's.
void setIdChuong(eng::GameObject& pen, int idLuoi);
// A pen moved from one square to another: its animals follow.
void changeAnimail(eng::GameObject& pen, int fromLuoi, int toLuoi);
// The copy number of a factory (which of the built copies of its entry it is).
int factoryIdLuoi(const eng::GameObject& factory);
void setFactoryIdLuoi(eng::GameObject& factory, int idLuoi);
void setIdGieng(eng::GameObject& well, int idLuoi);
void changePosition(eng::GameObject& well, int fromLuoi, int toLuoi);
// The level a factory, pen or well itself asks for.
int ownUnlockLevel(const eng::GameObject& building);

}  // namespace building_links
