// The input-script parser on any text: events come out in time order, or one error line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const velmora::app::ScriptParse parse = velmora::app::parseInputScript(text);
    if (parse.events.has_value() == !parse.error.empty()) std::abort();
    if (parse.events) {
        for (std::size_t i = 1; i < parse.events->size(); ++i) {
            if ((*parse.events)[i].time < (*parse.events)[i - 1].time) std::abort();
        }
    }
    return 0;
}
