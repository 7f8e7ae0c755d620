/*
 * Turns one component's JSON into values stored in the component itself. bindComponentFields
 * collects the slots that fields() offers, matches each key to a slot, and SlotBinder picks a
 * reader by the slot's C++ type. A reader that dislikes its value throws a FieldError that doesn't
 * know the field's name; bindComponentFields catches it, puts the name in front and goes on with
 * the next key, so one pass gathers the problems of many fields. Object references become
 * DeferredRefs whose functions write into the component later, so the component must outlive them.
 */
#include "engine/content/field_binder.h"

#include <type_traits>

#include "engine/content/content_checks.h"
#include "engine/core/content_field_hooks.h"
#include "engine/core/field_error.h"
#include "engine/core/game_object.h"

namespace eng {

namespace {

// Keeps the slots in the order fields() offers them. They point into the component, so the list is
// of use only while the component lives.
class SlotCollector : public FieldVisitor {
  public:
    void visit(const char* name, FieldSlot slot) override { slots.emplace_back(name, slot); }
    std::vector<std::pair<std::string, FieldSlot>> slots;
};

[[noreturn]] void fail(const std::string& what) {
    throw FieldError(what);
}

// A number written with a fraction or exponent is taken when it survives the trip through int
// unchanged: 3.0 gives 3, while 3.5 becomes 3, differs from 3.5 and is refused.
int readInt(const Json& v) {
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d == static_cast<double>(static_cast<int>(d))) return static_cast<int>(d);
    }
    fail("expected an integer");
}

float readFloat(const Json& v) {
    if (!v.is_number()) fail("expected a number");
    return v.get<float>();
}

bool readBool(const Json& v) {
    if (!v.is_boolean()) fail("expected true or false");
    return v.get<bool>();
}

std::string readString(const Json& v) {
    if (!v.is_string()) fail("expected a string");
    return v.get<std::string>();
}

Vec2 readVec2(const Json& v) {
    // The size is tested before the elements are looked at, since indexing a const Json list
    // beyond its end is undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        fail("expected a list of 2 numbers");
    return {v[0].get<float>(), v[1].get<float>()};
}

