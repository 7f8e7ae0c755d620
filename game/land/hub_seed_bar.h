#pragma once
// The hub's share of the seed bars: one bar per plot kind, opened by a tap on an empty plot.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/hub/hub_share.h"

class HubSeedBar : public HubShare {
  public:
    eng::Ref<eng::GameObject> panelHatgiong;
    std::vector<eng::Ref<eng::GameObject>> barHatgiong;   // "odat", "odat2", "odat3"
    std::vector<eng::Ref<eng::GameObject>> loaiHatGiong;  // seed templates, same order
    int currentLevelLandChoose = 0;

    // Bar index of a plot tag; -1 for a tag without a bar.
    static int barIndexOf(const std::string& plotTag);

    void _showBarshopcaytrong(const std::string& odattag, bool check, int levelLand);
    // Plants the plot tapped last, without checks of its own.
    void hatgiongclick(int id);
    eng::GameObject* _sinhhatgiong(eng::Vec3 position, int id);
    // The seed template for the plot kind tapped last.
    eng::GameObject* getHatgiong() const;

    // The share's fields, listed by the hub's fields().
    void seedBarFields(eng::FieldVisitor& v);
};
