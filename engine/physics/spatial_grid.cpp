#include "engine/physics/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Keeps far-away or non-finite bounds from overflowing the cell index.
int cellIndex(float v, float size) {
    float c = std::floor(v / size);
    if (!(c > -1e9f)) return -1000000000;
    if (!(c < 1e9f)) return 1000000000;
    return static_cast<int>(c);
}
}  // namespace

CellRange SpatialGrid::rangeOf(const Aabb& b) const {
    CellRange r{cellIndex(b.min.x, cellSize_), cellIndex(b.min.y, cellSize_),
                cellIndex(b.max.x, cellSize_), cellIndex(b.max.y, cellSize_)};
    long cells = (static_cast<long>(r.x1) - r.x0 + 1) * (static_cast<long>(r.y1) - r.y0 + 1);
    r.oversize = cells > kMaxCellsPerItem || cells <= 0;
    return r;
}

void SpatialGrid::insert(std::uint32_t item, const CellRange& r) {
    if (r.oversize) {
        oversize_.push_back(item);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) cells_[key(x, y)].push_back(item);
}

void SpatialGrid::remove(std::uint32_t item, const CellRange& r) {
    if (r.oversize) {
        std::erase(oversize_, item);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            auto it = cells_.find(key(x, y));
            if (it == cells_.end()) continue;
            auto& items = it->second;  // empty cells stay: moving items come back to them
            auto pos = std::find(items.begin(), items.end(), item);
            if (pos != items.end()) {
                *pos = items.back();
                items.pop_back();
            }
        }
}

}  // namespace eng
