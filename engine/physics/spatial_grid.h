#pragma once
// Uniform hash grid over world space for the broad phase. Each item is filed under every cell
// its bounds touch; items spanning too many cells are kept on a side list that every query sees.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/shape2d.h"

namespace eng {

struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool oversize = false;
    bool operator==(const CellRange&) const = default;
};

class SpatialGrid {
  public:
    static constexpr long kMaxCellsPerItem = 256;

    explicit SpatialGrid(float cellSize = 2.0f) : cellSize_(cellSize) {}
    float cellSize() const { return cellSize_; }
    // Forgets every item: callers file them again under the new cells.
    void reset(float cellSize) {
        cellSize_ = cellSize;
        cells_.clear();
        oversize_.clear();
    }

    CellRange rangeOf(const Aabb& bounds) const;
    void insert(std::uint32_t item, const CellRange& r);
    void remove(std::uint32_t item, const CellRange& r);

    // Calls f(item) for every item filed in the range's cells, plus the oversize items. An item
    // filed in several of the cells is reported once per cell: callers de-duplicate.
    template <class F>
    void query(const CellRange& r, F&& f) const {
        for (std::uint32_t item : oversize_) f(item);
        if (r.oversize) {
            for (auto& [key, items] : cells_)
                for (std::uint32_t item : items) f(item);
            return;
        }
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) {
                auto it = cells_.find(key(x, y));
                if (it == cells_.end()) continue;
                for (std::uint32_t item : it->second) f(item);
            }
    }

  private:
    static std::uint64_t key(int x, int y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }
    float cellSize_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> oversize_;
};

}  // namespace eng
