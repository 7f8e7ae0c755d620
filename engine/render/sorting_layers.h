#pragma once
// Named sorting layers, drawn in list order. "Default", "move" and "Canvas" exist from the start;
// an unknown name sorts as "Default".
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
  public:
    static int order(std::string_view name);
    // Appends a layer above the existing ones (no effect when it exists).
    static void add(const std::string& name);
    // Replaces the whole list; "Default" is appended if missing.
    static void set(std::vector<std::string> names);
    static const std::vector<std::string>& names();
    // Bumped whenever the list changes, so cached orders know to refresh.
    static unsigned revision();
};

// Caches a layer name's order; refreshes only when the name or the layer list changes.
class SortingLayerCache {
  public:
    int order(const std::string& name);

  private:
    std::string name_;
    unsigned revision_ = ~0u;
    int order_ = 0;
};

}  // namespace eng
