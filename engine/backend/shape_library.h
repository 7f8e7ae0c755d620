#pragma once
// Pictures drawn by code, named "shape/<name>": ground tiles, panels, buttons, bars and the
// small pieces the interface is made of. Each is painted at the size it is drawn at, so corners
// and outlines stay crisp however large a panel gets.
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace eng::backend {

// Names without the "shape/" prefix, in a stable order.
const std::vector<std::string>& shapeNames();
// The size the shape was designed for (what spriteInfo reports); false for an unknown name.
bool shapeDesignedSize(std::string_view name, int& width, int& height);
// The width to paint a shape at when it is drawn that wide: less for shapes that stretch
// sideways without loss.
int shapePaintWidth(std::string_view name, int width);
// A new surface with the shape painted at width x height; null for an unknown name.
SDL_Surface* paintShape(std::string_view name, int width, int height);
// Only the columns [fromX, toX) of it, the same pixels as in the whole picture: a wide shape
// seen in part is painted only as far as it is seen.
SDL_Surface* paintShapePart(std::string_view name, int width, int height, int fromX, int toX);

}  // namespace eng::backend
