#pragma once
// Field reflection: a component lists its content-settable fields once, and the same list serves
// the content loader (typed binding from JSON) and template copies (references inside a copied
// hierarchy are pointed at the copy).
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class GameObject;

// A picture or sound referenced by name; the renderer and the mixer resolve names.
struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};
struct SoundRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

// A reference to a component of type T on another object; content names the object.
template <class T>
class CompRef {
  public:
    CompRef() = default;
    CompRef(T* c) { set(c); }
    void set(T* c);
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Ref<GameObject> object;
};

struct ComponentRefField {
    Ref<GameObject>* object;
    bool (*accepts)(const GameObject&);
    const char* typeName;
};
struct ComponentRefListField {
    void* list;
    std::size_t (*size)(void* list);
    void (*resize)(void* list, std::size_t n);
    Ref<GameObject>& (*at)(void* list, std::size_t i);
    bool (*accepts)(const GameObject&);
    const char* typeName;
};

// Named asset (catalogue) reference, resolved by the content loader.
struct AssetRefBase {
    std::string id;
    virtual ~AssetRefBase() = default;
    virtual const char* assetType() const = 0;
    virtual bool resolve() = 0;  // false when no asset of that type and id is registered
};

using FieldSlot =
    std::variant<int*, float*, bool*, std::string*, Vec2*, Vec3*, Color*, SpriteRef*, SoundRef*,
                 Ref<GameObject>*, ComponentRefField, AssetRefBase*, std::vector<int>*,
                 std::vector<float>*, std::vector<std::string>*, std::vector<SpriteRef>*,
                 std::vector<SoundRef>*, std::vector<Ref<GameObject>>*, ComponentRefListField>;

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void visit(const char* name, FieldSlot slot) = 0;

    template <class T>
    void operator()(const char* name, T& value) {
        visit(name, slotFor(value));
    }

  private:
    template <class T>
    static FieldSlot slotFor(T& v) {
        return FieldSlot{&v};
    }
    template <class T>
    static FieldSlot slotFor(CompRef<T>& v);
    template <class T>
    static FieldSlot slotFor(std::vector<CompRef<T>>& v);
    static FieldSlot slotFor(AssetRefBase& v) { return FieldSlot{&v}; }
};

}  // namespace eng
