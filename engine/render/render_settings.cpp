/*
 * Turns the sky into light: a small gradient picture for reflections and the three ambient
 * colours. Both start from the same colours and exponent and blend them by how far a direction
 * points up. Baking only reads the settings, while the ambient step overwrites them, or leaves
 * them alone when there is no sky material.
 */
#include "engine/render/render_settings.h"

#include "engine/render/shader_property.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct SkyColors
{
    Color m_top;
    Color m_bottom;
    float m_exponent;
};

SkyColors ReadSky(const RenderSettings& settings)
{
    // Without a sky material the ambient colours stand in, so the reflection picture still gets a
    // gradient.
    if (!settings.m_sky)
    {
        return SkyColors{settings.m_ambientSky, settings.m_ambientGround, 1.0f};
    }
    const Material& sky = *settings.m_sky;
    const float exponent = sky.HasFloat(ShaderPropertyToId(shader_property::kExponent))
                               ? sky.GetFloat(ShaderPropertyToId(shader_property::kExponent))
                               : 1.0f;
    // An exponent of zero would make the whole sky the top colour, hence the lower limit.
    return SkyColors{sky.GetColor(ShaderPropertyToId(shader_property::kTop)),
                     sky.GetColor(ShaderPropertyToId(shader_property::kBottom)), std::max(exponent, 0.01f)};
}

Color SkyGradientAt(const SkyColors& sky, float up)
{
    // Maps up from -1..1 to 0..1: at the horizon, exponent 2 gives 0.5² = 0.25, a quarter of the
    // way to the top colour.
    const float t = std::pow(std::clamp(up * 0.5f + 0.5f, 0.0f, 1.0f), sky.m_exponent);
    return glm::mix(sky.m_bottom, sky.m_top, t);
}

} // namespace

TexturePtr BakeSkyEnvironment(const RenderSettings& settings)
{
    constexpr int kWidth = 64;
    constexpr int kHeight = 32;
    const SkyColors sky = ReadSky(settings);
    auto texture = std::make_shared<Texture>(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
    {
        // Rows from the bottom (looking down) to the top (looking up).
        const float latitude =
            (static_cast<float>(y) + 0.5f) / static_cast<float>(kHeight) * 3.14159265f - 1.5707963f;
        const Color color = SkyGradientAt(sky, std::sin(latitude));
        for (int x = 0; x < kWidth; ++x)
        {
            texture->SetPixel(x, y, Color(Vector3(color), 1.0f));
        }
    }
    return texture;
}

void AmbientFromSky(RenderSettings& settings)
{
    if (!settings.m_sky)
    {
        return;
    }
    const SkyColors sky = ReadSky(settings);
    settings.m_ambientSky = sky.m_top;
    settings.m_ambientEquator = SkyGradientAt(sky, 0.0f);
    settings.m_ambientGround = glm::mix(sky.m_bottom, Color(0.0f, 0.0f, 0.0f, 1.0f), 0.4f);
}

} // namespace engine
