/*
 * Fills the bar by one kStep a frame in a sequence begun by start, then pauses briefly and loads
 * MainMenu. The fill is counted in frames, so its duration follows the frame rate.
 */
#include "game/shell/loading.h"

#include "engine/core/world.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(Loading)

void Loading::fields(eng::FieldVisitor& v) {
    v("imgLoading", imgLoading);
    v("txtLoading", txtLoading);
    v("fillMount", fillMount);
}

void Loading::start() {
    startSequence(fill());
}

std::string Loading::loadingText(float fill) {
    // Sums of 0.01f need not reach exactly 1; this cutoff makes the text end at "100%".
    if (fill > 0.97f) return "100%";
    const float percent = fill * 100.0f;  // a float product, truncated as it is
    return std::to_string(static_cast<int>(percent)) + "%";
}

eng::Sequence Loading::fill() {
    fillMount = 0.0f;
    for (int step = 0; step < kSteps; ++step) {
        fillMount += kStep;
        if (imgLoading) imgLoading->fillAmount = fillMount;
        if (txtLoading) txtLoading->text = loadingText(fillMount);
        co_await eng::nextFrame();
    }
    co_await eng::wait(kDelayAfterFill);
    world().loadScene("MainMenu");
}
