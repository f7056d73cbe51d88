// The level's particle bursts: one-shot systems that wait to be played.
#pragma once

#include "engine/math/math_types.h"

namespace engine {
class ParticleSystem;
class SceneObject;
} // namespace engine

namespace Gribo::prefabs {

/// Golden sparks where a coin was taken, one per point.
engine::ParticleSystem& AddCoinBurst(engine::SceneObject& parent, int points);
/// A violet swirl rising from a found portal.
engine::ParticleSystem& AddPortalBurst(engine::SceneObject& parent);
/// A ring of light where the ball reappears (and a respawn point lights up).
engine::ParticleSystem& AddRespawnBurst(engine::SceneObject& parent);
/// A grey puff where the ball leaves the level.
engine::ParticleSystem& AddPuff(engine::SceneObject& parent);
/// Sparks of a transformation, coloured by the base that gave it.
engine::ParticleSystem& AddTransformBurst(engine::SceneObject& parent, const engine::Color& color);

} // namespace Gribo::prefabs
