#pragma once
// The order of a cache whose keys are tuples that start with a name, so a lookup can pass the
// name as a std::string_view and make no string. std::less<> means the same, but not every
// compiler that reads this code compares a tuple of strings with a tuple of views.
#include <string_view>
#include <tuple>

namespace eng::backend {

struct ViewKeyLess {
    using is_transparent = void;

    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return view(a) < view(b);
    }

  private:
    template <class First, class... Rest>
    static std::tuple<std::string_view, Rest...> view(const std::tuple<First, Rest...>& key) {
        return std::apply(
            [](const First& name, const Rest&... rest) {
                return std::tuple<std::string_view, Rest...>(name, rest...);
            },
            key);
    }
};

}  // namespace eng::backend
