#pragma once
// A list of handlers called in the order they were added. Handlers may add or remove handlers
// while being called; those changes apply from the next call. Copying a control (spawning a
// template) does not copy its handlers: they were bound at run time to the original's world.
//
// Bind a handler to the component (or object) whose code it runs, so it can never call into
// freed memory and its slot goes once the owner is gone:
//   button->onClick.add(this, &DialogShop::btnBuyClick);
//   slider->onValueChanged.add(this, [this](float v) { setVolume(v); });
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    // An unowned handler: it stays until removed. Returns an id for remove().
    int add(Handler handler) { return addEntry(nullptr, false, std::move(handler)); }

    // A handler that runs only while `owner` (anything with a Life: a component, an object) is
    // alive; its slot is dropped once the owner is gone. A null owner binds nothing.
    template <class Owner>
    int add(const Owner* owner, Handler handler) {
        return addEntry(owner ? owner->life() : nullptr, true, std::move(handler));
    }

    // The owner's method, called with the signal's arguments or with none.
    template <class Owner, class T, class... Params>
    int add(Owner* owner, void (T::*method)(Params...)) {
        static_assert(std::is_base_of_v<T, Owner>, "the method belongs to the owner");
        static_assert(sizeof...(Params) == 0 || sizeof...(Params) == sizeof...(Args),
                      "the method takes the signal's arguments or none");
        return add(owner, Handler([owner, method](Args... args) {
                       if constexpr (sizeof...(Params) == 0)
                           (owner->*method)();
                       else
                           (owner->*method)(args...);
                   }));
    }

    void remove(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { handlers_.clear(); }
    // Live handlers: those whose owner is gone no longer count.
    std::size_t size() const {
        dropOrphans();
        return handlers_.size();
    }
    bool empty() const { return size() == 0; }

    void invoke(Args... args) const {
        dropOrphans();
        if (handlers_.empty()) return;
        std::vector<Entry> snapshot = handlers_;
        // An earlier handler may end a later one's owner; that handler is skipped.
        for (const Entry& e : snapshot)
            if (e.live()) e.handler(args...);
    }

  private:
    struct Entry {
        int id;
        Life owner;
        bool owned;  // runs only while owner is alive
        Handler handler;
        bool live() const { return !owned || (owner && owner->alive); }
    };

    int addEntry(Life owner, bool owned, Handler handler) {
        dropOrphans();
        handlers_.push_back({nextId_, std::move(owner), owned, std::move(handler)});
        return nextId_++;
    }
    // Orphaned slots hold their handler's captures; they go at the next touch of the list.
    void dropOrphans() const {
        std::erase_if(handlers_, [](const Entry& e) { return !e.live(); });
    }

    mutable std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace eng
