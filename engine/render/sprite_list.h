#pragma once
// The world's listed sprites (enabled, on active objects) and, side by side in one dense array,
// what the renderer keeps of each: its pose, size, draw order, picture and tint. A frame walks
// the array and reads a sprite itself only when it is marked stale (it joined, moved, or a
// setter changed its look), so ten thousand still sprites cost a pass over a compact array.
// Picture names are kept once per world, so a record and the draw calls made from it hold a
// pointer to the name rather than a copy.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class SpriteRenderer;
class World;

struct SpriteRecord {
    bool stale = true;
    bool flipX = false, flipY = false;
    int layer = 0, order = 0;              // sorting layer order and sorting order
    std::uint64_t seq = 0;                 // registration order, the last tie-break
    const std::string* picture = nullptr;  // empty: nothing to draw
    Color tint;
    Vec3 position;       // world
    float w = 0, h = 0;  // world size with the object's scale; negative: mirrored
    float degrees = 0;
    Vec2 pivot;
};

class SpriteList {
  public:
    static SpriteList& of(World& world);

    void join(World& world, SpriteRenderer& sprite);
    // Needs no world, so a destructor may call it.
    static void leave(SpriteRenderer& sprite);
    static void markStale(SpriteRenderer& sprite);
    void markAllStale();

    std::size_t size() const { return items_.size(); }
    SpriteRenderer& sprite(std::size_t i) const { return *items_[i]; }
    SpriteRecord& record(std::size_t i) { return records_[i]; }
    const std::vector<SpriteRenderer*>& items() const { return items_; }

    // The one copy of a picture name this world keeps; lives as long as the world's state.
    const std::string* intern(std::string_view name);

  private:
    std::vector<SpriteRenderer*> items_;
    std::vector<SpriteRecord> records_;
    std::set<std::string, std::less<>> names_;
};

}  // namespace eng
