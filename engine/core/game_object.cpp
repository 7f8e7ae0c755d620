/*
 * Implements the scene tree: poses, active state, reparenting and deep copies. World poses are
 * worked out from local values up the parent chain at each query, while the effective active flag
 * is stored per object and pushed down the subtree when it may have changed. Moves, activation
 * changes and new hierarchy shapes are reported to the world if the object is in one. Copying
 * builds the complete new tree first, then redirects references using a map from originals to
 * copies.
 */
#include "engine/core/game_object.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

#include "engine/core/world.h"

namespace eng {

namespace {
// Turns v about z and keeps z itself: (1, 0) by 90 degrees gives (0, 1). Zero degrees skips the
// trigonometry and returns v exactly.
Vec3 rotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// ---------------------------------------------------------------- Transform

Vec3 Transform::toWorld(Vec3 local) const {
    // The order is scale, rotate, translate, then the parent's own mapping. With scale 2, rotation
    // 90 and position (5, 0, 0), the local point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then
    // (5, 2, 0).
    Vec3 scaled{local.x * localScale.get().x, local.y * localScale.get().y,
                local.z * localScale.get().z};
    Vec3 p = rotateZ(scaled, localRotation) + localPosition;
    GameObject* parent = owner_ ? owner_->parent() : nullptr;
    return parent ? parent->transform().toWorld(p) : p;
}

Vec3 Transform::toLocal(Vec3 world) const {
    GameObject* parent = owner_ ? owner_->parent() : nullptr;
    // Undoes toWorld in reverse, so the outermost ancestor is undone first and this object's scale
    // last.
    Vec3 p = parent ? parent->transform().toLocal(world) : world;
    p = rotateZ(p - localPosition, -localRotation);
    // An axis scaled to zero has lost its coordinate, so it comes back as 0 instead of infinity or
    // NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale.get().x), safeDiv(p.y, localScale.get().y),
            safeDiv(p.z, localScale.get().z)};
}

Vec3 Transform::position() const {
    GameObject* parent = owner_ ? owner_->parent() : nullptr;
    // localPosition is already in the parent's space, so this object's own rotation and scale play
    // no part.
    return parent ? parent->transform().toWorld(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    GameObject* parent = owner_ ? owner_->parent() : nullptr;
    localPosition = parent ? parent->transform().toLocal(world) : world;
}

float Transform::rotation() const {
    GameObject* parent = owner_ ? owner_->parent() : nullptr;
    // A plain sum that is not wrapped: 270 under a parent at 180 gives 450.
    return localRotation + (parent ? parent->transform().rotation() : 0.0f);
}

Vec3 Transform::lossyScale() const {
    GameObject* parent = owner_ ? owner_->parent() : nullptr;
    if (!parent) return localScale;
    Vec3 p = parent->transform().lossyScale();
    // Multiplies axis by axis and ignores rotation, so the result is only approximate for a
    // rotated object under an unevenly scaled parent.
    return {localScale.get().x * p.x, localScale.get().y * p.y, localScale.get().z * p.z};
}

void Transform::changed() {
    if (owner_ && owner_->world_) owner_->world_->noteMoved(*owner_);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string n) : name(std::move(n)) {
    transform_.owner_ = this;
}

GameObject::~GameObject() {
    // Runs before the members are destroyed, so code checking these tokens during teardown already
    // sees the object and its components as gone.
    life_->alive = false;
    for (auto& c : components_) c->life_->alive = false;
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool was = activeInHierarchy_;
    refreshActive(parentActive);
    // The world hears only of a change in the effective state: switching on an object under an
    // inactive parent reports nothing. The whole subtree is refreshed first, so callbacks see
    // settled flags.
    if (world_ && !destroying_ && was != activeInHierarchy_) {
        if (activeInHierarchy_)
            world_->onActivated(*this);
        else
            world_->onDeactivated(*this);
    }
}

void GameObject::refreshActive(bool parentActive) {
    // A descendant whose own flag is off stays inactive, whatever its ancestors do.
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& ch : children_) ch->refreshActive(activeInHierarchy_);
}

// Hands ownership to the caller, or returns null when c is not a direct child.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* c) {
    noteHierarchyChange();
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == c) {
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

bool GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return true;
    noteHierarchyChange();
    // Meeting this object on the way up means the new parent is the object itself or one of its
    // descendants.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return false;
    // The world pose must be read now, while the old parent chain is still in place.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    // Ownership moves through this pointer, from the old parent's children or the world's roots to
    // the end of the new list, so the object becomes the last sibling.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->detachChild(this);
    } else if (world_) {
        auto& roots = world_->roots_;
        for (auto it = roots.begin(); it != roots.end(); ++it)
            if (it->get() == this) {
                self = std::move(*it);
                roots.erase(it);
                break;
            }
    }
    if (!self) return false;  // not owned by anyone we know: refuse rather than leak or double-own
    bool was = activeInHierarchy_;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        if (newParent->world_ != world_) {
            attachTo(newParent->world_);
            // The first call counted for the world being left; this one counts for the world just
            // joined.
            noteHierarchyChange();
        }
    } else {
        parent_ = nullptr;
        world_->roots_.push_back(std::move(self));
    }
    if (keepWorld) {
        transform_.setPosition(worldPos);
        // World rotation 90 under a parent at 30 leaves 60 locally. The local scale is untouched,
        // so the world scale may change.
        transform_.localRotation = worldRot - (parent_ ? parent_->transform_.rotation() : 0.0f);
    }
    // A new parent moves it in the world even when its local values stay.
    transform_.changed();
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (world_ && was != activeInHierarchy_) {
        if (activeInHierarchy_)
            world_->onActivated(*this);
        else
            world_->onDeactivated(*this);
    }
    return true;
}

