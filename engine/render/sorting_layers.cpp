/*
 * Keeps one process-wide list of layer names, where a name's index is its draw order, and a
 * counter that goes up with each change to the list. SortingLayerCache compares that counter and
 * the name before it searches again, so new code that alters the list must bump the counter too.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<std::string>& layers() {
    static std::vector<std::string> list{"Default", "move", "Canvas"};
    return list;
}
unsigned g_revision = 0;
}  // namespace

int SortingLayers::order(std::string_view name) {
    const auto& list = layers();
    auto it = std::find(list.begin(), list.end(), name);
    // set() keeps "Default" in the list, so this search finds it; with the starting list an
    // unknown name gets 0.
    if (it == list.end()) it = std::find(list.begin(), list.end(), std::string_view("Default"));
    return static_cast<int>(it - list.begin());
}

void SortingLayers::add(const std::string& name) {
    auto& list = layers();
    if (std::find(list.begin(), list.end(), name) != list.end()) return;
    list.push_back(name);
    ++g_revision;
}

void SortingLayers::set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.push_back("Default");
    layers() = std::move(names);
    ++g_revision;
}

const std::vector<std::string>& SortingLayers::names() {
    return layers();
}
unsigned SortingLayers::revision() {
    return g_revision;
}

int SortingLayerCache::order(const std::string& name) {
    // revision_ starts at the largest unsigned value and the counter at 0, so the first call looks
    // up even an empty name.
    if (revision_ != SortingLayers::revision() || name != name_) {
        name_ = name;
        revision_ = SortingLayers::revision();
        order_ = SortingLayers::order(name);
    }
    return order_;
}

}  // namespace eng
