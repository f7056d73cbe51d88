/*
 * A canvas registers with the UI service while enabled and converts the screen size to its own
 * units through the scale factor. CanvasScaler computes that factor from its settings and stores
 * it in the canvas beside it, so Apply must run before Size reflects a new screen size.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_service.h"
#include "engine/ui/ui_service.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::SetScaleFactor(float factor)
{
    // Size divides by the factor, so zero, negative, infinite and NaN values are dropped and the
    // previous factor stays.
    if (factor > 0.0f && std::isfinite(factor))
    {
        _scaleFactor = factor;
    }
}

Vector2 Canvas::Size() const
{
    const auto* platform = GetEngine().GetService<PlatformService>();
    // Without a platform service a portrait screen of 540 by 960 is assumed.
    const Vector2 screen = platform != nullptr ? Vector2(static_cast<float>(platform->ScreenWidth()),
                                                         static_cast<float>(platform->ScreenHeight()))
                                               : Vector2(540.0f, 960.0f);
    return screen / _scaleFactor;
}

void Canvas::OnEnable()
{
    if (auto* ui = GetEngine().GetService<UiService>())
    {
        ui->Register(*this);
    }
}

void Canvas::OnDisable()
{
    if (auto* ui = GetEngine().GetService<UiService>())
    {
        ui->Unregister(*this);
    }
}

float CanvasScaleFactor(const CanvasScalerSettings& settings, float width, float height)
{
    if (settings.m_mode == CanvasScaleMode::ConstantPixelSize)
    {
        return settings.m_scaleFactor > 0.0f ? settings.m_scaleFactor : 1.0f;
    }
    // Keeps a zero reference size from dividing by zero.
    const Vector2 reference = glm::max(settings.m_referenceResolution, Vector2(1e-3f));
    const float byWidth = width / reference.x;
    const float byHeight = height / reference.y;
    switch (settings.m_matchMode)
    {
    case ScreenMatchMode::Expand:
        // On 1600 by 600 with reference 800 by 600 the ratios are 2 and 1. Expand takes 1, a
        // canvas of 1600 by 600; Shrink takes 2, giving 800 by 300.
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
    default:
    {
        const float match = std::clamp(settings.m_matchWidthOrHeight, 0.0f, 1.0f);
        // The floor keeps the logarithm finite when the screen has no width.
        const float logWidth = std::log2(std::max(byWidth, 1e-6f));
        const float logHeight = std::log2(std::max(byHeight, 1e-6f));
        // Ratios 4 and 1 at match 0.5 give 2, where a plain average would give 2.5.
        return std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    }
}

void CanvasScaler::Apply(float screenWidth, float screenHeight)
{
    if (auto* canvas = GetObject().GetComponent<Canvas>())
    {
        canvas->SetScaleFactor(CanvasScaleFactor(m_settings, screenWidth, screenHeight));
    }
}

} // namespace engine
