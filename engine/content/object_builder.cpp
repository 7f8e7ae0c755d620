/*
 * Builds a tree of GameObjects from JSON in two passes. build makes an object from scratch or from
 * a template's copy, applies its keys, and recurses through addChildren; the references its
 * components contain collect in pending_. resolve must then be called with the finished roots,
 * while the built objects are still alive, to look up each target and store it. Faults are
 * recorded with the object's path and building carries on, so one run can report many of them.
 */
#include "engine/content/object_builder.h"

#include <sstream>

#include "engine/content/component_registry.h"
#include "engine/content/content_error.h"

namespace eng {

namespace {

// A key listed here also needs a branch in build or readTransformKey; without one it would be
// accepted and silently ignored.
const char* const kObjectKeys[] = {"name",     "tag",   "active",     "layer",    "position",
                                   "rotation", "scale", "components", "children", "template"};

bool isObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

// Leaves out untouched on failure. The caller picks the z for a list of two: 0 for a position, 1
// for a scale, so a scale of [2, 3] gives (2, 3, 1).
bool readVec(const Json& v, Vec3& out, float defaultZ) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (const auto& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : defaultZ};
    return true;
}

std::string childPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

void ObjectBuilder::problem(const std::string& objectPath, const std::string& detail) {
    problems_.push_back(contentProblem(file_, objectPath, detail));
}

// Never answers null: when the template is malformed or can't be had, a plain object takes its
// place, so the rest of the JSON is still checked and its children still have a parent.
std::unique_ptr<GameObject> ObjectBuilder::makeBase(const Json& json, const std::string& path) {
    std::string name = "GameObject";
    if (json.contains("name")) {
        if (json["name"].is_string())
            name = json["name"].get<std::string>();
        else
            problem(path, "name: expected a string");
    }
    if (!json.contains("template")) return std::make_unique<GameObject>(name);
    const Json& t = json["template"];
    if (!t.is_string()) {
        problem(childPath(path, name), "template: expected a template id");
        return std::make_unique<GameObject>(name);
    }
    std::string why;
    GameObject* original = templates_.templateFor(t.get<std::string>(), why);
    if (!original) {
        // An empty reason means there is nothing to report here; the plain object is used all the
        // same.
        if (!why.empty()) problem(childPath(path, name), "template: " + why);
        return std::make_unique<GameObject>(name);
    }
    // The template itself stays unchanged; the instance's keys are applied to this copy. The copy
    // keeps the template's name unless the JSON gives one.
    auto copy = original->cloneTree();
    if (json.contains("name")) copy->name = name;
    return copy;
}

std::unique_ptr<GameObject> ObjectBuilder::build(const Json& json, const std::string& parentPath) {
    if (!json.is_object()) {
        problem(parentPath, "expected an object");
        return nullptr;
    }
    auto obj = makeBase(json, parentPath);
    // The path is passed down as text because the object joins its parent only after it is fully
    // built. The name is settled first, so problems carry it wherever "name" stands in the file.
    const std::string path = childPath(parentPath, obj->name);
    bool active = true;  // like a spawned copy, an instance of an inactive template is active
    for (const auto& [key, v] : json.items()) {
        if (key == "name" || key == "template") continue;
        if (!isObjectKey(key)) {
            problem(path, "unknown key \"" + key + "\"");
        } else if (key == "active") {
            if (v.is_boolean())
                active = v.get<bool>();
            else
                problem(path, "active: expected true or false");
        } else if (key == "components") {
            // On a template instance these add to the components and children the copy already
            // has; they don't replace them.
            addComponents(*obj, v, path);
        } else if (key == "children") {
            addChildren(*obj, v, path);
        } else {
            readTransformKey(*obj, key, v, path);
        }
    }
    // Set once, after components and children are in place. An "active" that is not a boolean is
    // reported and leaves the object active.
    obj->setActive(active);
    return obj;
}

// Changes only what the key names, so an instance keeps its template's values for keys it leaves
// out. A two-number position still resets z to 0, whatever the template had.
void ObjectBuilder::readTransformKey(GameObject& o, const std::string& key, const Json& v,
                                     const std::string& path) {
    Transform& t = o.transform();
    if (key == "tag" || key == "layer") {
        if (!v.is_string()) return problem(path, key + ": expected a string");
        (key == "tag" ? o.tag : o.layer) = v.get<std::string>();
    } else if (key == "position") {
        Vec3 p = t.localPosition;
        if (!readVec(v, p, 0)) return problem(path, "position: expected a list of 2 or 3 numbers");
        t.localPosition = p;
    } else if (key == "scale") {
        Vec3 s = t.localScale;
        if (!readVec(v, s, 1)) return problem(path, "scale: expected a list of 2 or 3 numbers");
        t.localScale = s;
    } else if (key == "rotation") {
        if (!v.is_number()) return problem(path, "rotation: expected a number");
        t.localRotation = v.get<float>();
    }
}

void ObjectBuilder::addComponents(GameObject& o, const Json& list, const std::string& path) {
    if (!list.is_array()) return problem(path, "components: expected a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        std::string where = "components[" + std::to_string(i) + "]";
        // Malformed entries are named by index, since they have no usable type: the second one is
        // "components[1]". They are skipped and the rest of the list is still read.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            problem(path, where + ": expected an object with a \"type\"");
            continue;
        }
        std::string type = c["type"].get<std::string>();
        auto component = ComponentRegistry::create(type);
        if (!component) {
            problem(path, "unknown component type \"" + type + "\"");
            continue;
        }
        // The component is handed to the object before its fields are bound; from then on the
        // object owns it, and the slot pointers in the deferred references depend on it staying
        // there.
        Component* added = o.addComponent(std::move(component));
        BindResult bound;
        bindComponentFields(*added, c, bound);
        for (const auto& p : bound.problems) problem(path, p);
        for (auto& r : bound.refs) pending_.push_back(PendingRef{&o, path, std::move(r)});
    }
}

