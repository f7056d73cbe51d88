// Post-processing volumes set the look of the whole picture: exposure, contrast, saturation, a
// colour filter and a vignette, applied where the scene is put on the screen, under the UI. Every
// enabled volume on an active object takes part with its weight, lowest priority first, each one
// blended over the result of those below it, starting from the neutral profile. With no volume,
// or every weight at 0, the pass is skipped and costs nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math_types.h"

#include <vector>

namespace engine {

/// The default values are neutral: a profile left as constructed changes nothing.
struct PostProcessProfile
{
    /// Brightness change in stops: +1 doubles the light, -1 halves it.
    float m_postExposureStops = 0.0f;
    /// -100 (flat middle grey) .. 0 (unchanged) .. 100 (twice the contrast), around middle grey.
    float m_contrast = 0.0f;
    /// -100 (grey) .. 0 (unchanged) .. 100 (twice as saturated).
    float m_saturation = 0.0f;
    /// Display colour the picture is multiplied with (white leaves it alone).
    Color m_colorFilter{1.0f};
    /// 0 (none) .. 1: how much of the vignette colour reaches the corners.
    float m_vignetteIntensity = 0.0f;
    /// 0.01 .. 1: how far in from the corners the vignette starts (1 = from its centre).
    float m_vignetteSmoothness = 0.5f;
    /// Display colour the edges are multiplied towards.
    Color m_vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Viewport point (0..1, from the lower left) the vignette is centred on.
    Vector2 m_vignetteCenter{0.5f};

    /// Every setting moved from this profile towards target by t (0..1).
    PostProcessProfile BlendedTowards(const PostProcessProfile& target, float t) const;
};

class PostProcessVolume : public Component
{
public:
    PostProcessProfile m_profile;
    /// 0 (no effect) .. 1 (the whole profile); animatable as PostProcessVolume.weight.
    float m_weight = 1.0f;
    /// Volumes with a higher priority blend over those with a lower one; equal ones in the order
    /// they were enabled.
    float m_priority = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The profiles of the given volumes blended by weight onto the neutral profile, lowest priority
/// first; false (out untouched) when no volume has a weight above 0.
bool BlendPostProcess(const std::vector<PostProcessVolume*>& volumes, PostProcessProfile& out);

} // namespace engine
