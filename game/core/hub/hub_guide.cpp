/*
 * Shows pointing hands and opens the guide dialog, with the delayed part of each running as a
 * sequence on the hub component. Since the scene can change during a wait, the sequences check
 * ids, parents and dialogs after it rather than before. Spawned hands are replaced through
 * removeHand, while scene hands are only switched on and off.
 */
#include "game/core/hub/hub_guide.h"

#include "engine/core/world.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_dialogs.h"

// The live hand is not listed, as it is set only at run time by delayHand.
void HubGuide::guideFields(eng::FieldVisitor& v) {
    v("handHd", handHd);
    v("objHandMap", objHandMap);
    v("objBubbleNVHD", objBubbleNVHD);
}

void HubGuide::removeHand() {
    if (eng::GameObject* h = hand.get()) world().destroy(h);
    hand.reset();
}

void HubGuide::sinhHand(int id, eng::Vec3 position) {
    hubComponent().startSequence(delayHand(id, position, {}, false));
}

void HubGuide::sinhHand(int id, eng::Vec3 position, eng::GameObject* parent) {
    // The Ref lets the sequence notice a parent destroyed during the wait. The true tells that
    // case from the overload that wants no parent, since both would otherwise be an empty Ref.
    hubComponent().startSequence(delayHand(id, position, eng::Ref<eng::GameObject>(parent), true));
}

eng::Sequence HubGuide::delayHand(int id, eng::Vec3 position, eng::Ref<eng::GameObject> parent,
                                  bool underParent) {
    co_await eng::wait(kHandDelay);
    if (id < 0 || static_cast<std::size_t>(id) >= handHd.size() || !handHd[id]) co_return;
    if (underParent && !parent) co_return;  // the anchor left meanwhile
    // Removal waits until the new hand is certain, so a bad id keeps the old one. Requests at 0
    // and 0.2 seconds show the first hand at 0.5 and replace it at 0.7.
    removeHand();
    hand.reset(world().spawn(*handHd[id], position, 0, underParent ? parent.get() : nullptr));
}

void HubGuide::disbaleHandMap() {
    for (const auto& h : objHandMap)
        if (h) h->setActive(false);
}

void HubGuide::activeHandMap(int id) {
    disbaleHandMap();
    hubComponent().startSequence(delayHandMap(id));
}

eng::Sequence HubGuide::delayHandMap(int id) {
    co_await eng::wait(kHandMapDelay);
    if (id >= 0 && static_cast<std::size_t>(id) < objHandMap.size() && objHandMap[id])
        objHandMap[id]->setActive(true);
}

void HubGuide::showNVHD0() {
    hubComponent().startSequence(delayNVHD());
}

eng::Sequence HubGuide::delayNVHD() {
    eng::Ref<eng::GameObject> guide = farm(world()).dialogs->dialogNVHD;
    if (guide) guide->setActive(true);
    Until::flags(world()).showPanel = true;
    co_await eng::wait(kBubbleDelay);
    if (guide)
        if (eng::GameObject* bubble = objBubbleNVHD.get()) bubble->setActive(true);
}
