#pragma once
// The farm hub is one component (game/hub/game_manager_controll.h) with one share per area of
// the game as a member: the dialogs, the feedback, the plots, the pens... Code reaches a share
// through the farm's state in its world (farm(world).land, game/base/farm.h), so an area
// includes the headers of the shares it calls and never the whole hub, which includes every
// area.
#include <string>

#include "engine/core/component.h"

namespace eng {
class World;
}

class HubShare {
  public:
    HubShare() = default;
    // A copied hub binds its shares to itself; a share never keeps the original's host.
    HubShare(const HubShare&) {}
    HubShare& operator=(const HubShare&) {  // NOLINT(bugprone-unhandled-self-assignment)
        return *this;
    }

    // The hub component the share belongs to: its world, its sequences.
    eng::Component& hubComponent() const { return *host_; }
    eng::World& world() const { return host_->world(); }

  private:
    friend class GameManagerControll;
    eng::Component* host_ = nullptr;
};

// The member a caller reaches exists, but the area that does the work is not built yet: the
// first call of each name in a farm logs one line saying so (with what it was asked, when
// given); later calls stay quiet.
void notBuiltYet(eng::World& world, const char* member, const char* area,
                 const std::string& asked = {});
