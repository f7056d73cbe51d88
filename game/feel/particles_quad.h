// ParticlesQuad: one wall mark of the pool. Once placed (m_IsActive) it shrinks its x and y scale
// until both reach the end scale, then in the same frame takes back its start scale and place and
// deactivates its object, which frees it for the pool.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class ParticlesQuad final : public engine::Behaviour
{
public:
    struct Settings
    {
        engine::Ref<engine::Transform> m_tr;
        engine::Ref<engine::SceneObject> m_go;
        /// Shrink per second of the x and y scale.
        float m_speed = 1.0f;
        engine::Vector3 m_scaleEnd{0.0f};
    };

    ParticlesQuad() = default;
    explicit ParticlesQuad(const Settings& settings)
        : _tr(settings.m_tr), _go(settings.m_go), _speed(settings.m_speed), _scaleEnd(settings.m_scaleEnd)
    {}
    ParticlesQuad(const ParticlesQuad& other) = default;

    bool m_IsActive() const { return _isActive; }
    void m_IsActive(bool active) { _isActive = active; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> _tr;
    engine::Ref<engine::SceneObject> _go;
    float _speed = 1.0f;
    engine::Vector3 _scaleStart{1.0f};
    engine::Vector3 _scaleEnd{0.0f};
    bool _isActive = false;
    bool _isReset = false;
};

} // namespace Gribo
