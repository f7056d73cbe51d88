/*
 * Checks how a camera turns world points into pixels and back, and which camera counts as the main
 * one. A table of known points goes through the screen and viewport projections; the other tests
 * use round trips, a camera looking down and a resized window. Both fixtures add a camera to the
 * scene of the shared headless fixture. Screen z is the depth along the view direction, not the
 * straight distance to the point.
 */
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "render_fixture.h"

#include <cmath>

namespace {

using engine::Vector3;

// The tangent of half the 60 degree view: at depth 10 the camera sees 5.77 units up and as many
// down.
constexpr float kTan30 = 0.57735027f;

struct ProjectionCase
{
    Vector3 world;
    Vector3 screen;
    const char* reason;
};

// Camera at the origin looking along +z, vertical field of view 60 degrees, 540 x 960 pixels.
const ProjectionCase kProjections[] = {
    {{0.0f, 0.0f, 10.0f}, {270.0f, 480.0f, 10.0f}, "a point straight ahead lands in the middle"},
    {{0.0f, 10.0f * kTan30, 10.0f},
     {270.0f, 960.0f, 10.0f},
     "the top edge of the vertical view is the top row"},
    {{0.0f, -5.0f * kTan30, 5.0f},
     {270.0f, 0.0f, 5.0f},
     "the bottom edge is row 0: the origin is at the lower left"},
    {{10.0f * kTan30 * 0.5625f, 0.0f, 10.0f},
     {540.0f, 480.0f, 10.0f},
     "horizontal reach follows tan(h/2) = tan(v/2) * aspect"},
    {{-2.0f * kTan30 * 0.5625f, 0.0f, 4.0f},
     {135.0f, 480.0f, 4.0f},
     "left is negative x, halfway to the edge"},
    {{0.0f, 10.0f * kTan30, -10.0f},
     {270.0f, 0.0f, -10.0f},
     "behind the camera x and y come out mirrored, z negative"},
};

class CameraProjectionTest : public render_test::HeadlessRenderTest,
                             public ::testing::WithParamInterface<ProjectionCase>
{
protected:
    engine::Camera& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
};

// For example, at depth 4 the view reaches 4 * 0.577 * 0.5625 = 1.30 to the side. The point at x =
// -0.65 is half of that to the left, so it lands at 270 - 135 = 135 pixels, or 135 / 540 = 0.25 in
// the viewport.
TEST_P(CameraProjectionTest, WorldToScreenMatchesTheFormula)
{
    const ProjectionCase& c = GetParam();
    camera.SetFieldOfView(60.0f);
    const Vector3 screen = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 0.01f) << c.reason;
    EXPECT_NEAR(screen.y, c.screen.y, 0.01f) << c.reason;
    EXPECT_NEAR(screen.z, c.screen.z, 1e-4f) << c.reason;
    const Vector3 viewport = camera.WorldToViewportPoint(c.world);
    EXPECT_NEAR(viewport.x, c.screen.x / 540.0f, 1e-4f) << c.reason;
    EXPECT_NEAR(viewport.y, c.screen.y / 960.0f, 1e-4f) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(KnownPoints, CameraProjectionTest, ::testing::ValuesIn(kProjections));

class CameraTest : public render_test::HeadlessRenderTest
{
protected:
    // Declared before camera, whose initialiser adds the component to this object.
    engine::SceneObject& object = scene.CreateObject("Camera");
    engine::Camera& camera = object.AddComponent<engine::Camera>();
};

TEST_F(CameraTest, ScreenPointsGoBackToTheSameWorldPointFromATurnedCamera)
{
    object.GetTransform().SetPosition(Vector3(2.0f, 15.0f, -3.0f));
    object.GetTransform().SetRotation(
        engine::LookRotation(Vector3(0.2f, -1.0f, 0.1f), Vector3(0.0f, 0.0f, 1.0f)));
    camera.SetFieldOfView(50.0f);
    for (const Vector3& world : {Vector3(0.0f), Vector3(4.0f, 0.0f, -7.0f), Vector3(-3.0f, 1.0f, 5.0f)})
    {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        // The depth in screen.z has to go back in as well, since a pixel alone fixes only a ray
        // and not a point on it.
        const Vector3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f);
        const engine::CameraRay ray = camera.ScreenPointToRay(screen);
        const Vector3 toPoint = glm::normalize(world - ray.m_origin);
        // For unit vectors this allows an angle of about a quarter of a degree.
        EXPECT_GT(glm::dot(toPoint, ray.m_direction), 0.99999f)
            << "the ray through a point's pixel passes the point";
    }
}

TEST_F(CameraTest, APortraitCameraLookingDownSeesPlusZAtTheTopAndPlusXOnTheRight)
{
    object.GetTransform().SetPosition(Vector3(0.0f, 10.0f, 0.0f));
    // The second vector is the up direction; world up would be parallel to the view here and could
    // not fix the roll. The checks compare with the window's centre, (270, 480).
    object.GetTransform().SetRotation(
        engine::LookRotation(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)));
    EXPECT_GT(camera.WorldToScreenPoint(Vector3(0.0f, 0.0f, 1.0f)).y, 480.0f);
    EXPECT_GT(camera.WorldToScreenPoint(Vector3(1.0f, 0.0f, 0.0f)).x, 270.0f);
}

TEST_F(CameraTest, AWiderWindowWidensTheViewInsteadOfStretchingIt)
{
    const Vector3 point(1.0f, 1.0f, 10.0f);
    const Vector3 portrait = camera.WorldToScreenPoint(point) - Vector3(270.0f, 480.0f, 0.0f);
    // Only the width doubles. The vertical view still fills 960 rows, so the pixels per world unit
    // stay the same and only the centre moves, from 270 to 540; that is why each centre is
    // subtracted.
    platform.SetScreenSize(1080, 960);
    const Vector3 wide = camera.WorldToScreenPoint(point) - Vector3(540.0f, 480.0f, 0.0f);
    EXPECT_NEAR(wide.x, portrait.x, 0.01f) << "a world unit covers as many pixels across as before";
    EXPECT_NEAR(wide.y, portrait.y, 0.01f);
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneWithTheTag)
{
    // The camera exists and is enabled but has no tag yet, so none is found. Disabling it later
    // hides it again although the tag remains.
    EXPECT_EQ(engine::Camera::Main(engine), nullptr);
    object.SetTag(engine::Camera::kMainCameraTag);
    EXPECT_EQ(engine::Camera::Main(engine), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(engine), nullptr);
}

} // namespace
