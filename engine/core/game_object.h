#pragma once
// Scene objects: name, tag, layer, active flag, transform, ordered children and components.
// A parent owns its children and the world owns the roots; destruction is deferred to the end
// of the frame so walking the tree is never invalidated.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class GameObject;
class Transform;

// One local value of a transform. It reads like the value; a write that changes it tells the
// transform, so what keeps world poses (physics, the renderer) revisits only what moved.
template <class T>
class TransformValue {
  public:
    explicit TransformValue(Transform* owner, const T& value = T{})
        : value_(value), owner_(owner) {}
    TransformValue(const TransformValue&) = delete;
    // Assigning a value to itself compares equal and changes nothing.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    TransformValue& operator=(const TransformValue& o) { return *this = o.value_; }
    TransformValue& operator=(const T& value);
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)
    const T& get() const { return value_; }

  private:
    T value_;
    Transform* owner_;
};

class Transform {
  public:
    TransformValue<Vec3> localPosition{this};
    TransformValue<float> localRotation{this, 0.0f};  // degrees about z
    TransformValue<Vec3> localScale{this, Vec3{1, 1, 1}};

    Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    float rotation() const;  // world, degrees
    Vec3 lossyScale() const;
    // Maps a local point of this transform to the world and back.
    Vec3 toWorld(Vec3 local) const;
    Vec3 toLocal(Vec3 world) const;

    GameObject& gameObject() const { return *owner_; }
    // Tells the world this transform (and so everything under it) moved.
    void changed();

  private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

template <class T>
TransformValue<T>& TransformValue<T>::operator=(const T& value) {
    if (!(value_ == value)) {
        value_ = value;
        owner_->changed();
    }
    return *this;
}

class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    std::string layer = "Default";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    // Moves this object under another parent (null: a root of its world), keeping the world
    // position when keepWorld is set. Refused (false) when it would make a cycle.
    bool setParent(GameObject* newParent, bool keepWorld = true);
    // Path of child names separated by '/', relative to this object.
    GameObject* find(std::string_view path) const;
    std::string path() const;

    Component* addComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    World* world() const { return world_; }
    bool isDestroying() const { return destroying_; }
    const Life& life() const { return life_; }

    // Deep copy of this hierarchy, not attached to any world. References that point inside
    // the hierarchy are redirected to the copy.
    std::unique_ptr<GameObject> cloneTree() const;
    // Appends a child to an object that is not in a world yet (content loaders, copies).
    void adoptChildForCopy(std::unique_ptr<GameObject> child);

  private:
    friend class World;
    friend class Transform;
    std::unique_ptr<GameObject> detachChild(GameObject* child);
    void refreshActive(bool parentActive);
    void attachTo(World* world);
    void noteHierarchyChange();

    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Life life_ = std::make_shared<LifeToken>();
    // One bit per transform watcher of the world that was told this object moved and has not
    // looked at it yet (World::watchTransforms).
    std::uint8_t movedTold_ = 0;
};

template <class T>
void CompRef<T>::set(T* c) {
    object.reset(c ? &c->gameObject() : nullptr);
}
template <class T>
T* CompRef<T>::get() const {
    GameObject* o = object.get();
    return o ? o->getComponent<T>() : nullptr;
}
template <class T>
FieldSlot FieldVisitor::slotFor(CompRef<T>& v) {
    return FieldSlot{ComponentRefField{
        &v.object, [](const GameObject& o) { return o.getComponent<T>() != nullptr; },
        T::kTypeName}};
}
template <class T>
FieldSlot FieldVisitor::slotFor(std::vector<CompRef<T>>& v) {
    using List = std::vector<CompRef<T>>;
    return FieldSlot{ComponentRefListField{
        &v, [](void* l) { return static_cast<List*>(l)->size(); },
        [](void* l, std::size_t n) { static_cast<List*>(l)->resize(n); },
        [](void* l, std::size_t i) -> Ref<GameObject>& {
            return (*static_cast<List*>(l))[i].object;
        },
        [](const GameObject& o) { return o.getComponent<T>() != nullptr; }, T::kTypeName}};
}

}  // namespace eng
