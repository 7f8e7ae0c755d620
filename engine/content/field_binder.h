#pragma once
// Binds one component's content JSON to the slots its fields() lists (and to its
// ContentFieldHooks). Values are converted and checked here; references to objects are only
// checked for shape and handed back, to be resolved once the whole file's tree exists.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/services/json.h"

namespace eng {

class GameObject;

// Its implicit moves throw nothing (a string, a Json, a function); the check cannot see that.
struct DeferredRef {    // NOLINT(bugprone-exception-escape)
    std::string field;  // "Type.field" or "Type.field[2]"
    Json value;         // a path string, {"ref": path}, or {"template": id}
    // Stores the target (null: none); answers a problem ("has no UILabel") or "".
    std::function<std::string(GameObject*)> assign;
};

struct BindResult {
    std::vector<std::string> problems;  // "Type.field: what is wrong"
    std::vector<DeferredRef> refs;
};

// Every key except "type" must be a field; "enabled" switches the component.
void bindComponentFields(Component& component, const Json& json, BindResult& out);

// null, a path string, {"ref": path} or {"template": id}.
bool isReferenceJson(const Json& value);

}  // namespace eng
