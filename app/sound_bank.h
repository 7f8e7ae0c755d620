#pragma once
// The game's sounds, synthesized at start and registered in the clip registry:
//   "sfx/0".."sfx/31"  effects (numbers 0-25 follow the sound player's numbering: taps, level-up,
//                      harvest, placing, animals, bird calls 10-17, clearing debris, clicks...;
//                      26-31 are extra: plant, dig, water, error, coin, whoosh)
//   "bird/0".."bird/3" ambient bird calls
//   "music/0"          the looping background tune
#include <string>
#include <vector>

namespace velmora::app {

constexpr int kEffectCount = 32;
constexpr int kBirdCount = 4;

// Synthesizes and registers every clip; answers the names registered.
std::vector<std::string> registerSounds();

}  // namespace velmora::app
