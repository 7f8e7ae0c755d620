/*
 * Fills a seed card's two labels each time the card is enabled. The seed id comes from the
 * InstaneHatgiong on the same object, the catalogue turns it into a crop, and the language picks
 * both the name and the minute letter.
 */
#include "game/land/thongtin_hatgiong.h"

#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/land/instane_hatgiong.h"

VELMORA_GAME_COMPONENT(ThongtinHatgiong)

void ThongtinHatgiong::onEnable() {
    const auto* seed = gameObject().getComponent<InstaneHatgiong>();
    const DataNongSan* crops = dataNongSan.get();
    const NongSan* crop = seed && crops ? crops->find(seed->idhatgiong) : nullptr;
    if (!crop) return;
    const bool vietnamese = Until::checkLanguage();
    if (eng::UILabel* name = txtTen.get()) name->text = vietnamese ? crop->nameV : crop->nameE;
    if (eng::UILabel* time = txtThoigian.get()) time->text = growingTime(crop->timept, vietnamese);
}

std::string ThongtinHatgiong::growingTime(int seconds, bool vietnamese) {
    if (seconds < 0) seconds = 0;
    // Seconds drop out once there are hours: 5430 gives 1 hour, 90 % 60 = 30 minutes and 30 left
    // over, printed as "1h30m".
    const int hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    auto unit = [](int n, const char* letter) { return n ? std::to_string(n) + letter : ""; };
    const char* minute = vietnamese ? "p" : "m";
    if (hours > 0) return std::to_string(hours) + "h" + unit(minutes, minute);
    if (minutes > 0) return std::to_string(minutes) + minute + unit(rest, "s");
    return std::to_string(rest) + "s";
}
