#pragma once
// Optional interface of a component whose content goes beyond the flat slots of fields(): lists
// of records (an animator's states) and checks that span several fields. The content loader
// offers it every key of the component's JSON that fields() does not list, then asks it to check
// itself once all of its fields are bound.
#include <string_view>

#include "engine/core/field_error.h"
#include "engine/services/json.h"

namespace eng {

class ContentFieldHooks {
  public:
    virtual ~ContentFieldHooks() = default;
    // False when the key is not one of its own; throws FieldError for a bad value.
    virtual bool readContentField(std::string_view, const Json&) { return false; }
    // Throws FieldError naming the field (e.g. "transitions[0].to: unknown state \"x\"").
    virtual void checkContentFields() const {}
};

}  // namespace eng
