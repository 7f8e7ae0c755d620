/*
 * Picks the part of the day from the local clock each time the object is enabled, and sets the
 * greeting, picture and veil colour to match. buoiOf sorts the hour and greeting gives the text,
 * neither touching any state. The hour is not watched afterwards, so a veil left open keeps its
 * greeting.
 */
#include "game/shell/loichao_theo_gio.h"

#include "engine/services/clock.h"
#include "game/base/component_types.h"
#include "game/base/until.h"

VELMORA_GAME_COMPONENT(LoichaoTheoGio)

void LoichaoTheoGio::fields(eng::FieldVisitor& v) {
    v("panel", panel);
    v("icon", icon);
    v("text", text);
    v("iconSang", iconSang);
    v("iconChieu", iconChieu);
    v("iconToi", iconToi);
    v("mauSang", mauSang);
    v("mauChieu", mauChieu);
    v("mauToi", mauToi);
}

LoichaoTheoGio::Buoi LoichaoTheoGio::buoiOf(int hour) {
    if (hour >= 4 && hour < 12) return Buoi::Sang;
    if (hour >= 12 && hour < 18) return Buoi::Chieu;
    // The evening runs across midnight, so it is what the two ranges leave over: 18 to 23 and 0 to
    // 3.
    return Buoi::Toi;
}

std::string_view LoichaoTheoGio::greeting(Buoi buoi, bool vietnamese) {
    switch (buoi) {
        case Buoi::Sang:
            return vietnamese ? "Chào buổi sáng, nông trại!" : "Good morning, farm!";
        case Buoi::Chieu:
            return vietnamese ? "Chào buổi chiều, nông trại!" : "Good afternoon, farm!";
        case Buoi::Toi:
            break;
    }
    return vietnamese ? "Chào buổi tối, nông trại!" : "Good evening, farm!";
}

void LoichaoTheoGio::onEnable() {
    const Buoi buoi = buoiOf(eng::LocalClock::now().hour);
    if (eng::UILabel* label = text.get())
        label->text = std::string(greeting(buoi, Until::checkLanguage()));
    const eng::SpriteRef& picture =
        buoi == Buoi::Sang ? iconSang : (buoi == Buoi::Chieu ? iconChieu : iconToi);
    // An empty sprite keeps the picture already there, whereas the veil's colour is always
    // replaced.
    if (eng::UIImage* image = icon.get(); image && !picture.empty()) image->sprite = picture;
    if (eng::UIImage* veil = panel.get())
        veil->color = buoi == Buoi::Sang ? mauSang : (buoi == Buoi::Chieu ? mauChieu : mauToi);
}
