#pragma once
// A list of handlers called in the order they were added, e.g.
// `button->onClick.add([this] { btnTabClick(1); })`. Handlers may add or remove handlers while
// being called; those changes apply from the next call. Copying a control (spawning a
// template) does not copy its handlers: they were bound at run time to the original's world.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    // Returns an id for remove().
    int add(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void remove(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

    void invoke(Args... args) const {
        if (handlers_.empty()) return;
        std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) e.handler(args...);
    }

  private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace eng
