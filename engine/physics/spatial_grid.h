#pragma once
// Uniform grid over world space for the broad phase. Each item is filed under every cell its
// bounds touch; items spanning too many cells are kept on a side list that every query sees.
// The cells around the items sit in one dense array (grown as items appear further out); only
// cells far outside it (a shape parked miles away) go to a hash map.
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
    // The dense array grows up to this many cells; cells beyond it are hashed.
    static constexpr long kMaxDenseCells = 1L << 16;

    explicit SpatialGrid(float cellSize = 2.0f) : cellSize_(cellSize) {}
    float cellSize() const { return cellSize_; }
    // Forgets every item: callers file them again under the new cells.
    void reset(float cellSize);

    CellRange rangeOf(const Aabb& bounds) const;
    void insert(std::uint32_t item, const CellRange& r);
    void remove(std::uint32_t item, const CellRange& r);

    // Calls f(item) for every item filed in the range's cells, plus the oversize items. An item
    // filed in several of the cells is reported once per cell: callers de-duplicate.
    template <class F>
    void query(const CellRange& r, F&& f) const {
        for (std::uint32_t item : oversize_) f(item);
        if (r.oversize) {
            for (const auto& items : dense_)
                for (std::uint32_t item : items) f(item);
            for (auto& [key, items] : far_)
                for (std::uint32_t item : items) f(item);
            return;
        }
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) {
                if (const std::vector<std::uint32_t>* items = find(x, y))
                    for (std::uint32_t item : *items) f(item);
            }
    }

  private:
    static std::uint64_t key(int x, int y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }
    bool inDense(int x, int y) const {
        return x >= ox_ && y >= oy_ && x - ox_ < w_ && y - oy_ < h_;
    }
    const std::vector<std::uint32_t>* find(int x, int y) const {
        if (inDense(x, y))
            return &dense_[static_cast<std::size_t>(y - oy_) * static_cast<std::size_t>(w_) +
                           static_cast<std::size_t>(x - ox_)];
        if (far_.empty()) return nullptr;
        auto it = far_.find(key(x, y));
        return it == far_.end() ? nullptr : &it->second;
    }
    std::vector<std::uint32_t>& cell(int x, int y);
    // Grows the dense array over the range when that keeps it within kMaxDenseCells.
    void growOver(const CellRange& r);

    float cellSize_;
    int ox_ = 0, oy_ = 0, w_ = 0, h_ = 0;  // the dense array's first cell and its size
    std::vector<std::vector<std::uint32_t>> dense_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> far_;
    std::vector<std::uint32_t> oversize_;
};

}  // namespace eng
