#pragma once
// HTTP GET through the browser's fetch, for the game in a page. Requests go out one at a time in
// the order they were sent (a refresh must never overtake a save), each as soon as the one
// before it is answered, also while the page is hidden and draws no frames; the answers wait for
// pump() on the main loop, as on a desktop. While the page is hidden (put away, or being closed
// or reloaded) every request goes out at once, and each is sent so that it completes even when
// the page is gone: a save sent on the way out reaches the server.
#include <cstddef>
#include <memory>

#include "engine/services/http_client.h"

namespace eng::web {

std::unique_ptr<HttpClient> makeFetchHttpClient(long timeoutSeconds, std::size_t maxAnswerBytes);

}  // namespace eng::web
