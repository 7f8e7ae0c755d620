#pragma once
// Weak references to objects and components. A Ref answers null once its target is gone, so
// anything kept across frames (a sequence, a tween, a selection slot) never touches a dead object.
#include <memory>

namespace eng {

struct LifeToken {
    bool alive = true;
};
using Life = std::shared_ptr<LifeToken>;

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : life_(other.life()), ptr_(other.raw()) {}

    void reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? target->life() : nullptr;
    }
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    const Life& life() const { return life_; }
    T* raw() const { return ptr_; }

  private:
    Life life_;
    T* ptr_ = nullptr;
};

}  // namespace eng
