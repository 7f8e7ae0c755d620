#include "engine/content/component_registry.h"

#include <map>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"

namespace eng {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> f;
    return f;
}
}  // namespace

void ComponentRegistry::add(const std::string& typeName, Factory factory) {
    factories()[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) {
    auto it = factories().find(typeName);
    return it == factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::has(std::string_view typeName) {
    return factories().find(typeName) != factories().end();
}

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : factories()) out.push_back(name);
    return out;
}

void registerEngineComponents() {
    ComponentRegistry::add<Animator>();
    ComponentRegistry::add<SkeletonAnimation>();
    ComponentRegistry::add<AudioSource>();
}

}  // namespace eng