Vec3 readVec3(const Json& v) {
    // Once ok is false the loop stops, so a value that is no list is never indexed. Two numbers
    // leave z at 0: [4, 5] gives (4, 5, 0).
    bool ok = v.is_array() && (v.size() == 2 || v.size() == 3);
    for (std::size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
    if (!ok) fail("expected a list of 2 or 3 numbers");
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

Color readColor(const Json& v) {
    Color c;
    if (!v.is_string() || !parseHtmlColor(v.get<std::string>().c_str(), c))
        fail("expected an HTML colour such as \"#FF1717\"");
    return c;
}

// Null and "" both give an empty reference without a lookup; any other name must be known now, so
// a misspelt one is reported at load.
SpriteRef readSprite(const Json& v) {
    if (v.is_null()) return {};
    std::string name = readString(v);
    if (!name.empty() && !spriteNameKnown(name)) fail("unknown sprite \"" + name + "\"");
    return {name};
}

SoundRef readSound(const Json& v) {
    if (v.is_null()) return {};
    std::string name = readString(v);
    if (!name.empty() && !soundNameKnown(name)) fail("unknown sound \"" + name + "\"");
    return {name};
}

const Json& readList(const Json& v) {
    if (!v.is_array()) fail("expected a list");
    return v;
}

// Builds the whole list before the caller assigns it, so a bad element leaves the slot's old list
// as it was. The element's index goes in front of the message: [1, 2, "x"] read as integers throws
// "[2]: expected an integer".
template <class T, class F>
std::vector<T> readEach(const Json& v, F read) {
    std::vector<T> out;
    std::size_t i = 0;
    for (const Json& e : readList(v)) {
        try {
            out.push_back(read(e));
        } catch (const FieldError& err) {
            throw FieldError("[" + std::to_string(i) + "]: " + err.what());
        }
        ++i;
    }
    return out;
}

void requireReference(const Json& v) {
    if (!isReferenceJson(v)) fail("expected an object path, {\"ref\": path} or {\"template\": id}");
}

// Composes "Type.field" with a reader's message, which may begin with an element index.
std::string located(const std::string& field, const std::string& message) {
    // An index or a subfield joins the field name directly: "Type.field" with "[2]: expected an
    // integer" gives "Type.field[2]: expected an integer". Other messages get ": " between.
    if (!message.empty() && message[0] == '[') return field + message;
    if (!message.empty() && message[0] == '.') return field + message;
    return field + ": " + message;
}

// One overload for each kind of slot; std::visit chooses it. The binder is a temporary that holds
// references, so the deferred functions capture slot pointers by value and never the binder
// itself.
class SlotBinder {
  public:
    SlotBinder(const std::string& field, const Json& value, BindResult& out)
        : field_(field), value_(value), out_(out) {}

    void operator()(int* s) { *s = readInt(value_); }
    void operator()(float* s) { *s = readFloat(value_); }
    void operator()(bool* s) { *s = readBool(value_); }
    void operator()(std::string* s) { *s = readString(value_); }
    void operator()(Vec2* s) { *s = readVec2(value_); }
    void operator()(Vec3* s) { *s = readVec3(value_); }
    void operator()(Color* s) { *s = readColor(value_); }
    void operator()(SpriteRef* s) { *s = readSprite(value_); }
    void operator()(SoundRef* s) { *s = readSound(value_); }
    void operator()(std::vector<int>* s) { *s = readEach<int>(value_, readInt); }
    void operator()(std::vector<float>* s) { *s = readEach<float>(value_, readFloat); }
    void operator()(std::vector<std::string>* s) { *s = readEach<std::string>(value_, readString); }
    void operator()(std::vector<SpriteRef>* s) { *s = readEach<SpriteRef>(value_, readSprite); }
    void operator()(std::vector<SoundRef>* s) { *s = readEach<SoundRef>(value_, readSound); }

    void operator()(AssetRefBase* s) {
        if (value_.is_null()) {
            s->id.clear();
            return;
        }
        // The id is stored before resolve(), which takes no argument and has to find it in the
        // reference. An empty id means no asset and is not resolved.
        s->id = readString(value_);
        if (!s->id.empty() && !s->resolve())
            fail(std::string("unknown ") + s->assetType() + " asset \"" + s->id + "\"");
    }

    void operator()(Ref<GameObject>* s) {
        requireReference(value_);
        defer(field_, value_, [s](GameObject* t) {
            s->reset(t);
            return std::string();
        });
    }
    void operator()(ComponentRefField s) {
        requireReference(value_);
        defer(field_, value_, componentAssign(s.object, s.accepts, s.typeName));
    }
    void operator()(std::vector<Ref<GameObject>>* s) {
        readList(value_);
        // All elements are checked before the list is resized or anything is deferred, so one bad
        // element leaves the field untouched.
        checkEachReference();
        // The list gets its full size first because the deferred functions keep pointers to its
        // elements. Resizing it before they have run would leave those pointers dangling.
        s->assign(value_.size(), {});
        for (std::size_t i = 0; i < value_.size(); ++i) {
            Ref<GameObject>* slot = &(*s)[i];
            defer(indexed(i), value_[i], [slot](GameObject* t) {
                slot->reset(t);
                return std::string();
            });
        }
    }
    void operator()(ComponentRefListField s) {
        readList(value_);
        checkEachReference();
        // The element type is hidden behind the field's own resize and at functions. As above, the
        // size must be final before an element's address is taken.
        s.resize(s.list, value_.size());
        for (std::size_t i = 0; i < value_.size(); ++i)
            defer(indexed(i), value_[i], componentAssign(&s.at(s.list, i), s.accepts, s.typeName));
    }

  private:
    std::string indexed(std::size_t i) const { return field_ + "[" + std::to_string(i) + "]"; }
    void checkEachReference() {
        for (std::size_t i = 0; i < value_.size(); ++i) {
            try {
                requireReference(value_[i]);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    // Makes the function that stores a target once it is found. A target without the wanted
    // component is refused and the slot keeps its value; the text returned, such as "has no
    // UILabel", is completed by the caller with the path or template id.
    static std::function<std::string(GameObject*)> componentAssign(
        Ref<GameObject>* slot, bool (*accepts)(const GameObject&), const char* typeName) {
        return [slot, accepts, typeName](GameObject* t) {
            if (t && !accepts(*t)) return std::string("has no ") + typeName;
            slot->reset(t);
            return std::string();
        };
    }
    // Copies the JSON value, so the reference can be resolved after the document it came from is
    // gone.
    void defer(std::string field, const Json& value, std::function<std::string(GameObject*)> f) {
        out_.refs.push_back(DeferredRef{std::move(field), value, std::move(f)});
    }

    const std::string& field_;
    const Json& value_;
    BindResult& out_;
};

}  // namespace

bool isReferenceJson(const Json& v) {
    if (v.is_null() || v.is_string()) return true;
    // Exactly one key is allowed, so an object with both "ref" and "template" is refused rather
    // than one of them winning. Passing this test is what lets the resolver read the strings
    // without checking types again.
    if (!v.is_object() || v.size() != 1) return false;
    if (v.contains("ref")) return v["ref"].is_string();
    if (v.contains("template")) return v["template"].is_string();
    return false;
}

void bindComponentFields(Component& component, const Json& json, BindResult& out) {
    const std::string type = component.typeName();
    SlotCollector collector;
    component.fields(collector);
    auto* hooks = dynamic_cast<ContentFieldHooks*>(&component);
    for (const auto& [key, value] : json.items()) {
        if (key == "type") continue;
        const std::string field = type + "." + key;
        try {
            if (key == "enabled") {
                component.setEnabled(readBool(value));
                continue;
            }
            // Declared slots come before the hooks: readContentField sees just the keys that match
            // no slot. With two slots of the same name, the later one wins.
            const FieldSlot* slot = nullptr;
            for (const auto& [name, s] : collector.slots)
                if (name == key) slot = &s;
            if (slot) {
                std::size_t before = out.refs.size();
                try {
                    std::visit(SlotBinder(field, value, out), *slot);
                } catch (...) {
                    // Drops the references this field had already deferred, so a field that failed
                    // is not partly assigned later.
                    out.refs.resize(before);
                    throw;
                }
            } else if (!hooks || !hooks->readContentField(key, value)) {
                out.problems.push_back(field + ": unknown field");
            }
        } catch (const FieldError& e) {
            out.problems.push_back(located(field, e.what()));
        }
    }
    if (hooks) {
        try {
            // Runs after all keys, even when some had problems, so a hook can compare fields with
            // each other. References are still unassigned here. The message is appended to
            // "Type.", so it has to start with the field's name.
            hooks->checkContentFields();
        } catch (const FieldError& e) {
            out.problems.push_back(type + "." + e.what());
        }
    }
}

}  // namespace eng
