// RespawnPointRef: one respawn marker. The current point shows its second material and spins its
// graphics about their own y axis; the others show the first material and stand still.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"

#include <vector>

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
class Transform;
} // namespace engine

namespace Gribo {

class RespawnPointRef final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// The point's trigger volume (tagged kRespawnTag).
        engine::Ref<engine::Collider> m_collider;
        /// Where the player reappears.
        engine::Ref<engine::Transform> m_transform;
        engine::Ref<engine::MeshRenderer> m_meshRenderer;
        /// Element 0: the look of an inactive point; element 1: of the current point.
        std::vector<engine::MaterialPtr> m_materials;
        /// Spins while the point is current.
        engine::Ref<engine::Transform> m_graphicsTransform;
        /// Degrees per second.
        float m_rotationSpeed = 90.0f;
        /// Played when the player reappears here.
        engine::Ref<engine::ParticleSystem> m_particles;
    };

    RespawnPointRef() = default;
    explicit RespawnPointRef(const Settings& settings);
    RespawnPointRef(const RespawnPointRef& other);

    /// Current look and spin when value is set, inactive look and still otherwise.
    void SetActive(bool value);

    engine::Collider* p_collider() const { return _collider.Get(); }
    const engine::Ref<engine::Transform>& p_transform() const { return _transform; }
    const engine::Ref<engine::ParticleSystem>& p_particles() const { return _particles; }
    bool p_isRotating() const { return _isRotating; }

protected:
    void Update() override;

private:
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::vector<engine::MaterialPtr> _materials;
    engine::Ref<engine::Transform> _graphicsTransform;
    bool _isRotating = false;
    float _rotationSpeed = 90.0f;
    engine::Ref<engine::ParticleSystem> _particles;
};

} // namespace Gribo
