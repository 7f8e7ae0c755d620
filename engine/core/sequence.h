#pragma once
// Timed sequences as C++20 coroutines. A sequence belongs to the component that started it: it
// runs its first step at once, resumes after its waits in the frame's sequence phase, and is
// destroyed (never resumed again) when stopped, when its component is destroyed, or when the
// component's object is deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

struct SequencePromise;

class Sequence {
  public:
    using promise_type = SequencePromise;
    using Handle = std::coroutine_handle<SequencePromise>;

    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

enum class WaitKind { None, Seconds, UnscaledSeconds, NextFrame };

// The world that resumes a sequence times its waits: it turns waitSeconds into wakeAt on its own
// clock as the sequence suspends, so a sequence never asks which world is running.
struct SequencePromise {
    WaitKind wait = WaitKind::None;
    float waitSeconds = 0;
    double wakeAt = 0;  // scaled or unscaled time, by wait kind
    std::uint64_t wakeFrame = 0;

    Sequence get_return_object() { return Sequence{Sequence::Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// Handle to stop one sequence; stays valid (and harmless) after the sequence ended.
struct SequenceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SequenceId&) const = default;
};

// co_await wait(1.0f): resume once at least that many seconds of scaled time have passed.
struct WaitSeconds {
    float seconds;
    bool unscaled = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = unscaled ? WaitKind::UnscaledSeconds : WaitKind::Seconds;
        p.waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) {
    return {seconds, false};
}
inline WaitSeconds waitUnscaled(float seconds) {
    return {seconds, true};
}
inline WaitNextFrame nextFrame() {
    return {};
}

}  // namespace eng
