/*
 * Calls up the advert and starts the quitting sequence as soon as the screen starts.
 */
#include "game/shell/thanks.h"

#include "engine/core/world.h"
#include "game/account/get_api.h"
#include "game/base/component_types.h"
#include "game/base/until.h"

VELMORA_GAME_COMPONENT(Thanks)

void Thanks::start() {
    Until::showQc();
    startSequence(delayQuit());
}

eng::Sequence Thanks::delayQuit() {
    co_await eng::wait(kSecondsBeforeQuit);
    // Saving has to come before the quit; without a GetAPI the app quits unsaved.
    if (GetAPI::instance(world())) GetAPI::instance(world())->SaveBeforeQuit();
    world().quit();
}
