// The map's small turning things: markers turning about their own up or forward axis, the info sign
// that aims a half turn further at each interval, and the animation event that hides an info.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/rotation.h"
#include "game/map/info_rotate.h"
#include "game/map/map_markers.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using engine::Vector3;

class MapSignsTest : public testing_support::EngineTest
{};

TEST_F(MapSignsTest, MarkersTurnAboutTheirOwnAxisAtTheirSpeed)
{
    engine::SceneObject& up = scene.CreateObject("Up");
    up.AddComponent<MapMarkerRotate>(90.0f);
    engine::SceneObject& forward = scene.CreateObject("Forward");
    forward.AddComponent<RotatingMapMarker>(90.0f);
    Step(61); // a second of turns after the first frame's start
    const Vector3 upRight = up.GetTransform().Right();
    EXPECT_NEAR(upRight.z, -1.0f, 0.05f) << "a quarter turn about up takes +x to -z";
    EXPECT_NEAR(up.GetTransform().Up().y, 1.0f, 1e-4f);
    const Vector3 forwardRight = forward.GetTransform().Right();
    EXPECT_NEAR(forwardRight.y, 1.0f, 0.05f) << "a quarter turn about forward takes +x to +y";
    EXPECT_NEAR(forward.GetTransform().Forward().z, 1.0f, 1e-4f);
}

TEST_F(MapSignsTest, TheInfoSignAimsAHalfTurnFurtherAtEachIntervalAndTurnsTowardsIt)
{
    engine::SceneObject& sign = scene.CreateObject("Sign");
    InfoRotate::Settings settings;
    settings.m_timerLimit = 0.5f;
    settings.m_speedPC = 0.5f;
    InfoRotate& info = sign.AddComponent<InfoRotate>(settings);
    Step(20);
    EXPECT_LT(engine::Angle(info.p_targetRotation(), sign.GetTransform().Rotation()), 0.5f)
        << "before the interval it aims where it stands";
    Step(15);
    const float left = engine::Angle(info.p_targetRotation(), sign.GetTransform().Rotation());
    EXPECT_GT(left, 100.0f) << "past the interval it aims a half turn away";
    Step(5);
    EXPECT_LT(engine::Angle(info.p_targetRotation(), sign.GetTransform().Rotation()), left);
}

TEST_F(MapSignsTest, TheInfoAnimationEventHidesItsObject)
{
    engine::SceneObject& info = scene.CreateObject("Info");
    auto& events = scene.CreateObject("Events").AddComponent<InfoEventAnimationScripts>(
        engine::Ref<engine::SceneObject>(info));
    events.DisableMe();
    EXPECT_FALSE(info.ActiveSelf());
}

} // namespace
} // namespace Gribo
