// WallMaterial: a moving wall surface. Scrolls the texture of two quads (their own material
// instances) downward at a constant rate and wraps it back once the offset reaches -1.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace Gribo {

class WallMaterial final : public engine::Behaviour
{
public:
    struct Settings
    {
        engine::Ref<engine::MeshRenderer> m_quad1Renderer;
        engine::Ref<engine::MeshRenderer> m_quad2Renderer;
        /// Texture offset change per second.
        float m_speed = 0.001f;
    };

    WallMaterial() = default;
    explicit WallMaterial(const Settings& settings)
        : _quad1Renderer(settings.m_quad1Renderer), _quad2Renderer(settings.m_quad2Renderer),
          _speed(settings.m_speed)
    {}
    /// A copy takes its own material instances when it wakes.
    WallMaterial(const WallMaterial& other)
        : Behaviour(other), _quad1Renderer(other._quad1Renderer), _quad2Renderer(other._quad2Renderer),
          _position(other._position), _speed(other._speed)
    {}

    engine::Vector2 p_position() const { return _position; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::MeshRenderer> _quad1Renderer;
    engine::Ref<engine::MeshRenderer> _quad2Renderer;
    engine::Material* _quad1Material = nullptr;
    engine::Material* _quad2Material = nullptr;
    engine::Vector2 _position{0.0f};
    float _speed = 0.001f;
};

} // namespace Gribo
