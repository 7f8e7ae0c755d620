/*
 * Shows a sentence through the farm's feedback share at the camera's centre and then sets its font
 * size; without that share it does nothing.
 */
#include "game/core/rewards/panel_text.h"

#include "engine/ui/ui_label.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/hub/hub_feedback.h"

namespace {
constexpr float kPanelFontSize = 32;  // two lines of a sentence fit the floating text's width
}  // namespace

void sayOverPanel(eng::World& world, const std::string& text) {
    HubFeedback* feedback = farm(world).feedback;
    if (!feedback) return;
    const eng::Vec2 centre = Until::centerCamera(world);
    eng::GameObject* shown = feedback->showObjText({centre.x, centre.y, 0}, text, true);
    // The size can only be set afterwards, on the label found under the returned object; a null
    // object or a missing label is tolerated.
    if (auto* label = shown ? shown->getComponentInChildren<eng::UILabel>() : nullptr)
        label->fontSize = kPanelFontSize;
}
