/*
 * Keeps a map from component type name to factory, through which content creates components by
 * name. Registration has to come before the first create() of a name, because an unknown name
 * gives null and not an error. The map is sorted, so names() lists the types in name order
 * whatever the order of registration.
 */
#include "engine/content/component_registry.h"

#include <map>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/input/touch_camera_controller.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_collider2d.h"
#include "engine/ui/ui_scroll_arrows.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_slider.h"

namespace eng {

namespace {
// The transparent std::less<> lets find() take a string_view without building a std::string.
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
    // The caller owns the new component; each call runs the factory again.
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

// Each type is stored under its kTypeName. As a later add replaces an earlier one, a game factory
// meant to take the place of an engine type must be added after this call.
void registerEngineComponents() {
    ComponentRegistry::add<SpriteRenderer>();
    ComponentRegistry::add<BoxCollider2D>();
    ComponentRegistry::add<CircleCollider2D>();
    ComponentRegistry::add<PolygonCollider2D>();
    ComponentRegistry::add<Rigidbody2D>();
    ComponentRegistry::add<TouchCameraController>();
    ComponentRegistry::add<Canvas>();
    ComponentRegistry::add<CanvasGroup>();
    ComponentRegistry::add<UIRect>();
    ComponentRegistry::add<UIRectCollider2D>();
    ComponentRegistry::add<UILabel>();
    ComponentRegistry::add<UIImage>();
    ComponentRegistry::add<UIButton>();
    ComponentRegistry::add<UISlider>();
    ComponentRegistry::add<UIScrollView>();
    ComponentRegistry::add<UIScrollArrows>();
    ComponentRegistry::add<UIInputField>();
    ComponentRegistry::add<Animator>();
    ComponentRegistry::add<SkeletonAnimation>();
    ComponentRegistry::add<AudioSource>();
}

}  // namespace eng
