#pragma once
// The farm hub is one component (game/hub/game_manager_controll.h) made of shares, one per area
// of the game: the dialogs, the feedback, the plots, the pens... Each share derives from
// HubPart. Code outside the hub reaches a share through hub<Share>(), and a share reaches
// another through part<Share>(), so an area includes the headers of the shares it calls and
// never the whole hub, which includes every area.
#include <string>

#include "engine/core/component.h"

class HubPart {
  public:
    virtual ~HubPart() = default;

    // Another share of the same hub. Every share is a base of the hub, so the cast cannot miss
    // at run time; a share that is not a base is a build mistake and throws, never a silent null.
    template <class Share>
    Share& part() {
        return dynamic_cast<Share&>(*this);
    }
    template <class Share>
    const Share& part() const {
        return dynamic_cast<const Share&>(*this);
    }
    // The hub component itself: its world, its sequences.
    eng::Component& hubComponent() { return part<eng::Component>(); }
    eng::World& world() { return hubComponent().world(); }
};

// The hub of the running farm scene (GameManagerControll::instance); null outside it.
HubPart* runningHub();

template <class Share>
Share* hub() {
    HubPart* h = runningHub();
    return h ? &h->part<Share>() : nullptr;
}

// The member a caller reaches exists, but the area that does the work is not built yet: the
// first call of each name logs one line saying so (with what it was asked, when given); later
// calls stay quiet.
void notBuiltYet(const char* member, const char* area, const std::string& asked = {});
// Forgets which names were logged (a fresh farm scene, tests).
void resetNotBuiltLog();
