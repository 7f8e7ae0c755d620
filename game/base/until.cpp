/*
 * Answers questions the farm's objects share: the present game time, whether a tag names a
 * factory, the text scale for the zoom, the world point at mid-screen and the language. Nothing is
 * kept between calls; the clock, camera and language are read afresh each time.
 */
#include "game/base/until.h"

#include <array>
#include <exception>

#include "engine/render/camera.h"
#include "engine/services/clock.h"
#include "engine/services/system_services.h"

namespace {

constexpr int kSecondsPerMonth = 2592000;  // 30 days
constexpr int kSecondsPerDay = 86400;

constexpr std::array<std::string_view, 9> kFactoryTags = {"douong",  "thucong",   "nuongthit",
                                                          "lonuong", "maythucan", "maysua",
                                                          "thomay",  "nhamay",    "daubep"};

}  // namespace

int Until::timeNow() {
    const eng::LocalDateTime now = eng::LocalClock::now();  // one reading for all five fields
    // Month 2, day 3 at 01:00:10 gives 5184000 + 259200 + 3610 = 5446810. With no year in the sum,
    // the value drops when December turns to January.
    return now.month * kSecondsPerMonth + now.day * kSecondsPerDay + now.hour * 3600 +
           now.minute * 60 + now.second;
}

bool Until::checkTagNhamay(std::string_view tag) {
    for (std::string_view factory : kFactoryTags)
        if (tag == factory) return true;
    return false;
}

float Until::getSize(eng::World& world) {
    const float size = eng::Camera::of(world).orthographicSize;
    // The bounds matter: exactly 3.0 gives 1.0, exactly 4.0 gives 1.6, and anything above 5.0
    // falls back to 1.0.
    if (size > 3.0f && size < 4.0f) return 1.3f;
    if (size >= 4.0f && size <= 5.0f) return 1.6f;
    return 1.0f;
}

eng::Vec2 Until::centerCamera(eng::World& world) {
    const eng::Camera& camera = eng::Camera::of(world);
    // The centre in whole pixels, as the rule has it.
    const int centreX = camera.screenWidth / 2, centreY = camera.screenHeight / 2;
    const eng::Vec3 screenCentre(static_cast<float>(centreX), static_cast<float>(centreY), 0.0f);
    return camera.screenToWorld(screenCentre).xy();
}

bool Until::checkLanguage() {
    return eng::currentLanguage() == "vi";
}

void Until::showQc() {
    try {
        eng::adverts().showFullScreen();
    } catch (...) {
        // The game goes on whether or not an advert could be shown.
    }
}