void GameObject::noteHierarchyChange() {
    if (world_) ++world_->hierarchyVersion_;
}

void GameObject::attachTo(World* w) {
    if (world_ != w) movedTold_ = 0;  // the bits name the watchers of the world it left
    world_ = w;
    for (auto& ch : children_) ch->attachTo(w);
}

// An empty path returns this object. Among children of the same name the first wins, and inactive
// ones are found too. For "a/b" the loop looks up "a", then continues from it with "b".
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : at->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    // Starts with the root's own name, unlike the paths find() takes, which begin at a child.
    return parent_ ? parent_->path() + "/" + name : name;
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set before the world is told, so the world receives a component that already
    // knows its object.
    c->owner_ = this;
    components_.push_back(std::move(component));
    if (world_) world_->onComponentAdded(*c);
    return c;
}

namespace {
// Points references that lead into the copied hierarchy at the matching object of the copy.
class RemapVisitor : public FieldVisitor {
  public:
    explicit RemapVisitor(const std::unordered_map<const GameObject*, GameObject*>& map)
        : map_(map) {}
    // Only the four slot kinds that hold object references are handled; other values stay as
    // clone() left them.
    void visit(const char*, FieldSlot slot) override {
        std::visit(
            [this](auto&& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, Ref<GameObject>*>) {
                    remap(*s);
                } else if constexpr (std::is_same_v<S, std::vector<Ref<GameObject>>*>) {
                    for (auto& r : *s) remap(r);
                } else if constexpr (std::is_same_v<S, ComponentRefField>) {
                    remap(*s.object);
                } else if constexpr (std::is_same_v<S, ComponentRefListField>) {
                    for (std::size_t i = 0, n = s.size(s.list); i < n; ++i) remap(s.at(s.list, i));
                }
            },
            slot);
    }

  private:
    void remap(Ref<GameObject>& r) {
        auto it = map_.find(r.raw());
        // A target outside the copied tree is not in the map, so that reference keeps pointing
        // where it did.
        if (it != map_.end() && r.get()) r.reset(it->second);
    }
    const std::unordered_map<const GameObject*, GameObject*>& map_;
};

std::unique_ptr<GameObject> copyNode(const GameObject& src,
                                     std::unordered_map<const GameObject*, GameObject*>& map) {
    auto dst = std::make_unique<GameObject>(src.name);
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->transform().localPosition = src.transform().localPosition;
    dst->transform().localRotation = src.transform().localRotation;
    dst->transform().localScale = src.transform().localScale;
    // A new object starts active, so only the inactive case needs carrying over.
    if (!src.activeSelf()) dst->setActive(false);
    map[&src] = dst.get();
    // The copy has no world here, so adding components notifies nobody.
    for (auto& c : src.components()) dst->addComponent(c->clone());
    for (auto& ch : src.children()) {
        auto copy = copyNode(*ch, map);
        GameObject* raw = copy.get();
        (void)raw;
        dst->adoptChildForCopy(std::move(copy));
    }
    return dst;
}
}  // namespace

void GameObject::adoptChildForCopy(std::unique_ptr<GameObject> child) {
    noteHierarchyChange();
    child->parent_ = this;
    // The child's flag was computed while it had no parent, so it is worked out again under this
    // one. Its world pointer is not set here.
    child->refreshActive(activeInHierarchy_);
    children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::cloneTree() const {
    std::unordered_map<const GameObject*, GameObject*> map;
    auto root = copyNode(*this, map);
    // Redirecting waits for the finished map, because a component may refer to an object copied
    // later, such as a first child pointing at the second.
    RemapVisitor remap(map);
    std::vector<GameObject*> stack{root.get()};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) c->fields(remap);
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    return root;
}

}  // namespace eng
