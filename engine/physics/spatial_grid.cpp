/*
 * Files item numbers under grid cells so that a query visits just those near a range. Callers get
 * a range from rangeOf(), pass it to insert() and must give the same one to remove(), since the
 * grid keeps no range per item. A cell's items live in the dense array or the hash map, as
 * inDense() decides, so growOver() has to carry hashed cells over once the array covers them.
 */
#include "engine/physics/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Keeps far-away or non-finite bounds from overflowing the cell index.
int cellIndex(float v, float size) {
    float c = std::floor(v / size);
    // Written as a negated test so that NaN, which fails every comparison, lands here too and
    // never reaches the cast.
    if (!(c > -1e9f)) return -1000000000;
    if (!(c < 1e9f)) return 1000000000;
    return static_cast<int>(c);
}
}  // namespace

void SpatialGrid::reset(float cellSize) {
    cellSize_ = cellSize;
    ox_ = oy_ = w_ = h_ = 0;
    dense_.clear();
    far_.clear();
    oversize_.clear();
}

CellRange SpatialGrid::rangeOf(const Aabb& b) const {
    CellRange r{cellIndex(b.min.x, cellSize_), cellIndex(b.min.y, cellSize_),
                cellIndex(b.max.x, cellSize_), cellIndex(b.max.y, cellSize_)};
    // Both ends are inclusive, hence the + 1: x 0 to 1 and y 0 to 2 is 2 * 3 = 6 cells.
    long cells = (static_cast<long>(r.x1) - r.x0 + 1) * (static_cast<long>(r.y1) - r.y0 + 1);
    r.oversize = cells > kMaxCellsPerItem || cells <= 0;
    return r;
}

void SpatialGrid::growOver(const CellRange& r) {
    long x0 = r.x0, y0 = r.y0, x1 = r.x1, y1 = r.y1;
    if (w_ > 0) {
        // The new area must still cover the old array, whose cells are all moved across below.
        x0 = std::min<long>(x0, ox_);
        y0 = std::min<long>(y0, oy_);
        x1 = std::max<long>(x1, static_cast<long>(ox_) + w_ - 1);
        y1 = std::max<long>(y1, static_cast<long>(oy_) + h_ - 1);
    }
    auto fits = [](long w, long h) {
        return w > 0 && h > 0 && w <= kMaxDenseCells && h <= kMaxDenseCells &&
               w * h <= kMaxDenseCells;
    };
    if (!fits(x1 - x0 + 1, y1 - y0 + 1)) return;
    // A margin on the sides it grows towards, so items arriving one by one further out do not
    // re-lay the array each time; none when it would not fit.
    const long mx = std::max(4L, (x1 - x0 + 1) / 4), my = std::max(4L, (y1 - y0 + 1) / 4);
    const bool empty = w_ == 0;
    // The first single-cell item gets a margin of 4 on each side, making the array 9 by 9.
    const long gx0 = x0 - (empty || r.x0 < ox_ ? mx : 0);
    const long gy0 = y0 - (empty || r.y0 < oy_ ? my : 0);
    const long gx1 = x1 + (empty || r.x1 >= ox_ + w_ ? mx : 0);
    const long gy1 = y1 + (empty || r.y1 >= oy_ + h_ ? my : 0);
    if (fits(gx1 - gx0 + 1, gy1 - gy0 + 1)) {
        x0 = gx0;
        y0 = gy0;
        x1 = gx1;
        y1 = gy1;
    }
    const long w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<std::vector<std::uint32_t>> grown(static_cast<std::size_t>(w * h));
    // Cells are stored row by row, so a new origin or width changes each index; the lists are
    // moved, not copied.
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            grown[static_cast<std::size_t>((oy_ + y - y0) * w + (ox_ + x - x0))] =
                std::move(dense_[static_cast<std::size_t>(y) * w_ + x]);
    dense_ = std::move(grown);
    ox_ = static_cast<int>(x0);
    oy_ = static_cast<int>(y0);
    w_ = static_cast<int>(w);
    h_ = static_cast<int>(h);
    // Far cells now inside the array move into it: a cell lives in one place only.
    for (auto it = far_.begin(); it != far_.end();) {
        // Undoes key(): x is the high half and y the low, and the 32-bit cast brings back negative
        // signs.
        const int x = static_cast<int>(static_cast<std::int32_t>(it->first >> 32));
        const int y = static_cast<int>(static_cast<std::int32_t>(it->first & 0xffffffffu));
        if (inDense(x, y)) {
            auto& target = dense_[static_cast<std::size_t>(y - oy_) * w_ + (x - ox_)];
            target.insert(target.end(), it->second.begin(), it->second.end());
            it = far_.erase(it);
        } else {
            ++it;
        }
    }
}

// Unlike find(), this creates a missing far cell, so it suits filing rather than lookups.
std::vector<std::uint32_t>& SpatialGrid::cell(int x, int y) {
    if (inDense(x, y)) return dense_[static_cast<std::size_t>(y - oy_) * w_ + (x - ox_)];
    return far_[key(x, y)];
}

void SpatialGrid::insert(std::uint32_t item, const CellRange& r) {
    if (r.oversize) {
        oversize_.push_back(item);
        return;
    }
    // Checking two opposite corners is enough, as range and array are both rectangles. If growing
    // is refused, cell() still sends each cell to the right store.
    if (!inDense(r.x0, r.y0) || !inDense(r.x1, r.y1)) growOver(r);
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) cell(x, y).push_back(item);
}

void SpatialGrid::remove(std::uint32_t item, const CellRange& r) {
    if (r.oversize) {
        std::erase(oversize_, item);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            auto* items = const_cast<std::vector<std::uint32_t>*>(find(x, y));
            if (!items) continue;  // empty cells stay: moving items come back to them
            auto pos = std::find(items->begin(), items->end(), item);
            if (pos != items->end()) {
                *pos = items->back();
                items->pop_back();
            }
        }
}

}  // namespace eng
