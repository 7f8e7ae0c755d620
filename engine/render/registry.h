#pragma once
// Live lists of components the renderers and the UI walk every frame. A component joins while it
// is enabled in an active hierarchy; walking a flat list is far cheaper than walking the scene.
// The hook is not copied with its component: a copy starts outside every list.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// Increases with every registration; the tie-break that keeps draw order stable.
std::uint64_t nextRegistrationSeq();

class RegistryHook {
  public:
    RegistryHook() = default;
    RegistryHook(const RegistryHook&) {}
    RegistryHook& operator=(const RegistryHook&) { return *this; }

    bool registered() const { return index_ >= 0; }
    std::uint64_t seq() const { return seq_; }

  private:
    template <class T>
    friend class Registry;
    std::ptrdiff_t index_ = -1;
    std::uint64_t seq_ = 0;
};

// T provides `RegistryHook& registryHook(Registry<T>*)`, so one class may sit in several lists.
template <class T>
class Registry {
  public:
    static Registry& instance() {
        // Never destroyed: components of a world that outlives main() may still leave it.
        static Registry* registry = new Registry;
        return *registry;
    }
    void add(T* item) {
        RegistryHook& hook = item->registryHook(this);
        if (hook.registered()) return;
        hook.index_ = static_cast<std::ptrdiff_t>(items_.size());
        hook.seq_ = nextRegistrationSeq();
        items_.push_back(item);
    }
    void remove(T* item) {
        RegistryHook& hook = item->registryHook(this);
        if (!hook.registered()) return;
        std::ptrdiff_t i = hook.index_;
        T* last = items_.back();
        items_[static_cast<std::size_t>(i)] = last;
        last->registryHook(this).index_ = i;
        items_.pop_back();
        hook.index_ = -1;
    }
    // Unordered; sort by RegistryHook::seq when order matters.
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
};

}  // namespace eng
