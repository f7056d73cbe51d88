// Scene-wide look: the sky material, ambient light (from the sky at each environment refresh),
// the gravity particles fall with, and quality settings of the OpenGL back end.
#pragma once

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

struct RenderSettings
{
    /// Drawn by cameras that clear to the sky; a gradient sky with "_Top" and "_Bottom".
    MaterialPtr m_sky;
    /// Hemisphere ambient light: from above, the horizon and below (display colours).
    Color m_ambientSky{0.55f, 0.65f, 0.8f, 1.0f};
    Color m_ambientEquator{0.6f, 0.6f, 0.6f, 1.0f};
    Color m_ambientGround{0.35f, 0.3f, 0.28f, 1.0f};
    float m_ambientIntensity = 1.0f;
    /// Particles with a gravity modifier of 1 fall with this, m/s².
    Vector3 m_particleGravity{0.0f, -9.81f, 0.0f};
    /// Samples per pixel of the scene (1 turns anti-aliasing off).
    int m_msaaSamples = 4;
    /// Texels on each side of the sun's shadow map (its box is fitted to the shadowed view, so a
    /// short Light::m_shadowDistance makes the texels smaller).
    int m_shadowMapSize = 1024;
};

/// The environment picture of the sky for reflections (latitude-longitude, 64 x 32).
TexturePtr BakeSkyEnvironment(const RenderSettings& settings);
/// Sets the ambient colours from the sky material's "_Top" and "_Bottom".
void AmbientFromSky(RenderSettings& settings);

} // namespace engine
