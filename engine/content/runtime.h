#pragma once
// The runtime's subsystems, installed on a world as the app does: input, physics, tweens and
// the UI. Drawing is the app's (it owns the device), so the renderer is not among them.
namespace eng {

class World;

void installRuntime(World& world);

}  // namespace eng
