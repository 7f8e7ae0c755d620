#pragma once
// Maps the component type names written in content to factories. The engine's own types are
// added by registerEngineComponents(); the game adds its types at start.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void add() {
        add(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    // Adding a name again replaces its factory.
    static void add(const std::string& typeName, Factory factory);
    // Null for an unknown name.
    static std::unique_ptr<Component> create(std::string_view typeName);
    static bool has(std::string_view typeName);
    static std::vector<std::string> names();
};

// Animator, SkeletonAnimation and AudioSource; other engine areas add theirs the same way.
void registerEngineComponents();

}  // namespace eng
