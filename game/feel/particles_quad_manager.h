// ParticlesQuadManager: on the player, leaves wall marks while the ball rolls against a wall. Every
// so many seconds of wall contact it casts a jittered ray at the contact point and, when the ray
// falls on the same wall, places a pooled mark just off the face the ball touches.
#pragma once

#include "engine/core/event.h"
#include "engine/physics/physics_types.h"
#include "game/player/collision_manager.h"
#include "game/player/collision_suscriber.h"

namespace Gribo {

class ParticlesQuadManager final : public CollisionSuscriber
{
public:
    struct Settings
    {
        /// Layers of the walls that take marks.
        engine::LayerMask m_wallsLayer;
        /// Seconds of wall contact between two attempts.
        float m_counterWallCollisionLimit = 0.1f;
        /// Distance (m) of a mark from the wall's face.
        float m_offsetFromSurfaceFront = 0.02f;
    };

    ParticlesQuadManager() = default;
    explicit ParticlesQuadManager(const Settings& settings)
        : _wallsLayer(settings.m_wallsLayer),
          _counterWallCollisionLimit(settings.m_counterWallCollisionLimit),
          _offsetFromSurfaceFront(settings.m_offsetFromSurfaceFront)
    {}
    ParticlesQuadManager(const ParticlesQuadManager& other) = default;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GenerateQuad(const CollisionManager::ReturnedObject& payload);

    engine::LayerMask _wallsLayer;
    float _counterWallCollision = 0.0f;
    float _counterWallCollisionLimit = 0.1f;
    float _offsetFromSurfaceFront = 0.02f;

    engine::Subscription _stay;
};

} // namespace Gribo
