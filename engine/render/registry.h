#pragma once
// Live lists of components the renderers and the UI walk every frame. A component joins while it
// is enabled in an active hierarchy; walking a flat list is far cheaper than walking the scene.
// Each world keeps its own lists (World::state), so a system walks only its world's components.
// The hook is not copied with its component: a copy starts outside every list.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace eng {

class RegistryHook {
  public:
    RegistryHook() = default;
    RegistryHook(const RegistryHook&) {}
    // A copy is not in any list, so there is nothing to copy.
    RegistryHook& operator=(const RegistryHook&) {  // NOLINT(bugprone-unhandled-self-assignment)
        return *this;
    }

    bool registered() const { return index_ >= 0; }
    std::uint64_t seq() const { return seq_; }

  private:
    template <class T>
    friend class Registry;
    std::ptrdiff_t index_ = -1;
    std::uint64_t seq_ = 0;
    void* list_ = nullptr;  // the Registry<T> it is in
};

// Increases with every registration in a world; the tie-break that keeps draw order stable
// across the lists of one world.
struct RegistrationCount {
    std::uint64_t last = 0;
};

// T provides `RegistryHook& registryHook(Registry<T>*)`, so one class may sit in several lists.
template <class T>
class Registry {
  public:
    static Registry& of(World& world) { return world.state<Registry>(); }

    // Joins the list of the world it belongs to.
    static void join(World& world, T* item) {
        Registry& list = of(world);
        RegistryHook& hook = item->registryHook(&list);
        if (hook.registered()) return;
        hook.index_ = static_cast<std::ptrdiff_t>(list.items_.size());
        hook.seq_ = ++world.state<RegistrationCount>().last;
        hook.list_ = &list;
        list.items_.push_back(item);
    }
    // Leaves the list it is in, if any; needs no world, so a destructor may call it.
    static void leave(T* item) {
        RegistryHook& hook = item->registryHook(static_cast<Registry*>(nullptr));
        if (!hook.registered()) return;
        auto& items = static_cast<Registry*>(hook.list_)->items_;
        std::ptrdiff_t i = hook.index_;
        T* last = items.back();
        items[static_cast<std::size_t>(i)] = last;
        last->registryHook(static_cast<Registry*>(nullptr)).index_ = i;
        items.pop_back();
        hook.index_ = -1;
        hook.list_ = nullptr;
    }
    // Unordered; sort by RegistryHook::seq when order matters.
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};

}  // namespace eng
