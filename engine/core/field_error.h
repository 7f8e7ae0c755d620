#pragma once
// A bad value for one field, thrown by field readers without knowing where the field is; the
// content loader adds the file, the object path and the field name around the message.
#include <stdexcept>
#include <string>

namespace eng {

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace eng
