/*
 * Checks when a change of the sky reaches the lighting and the reflections. Each test first writes
 * two colours into the scene's sky material, then looks at what was derived from it: the ambient
 * colours in the render settings, or the texture of a probe. Both are stored results, so they stay
 * as they were until RefreshEnvironmentLighting or RenderProbe is called.
 */
#include "engine/render/reflection_probe.h"
#include "engine/render/shader_property.h"
#include "render_fixture.h"

namespace {

using engine::Color;

class EnvironmentTest : public render_test::HeadlessRenderTest
{
protected:
    // Edits the sky material in place, so the settings must already hold one; nothing is
    // recomputed here.
    void SetSky(const Color& top, const Color& bottom)
    {
        engine::Material& sky = *render.Settings().m_sky;
        sky.SetColor(engine::ShaderPropertyToId("_Top"), top);
        sky.SetColor(engine::ShaderPropertyToId("_Bottom"), bottom);
    }
};

TEST_F(EnvironmentTest, AmbientLightFollowsTheSkyOnlyWhenRefreshed)
{
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    SetSky(red, Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_NE(render.Settings().m_ambientSky, red)
        << "changing the material alone does not relight the scene";
    render.RefreshEnvironmentLighting();
    EXPECT_EQ(render.Settings().m_ambientSky, red);
    // An even mix of pure red and pure blue has about 0.5 of each, so 0.3 leaves room for another
    // weighting but fails if one colour is missing.
    EXPECT_GT(render.Settings().m_ambientEquator.x, 0.3f);
    EXPECT_GT(render.Settings().m_ambientEquator.z, 0.3f) << "the horizon blends both colours";
}

TEST_F(EnvironmentTest, AProbeBakesTheSkyUntilItIsGivenATextureAndRenderedAgain)
{
    SetSky(Color(1.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 1.0f));
    auto& probe = scene.CreateObject("Probe").AddComponent<engine::ReflectionProbe>();
    ASSERT_NE(probe.ProbeTexture(), nullptr) << "baked when enabled";
    // Read only before the probe renders again, since from then on ProbeTexture gives the custom
    // texture.
    const engine::Texture& baked = *probe.ProbeTexture();
    // Row 0 is the bottom of the texture, so the last row holds the view straight up.
    EXPECT_GT(baked.GetPixel(0, baked.Height() - 1).x, 0.9f) << "looking up sees the top colour";
    EXPECT_GT(baked.GetPixel(0, 0).z, 0.9f) << "looking down sees the bottom colour";

    auto custom = std::make_shared<engine::Texture>(8, 4, Color(0.0f, 1.0f, 0.0f, 1.0f));
    probe.SetCustomTexture(custom);
    EXPECT_NE(probe.ProbeTexture(), custom) << "a new texture shows only after the probe renders again";
    probe.RenderProbe();
    EXPECT_EQ(probe.ProbeTexture(), custom);
}

} // namespace
