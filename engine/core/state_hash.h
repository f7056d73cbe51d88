// A 64-bit fingerprint of the simulated state: the game time and, for every active object with a
// component that describes a "velocity" (the physics bodies), its position, rotation, velocity and
// angular velocity, in scene and hierarchy order. Two runs that hash alike at the same frame
// simulated alike; replays compare it every second to refuse a build that simulates differently.
#pragma once

#include <cstdint>

namespace engine {

class Engine;

uint64_t SimulationStateHash(const Engine& engine);

} // namespace engine
