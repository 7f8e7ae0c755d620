#pragma once
// The kinds of placed buildings, told by their tags, and which tags a building may not be put on.
#include <string_view>

enum class BuildingKind { None, Factory, Pen, Well, Decoration, Fence, Road };

BuildingKind buildingKindOf(std::string_view tag);
// Factories, pens and the well: their unlock level rises with every copy built.
bool isBuilding(BuildingKind kind);
// True when a building tagged movingTag may not stand over an object tagged tag.
bool isObstacleFor(std::string_view tag, std::string_view movingTag);