void ObjectBuilder::addChildren(GameObject& o, const Json& list, const std::string& path) {
    if (!list.is_array()) return problem(path, "children: expected a list");
    // A child that is not an object gives null from build, which has already reported it, and is
    // left out.
    for (const Json& c : list)
        if (auto child = build(c, path)) o.adoptChildForCopy(std::move(child));
}

void ObjectBuilder::resolve(const std::vector<GameObject*>& roots) {
    // The loop holds references into pending_, so nothing called from resolveOne may add to that
    // list. Clearing it afterwards keeps a second call from assigning the same references again.
    for (const auto& p : pending_) resolveOne(p, roots);
    pending_.clear();
}

void ObjectBuilder::resolveOne(const PendingRef& p, const std::vector<GameObject*>& roots) {
    const Json& v = p.ref.value;
    auto report = [&](const std::string& what) {
        problem(p.objectPath, p.ref.field + ": " + what);
    };
    if (v.is_null()) {
        p.ref.assign(nullptr);
        return;
    }
    if (v.is_object() && v.contains("template")) {
        std::string id = v["template"].get<std::string>(), why;
        GameObject* t = templates_.templateFor(id, why);
        if (!t) {
            if (!why.empty()) report(why);
            return;
        }
        // The field gets the shared template itself, not a copy as in makeBase.
        std::string refused = p.ref.assign(t);
        if (!refused.empty()) report("template \"" + id + "\" " + refused);
        return;
    }
    // Only a string or {"ref": path} can be left here, because bindComponentFields refused every
    // other shape before deferring.
    std::string path = v.is_string() ? v.get<std::string>() : v["ref"].get<std::string>();
    if (path.empty()) {
        p.ref.assign(nullptr);
        return;
    }
    // A refused target reads, for example, "Type.field: "Root/Child" has no UILabel": the field
    // from report, the path from here and the rest from assign.
    GameObject* target = findByContentPath(roots, p.owner, path);
    if (!target) return report("no object at \"" + path + "\"");
    std::string refused = p.ref.assign(target);
    if (!refused.empty()) report("\"" + path + "\" " + refused);
}

// A path starting with "." or ".." is relative to owner; any other starts at a root's name, so
// "Label" alone means a root and not a sibling. From Root/Button, "../Panel/Label" goes up to
// Root, then down to Panel and Label. Among equal names the first match wins. Answers null when a
// step finds nothing.
GameObject* findByContentPath(const std::vector<GameObject*>& roots, GameObject* owner,
                              const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
    if (parts.empty()) return nullptr;
    GameObject* at = nullptr;
    std::size_t i = 0;
    if (parts[0] == "." || parts[0] == "..") {
        // i stays 0, so the loop below handles this first "." or ".." like any later one; a root's
        // name is used up here and the loop starts at 1.
        at = owner;
    } else {
        for (GameObject* r : roots)
            if (r->name == parts[0]) {
                at = r;
                break;
            }
        i = 1;
    }
    for (; at && i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part == ".") continue;
        if (part == "..") {
            // Stepping up where there is no parent makes at null, which ends the loop and reports
            // the path as not found.
            at = at->parent();
            continue;
        }
        GameObject* next = nullptr;
        for (std::size_t c = 0; c < at->childCount() && !next; ++c)
            if (at->child(c)->name == part) next = at->child(c);
        at = next;
    }
    return at;
}

}  // namespace eng
