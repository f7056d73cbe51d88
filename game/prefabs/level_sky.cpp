/*
 * Turns the sky name of a level file into the light of its scene. ApplySky looks the name up in a
 * fixed table, creates the sun from the preset found, then writes the sky material and ambient
 * light into the render service's settings. Those settings belong to the service and not to the
 * scene, so the next call overwrites them. The two look functions stand apart from this: they only
 * fill and return a profile, and applying it is left to the caller.
 */
#include "game/prefabs/level_sky.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/rotation.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_service.h"
#include "game/levels/level_file.h"

#include <glm/geometric.hpp>
#include <string_view>

namespace Gribo::prefabs {
namespace {

using engine::Color;
using engine::Vector3;

// m_sunDirection is the way the light travels, so a negative y shines downwards. It may have any
// length except zero, since ApplySky normalises it.
struct SkyPreset
{
    std::string_view m_name;
    Color m_top;
    Color m_bottom;
    Color m_sun;
    float m_sunIntensity;
    float m_ambient;
    Vector3 m_sunDirection;
};

// The first entry is the fallback of PresetNamed, so day has to stay on top. The names are listed
// again in kSkyPresets in the header, and both lists must change together.
const SkyPreset kPresets[] = {
    {"day", Color(0.52f, 0.72f, 0.96f, 1.0f), Color(0.98f, 0.92f, 0.82f, 1.0f),
     Color(1.0f, 0.95f, 0.86f, 1.0f), 0.95f, 0.55f, Vector3(0.3f, -1.0f, 0.2f)},
    {"meadow", Color(0.46f, 0.78f, 0.92f, 1.0f), Color(0.9f, 0.96f, 0.74f, 1.0f),
     Color(1.0f, 0.97f, 0.84f, 1.0f), 1.0f, 0.6f, Vector3(-0.35f, -1.0f, 0.25f)},
    {"dusk", Color(0.36f, 0.32f, 0.62f, 1.0f), Color(0.98f, 0.66f, 0.5f, 1.0f),
     Color(1.0f, 0.78f, 0.6f, 1.0f), 0.85f, 0.5f, Vector3(0.6f, -0.8f, 0.3f)},
    {"forge", Color(0.3f, 0.22f, 0.26f, 1.0f), Color(0.95f, 0.55f, 0.3f, 1.0f),
     Color(1.0f, 0.8f, 0.62f, 1.0f), 0.9f, 0.45f, Vector3(0.2f, -1.0f, -0.3f)},
    {"night", Color(0.1f, 0.12f, 0.3f, 1.0f), Color(0.36f, 0.38f, 0.62f, 1.0f),
     Color(0.78f, 0.84f, 1.0f, 1.0f), 0.7f, 0.45f, Vector3(-0.2f, -1.0f, 0.4f)},
};

// The match is exact, including case. An empty name means that no sky was chosen and gives the
// first preset silently; any other unknown name gives it with a warning. The reference points into
// the static table, so it stays valid.
const SkyPreset& PresetNamed(const std::string& name, const std::string& file)
{
    for (const SkyPreset& preset : kPresets)
    {
        if (preset.m_name == name)
        {
            return preset;
        }
    }
    if (!name.empty())
    {
        engine::LogWarning("level", file, "unknown sky '%s', the day sky is used", name.c_str());
    }
    return kPresets[0];
}

} // namespace

void ApplySky(engine::Scene& scene, const LevelFile& file, float shadowDistance)
{
    const SkyPreset& preset = PresetNamed(file.m_sky, file.m_path);
    engine::SceneObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetRotation(engine::LookRotation(glm::normalize(preset.m_sunDirection)));
    engine::Light& sun = sunObject.AddComponent<engine::Light>();
    sun.m_color = preset.m_sun;
    sun.m_intensity = preset.m_sunIntensity;
    sun.m_shadows = engine::LightShadows::Soft;
    sun.m_shadowStrength = 0.7f;
    sun.m_shadowDistance = shadowDistance;
    // Without a render service the sun is still made, and only the sky and ambient light are
    // skipped.
    if (auto* render = scene.GetEngine().GetService<engine::RenderService>())
    {
        render->Settings().m_sky = engine::MakeSkyMaterial(preset.m_top, preset.m_bottom);
        render->Settings().m_ambientIntensity = preset.m_ambient;
        // Comes last, so that the refresh works from the new sky and ambient values and not the
        // former ones.
        render->RefreshEnvironmentLighting();
    }
}

engine::PostProcessProfile StandardLook()
{
    engine::PostProcessProfile look;
    look.m_saturation = 8.0f;
    look.m_contrast = 6.0f;
    look.m_vignetteIntensity = 0.18f;
    look.m_vignetteSmoothness = 0.6f;
    look.m_vignetteColor = Color(0.05f, 0.06f, 0.14f, 1.0f);
    return look;
}

// Here the exposure changes too: -0.6 stops multiplies the light by 2 to the power -0.6, about
// 0.66.
engine::PostProcessProfile GameOverLook()
{
    engine::PostProcessProfile look;
    look.m_saturation = -85.0f;
    look.m_contrast = 18.0f;
    look.m_postExposureStops = -0.6f;
    look.m_colorFilter = Color(0.92f, 0.9f, 1.0f, 1.0f);
    look.m_vignetteIntensity = 0.6f;
    look.m_vignetteSmoothness = 0.45f;
    look.m_vignetteColor = Color(0.08f, 0.0f, 0.02f, 1.0f);
    return look;
}

} // namespace Gribo::prefabs
