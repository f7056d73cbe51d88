// The automatic quality: what each renderer and number of cores gets, and the level names.
#include "engine/render/render_quality.h"

#include <gtest/gtest.h>

namespace {

using engine::QualityLevel;

// One machine: the renderer's name string and its core count are the two inputs of the choice.
struct AutoCase
{
    const char* renderer;
    int cores;
    QualityLevel expected;
};

// Why: a graphics card draws everything; the software renderer's cost is shared by the cores.
const AutoCase kAutoCases[] = {
    {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2, QualityLevel::High},
    {"llvmpipe (LLVM 15.0.6, 256 bits)", 15, QualityLevel::High},
    {"llvmpipe (LLVM 15.0.6, 256 bits)", 8, QualityLevel::Medium},
    {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, QualityLevel::Low},
    {"softpipe", 1, QualityLevel::Low},
    {"Microsoft Basic Render Driver Software", 4, QualityLevel::Low},
};

class AutoQualityTest : public ::testing::TestWithParam<AutoCase>
{};

// The core count matters for software renderers: with 2 cores the graphics card still gets High
// while llvmpipe gets Low. The llvmpipe rows fix the result at 15, 8 and 2 cores but not the exact
// counts where the level changes.
TEST_P(AutoQualityTest, FollowsTheRendererAndTheCores)
{
    EXPECT_EQ(engine::AutoQuality(GetParam().renderer, GetParam().cores), GetParam().expected)
        << GetParam().renderer << " on " << GetParam().cores << " cores";
}

INSTANTIATE_TEST_SUITE_P(Machines, AutoQualityTest, ::testing::ValuesIn(kAutoCases));

TEST(RenderQualityTest, LevelsCostLessDownwardsAndNamesReadBack)
{
    const engine::RenderQuality low = engine::QualityFor(QualityLevel::Low);
    const engine::RenderQuality medium = engine::QualityFor(QualityLevel::Medium);
    const engine::RenderQuality high = engine::QualityFor(QualityLevel::High);
    EXPECT_LT(low.m_renderScale, medium.m_renderScale);
    // Low must be strictly below medium, but medium may share the full scale of 1 with high.
    EXPECT_LE(medium.m_renderScale, high.m_renderScale);
    EXPECT_EQ(high.m_renderScale, 1.0f);
    EXPECT_LE(low.m_msaaSamples, medium.m_msaaSamples);
    EXPECT_LE(medium.m_msaaSamples, high.m_msaaSamples);
    EXPECT_EQ(high.m_shadows, engine::LightShadows::Soft);
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
    {
        // Name and parser must agree for each level, so a new level needs adding to both and to
        // this list.
        EXPECT_EQ(engine::ParseQuality(engine::QualityName(level)), level);
    }
    // An unknown name gives an empty result rather than some default level, which leaves the
    // fallback to the caller.
    EXPECT_FALSE(engine::ParseQuality("ultra"));
    EXPECT_FALSE(engine::ParseQuality("auto")) << "auto is the program's choice, not a level";
    // The real count depends on the machine running the test, so just the lower limit can be
    // checked.
    EXPECT_GE(engine::UsableCores(), 1);
}

} // namespace
