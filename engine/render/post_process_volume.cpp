/*
 * Blends the registered volumes into one look for the frame. Volumes enter and leave the render
 * service's list as they are enabled and disabled; the service passes that list to
 * BlendPostProcess, which picks volumes in order and chains BlendedTowards, so each result is the
 * start of the next blend.
 */
#include "engine/render/post_process_volume.h"

#include "engine/core/engine.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "engine/render/render_service.h"

namespace engine {

PostProcessProfile PostProcessProfile::BlendedTowards(const PostProcessProfile& target, float t) const
{
    PostProcessProfile blended;
    blended.m_postExposureStops = Lerp(m_postExposureStops, target.m_postExposureStops, t);
    blended.m_contrast = Lerp(m_contrast, target.m_contrast, t);
    blended.m_saturation = Lerp(m_saturation, target.m_saturation, t);
    blended.m_colorFilter = Lerp(m_colorFilter, target.m_colorFilter, t);
    blended.m_vignetteIntensity = Lerp(m_vignetteIntensity, target.m_vignetteIntensity, t);
    blended.m_vignetteSmoothness = Lerp(m_vignetteSmoothness, target.m_vignetteSmoothness, t);
    blended.m_vignetteColor = Lerp(m_vignetteColor, target.m_vignetteColor, t);
    blended.m_vignetteCenter = Lerp(m_vignetteCenter, target.m_vignetteCenter, t);
    return blended;
}

void PostProcessVolume::OnEnable()
{
    if (auto* service = GetEngine().GetService<RenderService>())
    {
        service->Register(*this);
    }
}

void PostProcessVolume::OnDisable()
{
    if (auto* service = GetEngine().GetService<RenderService>())
    {
        service->Unregister(*this);
    }
}

bool BlendPostProcess(const std::vector<PostProcessVolume*>& volumes, PostProcessProfile& out)
{
    // (priority, index) orders the volumes; a selection in place keeps the frame free of
    // allocations, and there are only ever a handful of volumes.
    const auto before = [&volumes](size_t a, size_t b) {
        return volumes[a]->m_priority < volumes[b]->m_priority ||
               (volumes[a]->m_priority == volumes[b]->m_priority && a < b);
    };
    PostProcessProfile blended;
    bool any = false;
    // volumes.size() stands for "none yet", both here and in next. Each step finds the smallest
    // volume that still comes after previous: priorities 5, 0, 5 are taken as indices 1, 0, 2.
    size_t previous = volumes.size();
    for (size_t step = 0; step < volumes.size(); ++step)
    {
        size_t next = volumes.size();
        for (size_t i = 0; i < volumes.size(); ++i)
        {
            if ((previous == volumes.size() || before(previous, i)) &&
                (next == volumes.size() || before(i, next)))
            {
                next = i;
            }
        }
        previous = next;
        const PostProcessVolume& volume = *volumes[next];
        // Clamped because a weight outside 0..1 would overshoot the profile.
        const float weight = Clamp01(volume.m_weight);
        if (weight > 0.0f)
        {
            // Order matters: exposure 2 at weight 1, then exposure 0 at weight 0.5, ends at 1; the
            // other way round it ends at 2.
            blended = blended.BlendedTowards(volume.m_profile, weight);
            any = true;
        }
    }
    if (any)
    {
        out = blended;
    }
    return any;
}

} // namespace engine
