#pragma once
// The frame loop of a game in a page: the browser calls it once per animation frame (none while
// the page is hidden), and page visibility reaches the lifecycle listeners at once.
#include <functional>

namespace eng::web {

// Calls frame() on every animation frame until it answers false. Does not return: the page
// goes on running the frames after main has ended.
[[noreturn]] void runEachAnimationFrame(std::function<bool()> frame);

// Hidden page: Paused, shown again: Resumed, sent to the lifecycle listeners as it happens (a
// hidden page draws no frames, so this cannot wait for the next one). The page's data is kept
// right after a Paused, with whatever the listeners stored.
void sendPageVisibilityToLifecycle();

}  // namespace eng::web
