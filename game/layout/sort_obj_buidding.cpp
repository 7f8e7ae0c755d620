/*
 * Lays the building buttons out by unlock level. awake records their positions once, before any
 * button is moved, and each onEnable ranks the buttons afresh and hands those positions out again,
 * so a changed level shows the next time the list opens.
 */
#include "game/layout/sort_obj_buidding.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"
#include "game/base/component_types.h"
#include "game/core/levels/unlock_item.h"

VELMORA_GAME_COMPONENT(SortObjBuidding)

void SortObjBuidding::awake() {
    for (const eng::Ref<eng::GameObject>& b : count) {
        auto* rect = b ? b->getComponent<eng::UIRect>() : nullptr;
        slots_.push_back(rect ? rect->anchoredPosition : eng::Vec2{});
    }
}

void SortObjBuidding::onEnable() {
    std::vector<eng::GameObject*> buttons;
    for (const eng::Ref<eng::GameObject>& b : count)
        if (b) buttons.push_back(b.get());
    auto level = [](eng::GameObject* b) {
        UnlockItem* u = b->getComponent<UnlockItem>();
        // A button without an UnlockItem ranks as level 0.
        if (!u) return 0;
        u->refresh();  // a built building's level comes from the save store
        return u->levelUnlock;
    };
    std::vector<std::pair<int, eng::GameObject*>> ranked;
    for (eng::GameObject* b : buttons) ranked.emplace_back(level(b), b);
    // Levels 5, 1, 5 put the second button in slot 0, the first in slot 1 and the third in slot 2.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < ranked.size() && i < slots_.size(); ++i)
        if (auto* rect = ranked[i].second->getComponent<eng::UIRect>())
            rect->anchoredPosition = slots_[i];
}
