// The sun: a directional light shining along its transform's +z. One light with shadows is used
// for the shadow map (the brightest enabled one); shadows are filtered (soft) unless set to Hard.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math_types.h"

namespace engine {

enum class LightShadows
{
    None,
    Hard,
    Soft,
};

class Light : public Component
{
public:
    /// Display colour of the light.
    Color m_color{1.0f, 0.96f, 0.9f, 1.0f};
    float m_intensity = 1.0f;
    LightShadows m_shadows = LightShadows::Soft;
    /// 0 (no darkening) .. 1 (only ambient light in the shadow).
    float m_shadowStrength = 0.85f;
    /// Shadows are drawn up to this distance from the camera, in world units.
    float m_shadowDistance = 40.0f;

    /// Unit direction the light travels in.
    Vector3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
