#pragma once
// The hub's share of the guide: the guide dialog's opening and the pointing hands. At most one
// spawned hand exists (`hand`); the scene's own hands (`objHandMap`) are shown one at a time.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/core/hub/hub_share.h"

class HubGuide : public HubShare {
  public:
    static constexpr float kHandDelay = 0.5f;
    static constexpr float kHandMapDelay = 1.0f;
    static constexpr float kBubbleDelay = 0.5f;

    std::vector<eng::Ref<eng::GameObject>> handHd;      // hand templates by id
    std::vector<eng::Ref<eng::GameObject>> objHandMap;  // hands placed in the scene
    eng::Ref<eng::GameObject> hand;                     // the hand spawned last
    eng::Ref<eng::GameObject> objBubbleNVHD;            // the guide's speech bubble

    // After a short wait, replaces `hand` by a copy of handHd[id] at the position (under the
    // parent when given).
    void sinhHand(int id, eng::Vec3 position);
    void sinhHand(int id, eng::Vec3 position, eng::GameObject* parent);
    // Hides every scene hand, then shows entry id a second later.
    void activeHandMap(int id);
    void disbaleHandMap();
    // Opens the guide dialog; its speech bubble follows a moment later.
    void showNVHD0();
    // Removes the spawned hand, if any.
    void removeHand();

    // The share's fields, listed by the hub's fields().
    void guideFields(eng::FieldVisitor& v);

  private:
    eng::Sequence delayHand(int id, eng::Vec3 position, eng::Ref<eng::GameObject> parent,
                            bool underParent);
    eng::Sequence delayHandMap(int id);
    eng::Sequence delayNVHD();
};
