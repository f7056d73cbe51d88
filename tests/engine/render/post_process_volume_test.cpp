// How volumes combine into the one look the composite gets, worked out headless (no OpenGL call),
// and the weight as an animated property.
#include "engine/render/post_process_volume.h"
#include "tests/engine/anim/anim_fixture.h"
#include "tests/engine/render/render_fixture.h"

#include <optional>
#include <ostream>
#include <vector>

namespace {

using engine::Color;
using engine::PostProcessProfile;
using engine::Vector2;

// Settings for one volume in a case. The trailing defaults let a row give just what it is about:
// {-60.0f, 1.0f} is an enabled volume of priority 0 on an active object.
struct VolumeSetup
{
    float saturation;
    float weight;
    float priority = 0.0f;
    bool enabled = true;
    // Goes to the scene object, whereas enabled goes to the component, so the two ways of leaving
    // a volume out are covered separately.
    bool active = true;
};

struct BlendCase
{
    const char* what;
    std::vector<VolumeSetup> volumes;
    /// Empty: the pass is skipped.
    std::optional<float> saturation;
};

// GoogleTest finds this through the parameter's type and prints the label for a failed case
// instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const BlendCase& c)
{
    return out << c.what;
}

// Neutral saturation is 0 and volumes blend in from the lowest priority up. In the two priority
// rows the full weight volume takes 0 to -100, then the half weight one goes half way back to 0,
// which is -50. Blended the other way round the result would be -100, so these rows do catch a
// wrong order. In the last row the inactive volume has the higher priority, so it would give -100
// if it still took part.
const BlendCase kBlendCases[] = {
    {"no volume: the pass is skipped", {}, std::nullopt},
    {"weight 0 skips the pass", {{-100.0f, 0.0f}}, std::nullopt},
    {"a negative weight counts as 0", {{-100.0f, -1.0f}}, std::nullopt},
    {"full weight gives the whole profile", {{-60.0f, 1.0f}}, -60.0f},
    {"a weight above 1 counts as 1", {{-60.0f, 3.0f}}, -60.0f},
    {"half weight goes half way from neutral", {{-60.0f, 0.5f}}, -30.0f},
    {"the higher priority blends over the lower", {{-100.0f, 1.0f, 0.0f}, {0.0f, 0.5f, 1.0f}}, -50.0f},
    {"priority decides, not the order of enabling", {{0.0f, 0.5f, 1.0f}, {-100.0f, 1.0f, 0.0f}}, -50.0f},
    {"equal priorities: the later one blends over", {{-100.0f, 1.0f}, {-40.0f, 1.0f}}, -40.0f},
    {"a disabled volume takes no part", {{-100.0f, 1.0f, 0.0f, false}}, std::nullopt},
    {"nor one on an inactive object", {{-100.0f, 1.0f, 5.0f, true, false}, {-20.0f, 1.0f}}, -20.0f},
};

class PostProcessBlendTest : public render_test::HeadlessRenderTest,
                             public ::testing::WithParamInterface<BlendCase>
{};

TEST_P(PostProcessBlendTest, VolumesCombineByWeightAndPriority)
{
    const BlendCase& c = GetParam();
    // The volumes are made in table order, and that order is what settles the row with equal
    // priorities.
    for (const VolumeSetup& setup : c.volumes)
    {
        engine::SceneObject& object = scene.CreateObject("Volume");
        auto& volume = object.AddComponent<engine::PostProcessVolume>();
        volume.m_profile.m_saturation = setup.saturation;
        volume.m_weight = setup.weight;
        volume.m_priority = setup.priority;
        volume.SetEnabled(setup.enabled);
        object.SetActive(setup.active);
    }
    // The look is worked out during a frame, so the volumes must be fully set up before this and
    // the result read after it.
    Step();
    const PostProcessProfile* look = render.PostProcess();
    // An expected skip shows as a null look. Returning here also keeps the code below from
    // dereferencing an empty optional or a null profile.
    if (!c.saturation)
    {
        EXPECT_EQ(look, nullptr);
        return;
    }
    ASSERT_NE(look, nullptr);
    EXPECT_NEAR(look->m_saturation, *c.saturation, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PostProcessBlendTest, ::testing::ValuesIn(kBlendCases));

class PostProcessHeadlessTest : public render_test::HeadlessRenderTest
{};

// Toggles the object rather than the volume. The weight is left at its default, and reading back
// the whole contrast of 30 relies on that default counting as full.
TEST_F(PostProcessHeadlessTest, AVolumeLeavesTheLookWhenItsObjectGoes)
{
    engine::SceneObject& object = scene.CreateObject("Volume");
    object.AddComponent<engine::PostProcessVolume>().m_profile.m_contrast = 30.0f;
    Step();
    // Must be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(render.PostProcess(), nullptr);
    EXPECT_FLOAT_EQ(render.PostProcess()->m_contrast, 30.0f);
    object.SetActive(false);
    Step();
    EXPECT_EQ(render.PostProcess(), nullptr);
    // Coming back needs no new setup: the same volume has to register again once its object is
    // active.
    object.SetActive(true);
    Step();
    EXPECT_NE(render.PostProcess(), nullptr);
}

// Each expected value is start + (target - start) * 0.25, with the start taken from a default
// profile. Contrast goes from 0 to 40 * 0.25 = 10.
TEST(PostProcessProfileTest, BlendingMovesEverySettingByTheSameShare)
{
    const PostProcessProfile target{.m_postExposureStops = -2.0f,
                                    .m_contrast = 40.0f,
                                    .m_saturation = -80.0f,
                                    .m_colorFilter = Color(0.6f, 1.0f, 0.2f, 1.0f),
                                    .m_vignetteIntensity = 0.8f,
                                    .m_vignetteSmoothness = 0.9f,
                                    .m_vignetteColor = Color(0.4f, 0.0f, 0.8f, 1.0f),
                                    .m_vignetteCenter = Vector2(0.1f, 0.9f)};
    const PostProcessProfile b = PostProcessProfile{}.BlendedTowards(target, 0.25f);
    EXPECT_FLOAT_EQ(b.m_postExposureStops, -0.5f);
    EXPECT_FLOAT_EQ(b.m_contrast, 10.0f);
    EXPECT_FLOAT_EQ(b.m_saturation, -20.0f);
    // The filter starts at white, not black: 1 + (0.6 - 1) * 0.25 = 0.9.
    EXPECT_FLOAT_EQ(b.m_colorFilter.x, 0.9f);
    EXPECT_FLOAT_EQ(b.m_colorFilter.z, 0.8f);
    EXPECT_FLOAT_EQ(b.m_vignetteIntensity, 0.2f);
    // Starts from a default of 0.5: 0.5 + (0.9 - 0.5) * 0.25 = 0.6. The vignette centre starts at
    // 0.5 on both axes in the same way.
    EXPECT_FLOAT_EQ(b.m_vignetteSmoothness, 0.6f);
    EXPECT_FLOAT_EQ(b.m_vignetteColor.x, 0.1f);
    EXPECT_FLOAT_EQ(b.m_vignetteColor.z, 0.2f);
    EXPECT_FLOAT_EQ(b.m_vignetteCenter.x, 0.4f);
    EXPECT_FLOAT_EQ(b.m_vignetteCenter.y, 0.6f);
}

class PostProcessWeightAnimationTest : public anim_test::AnimatorTest
{};

TEST_F(PostProcessWeightAnimationTest, AClipFadesTheWeightIn)
{
    engine::SceneObject& object = scene.CreateObject("GameOverLook");
    auto& volume = object.AddComponent<engine::PostProcessVolume>();
    volume.m_weight = 0.0f;
    // The track reaches the weight through the two strings, so renaming the component or its
    // property breaks clips without a compile error.
    AddClip("fade", R"({"tracks": [{"component": "PostProcessVolume", "property": "weight",
        "tangents": "linear", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]}]})");
    object.AddComponent<engine::Animator>(
        AddController("look", R"({"layers": [{"states": [{"name": "Fade", "clip": "fade"}]}]})"));
    // Four frames of 0.1 s reach t = 0.4, and the linear ramp from 0 to 1 over one second gives
    // the same number as the weight.
    Step(4, 0.1);
    EXPECT_NEAR(volume.m_weight, 0.4f, 1e-4f);
    // This takes the time to about 1.4 s, past the last key. The weight must hold at 1 and not
    // start over, which would show about 0.4.
    Step(10, 0.1);
    EXPECT_FLOAT_EQ(volume.m_weight, 1.0f);
}

} // namespace
