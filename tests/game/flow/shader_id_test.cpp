/*
 * Checks that asking the registry twice for the asset of one name yields a single object whose
 * property ids are already filled in. Ids are compared with a fresh conversion of the same name,
 * so the test fixes no numeric value. The two skybox names must give different ids, and a
 * converted id must not be zero.
 */
#include "game/flow/shader_id.h"

#include "engine/core/asset_registry.h"
#include "engine/render/shader_property.h"

#include <gtest/gtest.h>

namespace {

TEST(ShaderIdTest, OneAssetConvertsEachNameOnceForEveryoneWhoReferencesIt)
{
    engine::AssetRegistry assets;
    Gribo::ShaderID& first = assets.GetOrAdd<Gribo::ShaderID>("ShaderID");
    Gribo::ShaderID& second = assets.GetOrAdd<Gribo::ShaderID>("ShaderID");
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(first.p_isInitialized());
    EXPECT_EQ(first.m_LinearGradientColor,
              engine::ShaderPropertyToId(Gribo::ShaderID::kLinearGradientColorName));
    EXPECT_EQ(first.m_SkyboxGradientTop, engine::ShaderPropertyToId("_Top"));
    EXPECT_EQ(first.m_SkyboxGradientBottom, engine::ShaderPropertyToId("_Bottom"));
    EXPECT_EQ(first.m_LinearGradient2Tint, engine::ShaderPropertyToId("TintRef"));
    EXPECT_NE(first.m_SkyboxGradientTop, first.m_SkyboxGradientBottom);
    EXPECT_NE(first.m_LinearGradient2Tint, 0);
}

} // namespace
