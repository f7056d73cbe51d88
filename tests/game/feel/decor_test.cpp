// Decor that moves by itself: the scrolling wall wraps its texture once the offset applied reaches
// -1, a UI rectangle keeps turning while the game is paused, and a level without bumpers leaves the
// bumpers' control disabled.
#include "game/feel/bumper_control.h"
#include "game/feel/rotating_rect_transform.h"
#include "game/feel/wall_material.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/feel/feel_world.h"

#include <gtest/gtest.h>

namespace feel_test {
namespace {

// Each quad gets a material made under its own name, so an offset read on both quads has to have
// been written to both.
engine::MeshRenderer& Quad(FeelWorld& w, const char* name)
{
    auto& renderer = w.scene.CreateObject(name).AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::MakeQuad());
    renderer.SetSharedMaterial(engine::MakeUnlitMaterial(name, engine::Color(1.0f)));
    return renderer;
}

TEST(WallMaterialTest, ScrollsBothQuadsAndWrapsOnceTheOffsetAppliedReachesMinusOne)
{
    FeelWorld w;
    engine::MeshRenderer& first = Quad(w, "Quad1");
    engine::MeshRenderer& second = Quad(w, "Quad2");
    // 0.2 a step of 0.02 s.
    w.scene.CreateObject("Wall").AddComponent<Gribo::WallMaterial>(
        Gribo::WallMaterial::Settings{first, second, 10.0f});
    w.Steps(3);
    EXPECT_NEAR(first.GetMaterial()->MainTextureOffset().y, -0.6f, 1e-4f);
    EXPECT_NEAR(second.GetMaterial()->MainTextureOffset().y, -0.6f, 1e-4f);
    // From -0.6 the sums run -0.8, then -1.0. Rounding may leave that second one a hair above -1,
    // in which case one more step gives about -1.2, which is why the next check allows down to
    // -1.21.
    ASSERT_TRUE(w.StepUntil([&] { return first.GetMaterial()->MainTextureOffset().y <= -1.0f; }, 10));
    EXPECT_GT(first.GetMaterial()->MainTextureOffset().y, -1.21f) << "applied once past -1, not more";
    // The wrap shows one step late: the value that reached -1 is still applied, and the step after
    // it applies exactly 0, so the comparison needs no tolerance.
    w.Steps(1);
    EXPECT_EQ(first.GetMaterial()->MainTextureOffset().y, 0.0f)
        << "wrapped: the offset applied last was -1 or lower";
    // Scrolling goes on from 0 by one ordinary step, with nothing carried over from the overshoot.
    w.Steps(1);
    EXPECT_NEAR(first.GetMaterial()->MainTextureOffset().y, -0.2f, 1e-4f);
}

TEST(RotatingRectTransformTest, KeepsTurningInRealTimeWhileTheGameIsPaused)
{
    FeelWorld w;
    engine::SceneObject& icon = w.scene.CreateObject("Icon");
    auto& rect = icon.AddComponent<engine::RectTransform>();
    Gribo::RotatingRectTransform::Settings settings;
    settings.m_rectTr = rect;
    settings.m_speed = 100.0f;
    settings.m_direction = Gribo::RotatingRectTransform::Direction::Clockwise;
    icon.AddComponent<Gribo::RotatingRectTransform>(settings);
    // With a time scale of 0 game time stands still, so a turn measured from here on can only come
    // from unscaled time.
    w.engine.GetTime().SetTimeScale(0.0f);
    w.Steps(2);
    const engine::Quaternion before = icon.GetTransform().LocalRotation();
    w.Steps(25);
    // Undoing the earlier rotation leaves just the turn made in the 25 steps, whatever the heading
    // was when the measurement began.
    const engine::Quaternion turn = glm::inverse(before) * icon.GetTransform().LocalRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 50.0f, 1.0f) << "100 degrees a second for 0.5 s of real time";
    // The angle alone has no direction, so the axis is checked too: a turn the other way would
    // give the same 50 degrees with z near +1.
    EXPECT_LT(glm::axis(turn).z, -0.99f) << "clockwise about its forward axis";
}

TEST(BumperControlTest, ALevelWithoutBumpersLeavesItDisabled)
{
    FeelWorld w;
    auto& control =
        w.ball.AddComponent<Gribo::BumperControl>(Gribo::BumperControl::Settings{"Bumper", w.body, {}});
    // No step runs between adding the component and this check, so it has to be disabled already
    // by the time it is added.
    EXPECT_FALSE(control.IsEnabled());
}

} // namespace
} // namespace feel_test
