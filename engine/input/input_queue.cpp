#include "engine/input/input_events.h"

namespace eng {

InputQueue& InputQueue::global() {
    static InputQueue queue;
    return queue;
}

}  // namespace eng
