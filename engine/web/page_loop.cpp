#include "engine/web/page_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

#include "engine/services/log.h"
#include "engine/services/system_services.h"
#include "engine/web/page_store.h"

namespace eng::web {
namespace {

void runFrame(void* state) {
    auto* frame = static_cast<std::function<bool()>*>(state);
    if ((*frame)()) return;
    emscripten_cancel_main_loop();
    delete frame;
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) {
        Log::info("page hidden: pausing");
        notifyLifecycle(Lifecycle::Paused);
        keepPageData();
    } else {
        Log::info("page shown: resuming");
        notifyLifecycle(Lifecycle::Resumed);
    }
    return EM_FALSE;
}

}  // namespace

void runEachAnimationFrame(std::function<bool()> frame) {
    // The frame owns itself from here; 0 frames per second means the browser's animation frames.
    emscripten_set_main_loop_arg(runFrame, new std::function<bool()>(std::move(frame)), 0, 1);
    std::abort();  // not reached: the call above leaves main for the page's event loop
}

void sendPageVisibilityToLifecycle() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
}

}  // namespace eng::web
