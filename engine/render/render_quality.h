// How much drawing the machine can afford, apart from what a scene looks like: the scene's pixel
// count, anti-aliasing and shadows. Three levels, and an automatic choice from the renderer (a
// software renderer pays for every pixel on the processor) and the number of cores. The quality
// only lowers what a scene asks for; the UI is always drawn at full size.
#pragma once

#include "engine/render/light.h"

#include <optional>
#include <string_view>

namespace engine {

enum class QualityLevel
{
    Low,
    Medium,
    High,
};

struct RenderQuality
{
    /// The scene is drawn at this fraction of the window's width and height, then scaled up.
    float m_renderScale = 1.0f;
    /// The most samples per pixel (1: no anti-aliasing).
    int m_msaaSamples = 4;
    /// The best shadows a light may cast.
    LightShadows m_shadows = LightShadows::Soft;
    /// The largest shadow map, texels a side.
    int m_shadowMapSize = 1024;
    /// Mesh renderers draw their low-detail mesh where they have one.
    bool m_lowDetail = false;
};

RenderQuality QualityFor(QualityLevel level);
/// Hardware renderers draw at High; a software one by the cores it has to share.
QualityLevel AutoQuality(std::string_view rendererName, int cores);
bool IsSoftwareRenderer(std::string_view rendererName);
/// Cores this process may run on (its affinity), capped by LP_NUM_THREADS when that is set.
int UsableCores();

const char* QualityName(QualityLevel level);
/// "low", "medium", "high"; nullopt for anything else.
std::optional<QualityLevel> ParseQuality(std::string_view text);

} // namespace engine
