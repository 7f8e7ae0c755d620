#pragma once
// Every game component type registers itself here (VELMORA_GAME_COMPONENT in its .cpp); the
// game's entry point hands the list to the content loader's registry.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"

struct GameComponentType {
    const char* name;
    std::function<std::unique_ptr<eng::Component>()> make;
};

std::vector<GameComponentType>& gameComponentTypes();

#define VELMORA_GAME_COMPONENT_CAT2(a, b) a##b
#define VELMORA_GAME_COMPONENT_CAT(a, b) VELMORA_GAME_COMPONENT_CAT2(a, b)
#define VELMORA_GAME_COMPONENT(T)                                                             \
    namespace {                                                                               \
    const bool VELMORA_GAME_COMPONENT_CAT(registered_, __LINE__) = [] {                       \
        gameComponentTypes().push_back({T::kTypeName, [] { return std::make_unique<T>(); }}); \
        return true;                                                                          \
    }();                                                                                      \
    }
