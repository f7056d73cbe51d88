// Presses on 3D objects: a press that no UI target takes reaches the collider's object through the
// main camera's ray; its release is a tap only when the pointer stayed put over the same object.
#include "ui_fixture.h"

#include "engine/core/behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/render/camera.h"
#include "engine/ui/world_pointer.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Type = engine::PlatformEvent::Type;

// Presses the pointer over a box in front of the main camera and counts what the box's handler
// hears. The fixture adds physics, the tagged camera and the box to the headless engine, then runs
// two frames before a test begins. Tests queue platform events, step the engine so that they are
// delivered, and only then read the counters that the probe on the box has kept.
class TapProbe final : public engine::Behaviour, public engine::WorldPointerHandler
{
public:
    void OnWorldPointerDown(const engine::WorldPointerEvent&) override { ++m_downs; }
    void OnWorldPointerUp(const engine::WorldPointerEvent&) override { ++m_ups; }
    void OnWorldPointerTap(const engine::WorldPointerEvent& event) override
    {
        ++m_taps;
        // Written only by a tap, so it stays at zero until one arrives.
        m_lastPoint = event.m_point;
    }
    int m_downs = 0;
    int m_ups = 0;
    int m_taps = 0;
    Vector3 m_lastPoint{0.0f};
};

class WorldPointerTest : public ui_test::HeadlessUiTest
{
protected:
    WorldPointerTest()
    {
        engine.AddService(std::make_unique<engine::PhysicsService>(), 30);
        engine::SceneObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag(engine::Camera::kMainCameraTag);
        // From z = -10 the ray through the middle of the screen runs along +z and first meets the
        // box, scaled to span -1 to 1, at z = -1.
        camera.GetTransform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        camera.AddComponent<engine::Camera>();
        engine::SceneObject& box = scene.CreateObject("Box");
        box.GetTransform().SetLocalScale(Vector3(2.0f));
        box.AddComponent<engine::BoxCollider>();
        probe = &box.AddComponent<TapProbe>();
        Step(2);
    }

    Vector2 Centre() const
    {
        return Vector2(static_cast<float>(platform.ScreenWidth()),
                       static_cast<float>(platform.ScreenHeight())) *
               0.5f;
    }

    TapProbe* probe = nullptr;
};

// The expected downs serve for the ups as well: whoever heard the press also hears its release,
// wherever that happens.
struct TapCase
{
    Vector2 downOffset;
    Vector2 upOffset;
    int downs;
    int taps;
    const char* reason;
};

// The slip is about 7.8 pixels long (the root of 36 + 25) and still taps; the 60 pixel drag does
// not. An offset of 250 from the centre gives x = 520, still on the 540 wide screen but beside the
// box.
const TapCase kTaps[] = {
    {{0, 0}, {0, 0}, 1, 1, "a press and release on the object taps it"},
    {{0, 0}, {6, -5}, 1, 1, "a small slip of the finger is still a tap"},
    {{0, 0}, {0, 60}, 1, 0, "a drag that ends over the object is no tap"},
    {{0, 0}, {250, 0}, 1, 0, "released away from the object: no tap"},
    {{250, 0}, {0, 0}, 0, 0, "pressed beside it: it hears nothing"},
};

class WorldTapTest : public WorldPointerTest, public ::testing::WithParamInterface<TapCase>
{};

TEST_P(WorldTapTest, OnlyAStillPressAndReleaseOnTheObjectTaps)
{
    const TapCase& c = GetParam();
    Mouse(Type::MouseMotion, Centre() + c.downOffset);
    Mouse(Type::MouseButtonDown, Centre() + c.downOffset);
    // The press gets a frame of its own, so the move arrives when the press has already been
    // delivered.
    Step();
    Mouse(Type::MouseMotion, Centre() + c.upOffset);
    Mouse(Type::MouseButtonUp, Centre() + c.upOffset);
    Step();
    EXPECT_EQ(probe->m_downs, c.downs) << c.reason;
    EXPECT_EQ(probe->m_ups, c.downs) << c.reason;
    EXPECT_EQ(probe->m_taps, c.taps) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Gestures, WorldTapTest, ::testing::ValuesIn(kTaps));

TEST_F(WorldPointerTest, TheTapCarriesWhereTheRayMetTheObject)
{
    Click(Centre());
    // Without a tap the point would still be its initial zero, so the test stops here.
    ASSERT_EQ(probe->m_taps, 1);
    EXPECT_NEAR(probe->m_lastPoint.z, -1.0f, 1e-3f) << "the box's near face";
}

TEST_F(WorldPointerTest, AUiTargetOnTopTakesThePressFirst)
{
    int clicks = 0;
    // The square runs from (220, 430) to (320, 530), so the click at (270, 480) hits its middle,
    // with the box behind it.
    engine::SceneObject& buttonObject = Element("Button", Centre() - Vector2(50.0f), Vector2(100.0f));
    buttonObject.AddComponent<engine::Image>();
    auto& button = buttonObject.AddComponent<engine::Button>();
    auto clicked = button.m_onClick.Subscribe([&](engine::Button&) { ++clicks; });
    Click(Centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->m_downs, 0) << "the object under the button never hears the press";
    EXPECT_EQ(probe->m_taps, 0);
}

TEST_F(WorldPointerTest, AFingerTapsLikeTheMouseAndADisabledHandlerHearsNothing)
{
    engine::PlatformEvent down;
    down.type = Type::FingerDown;
    down.fingerId = 7;
    down.x = Centre().x;
    // Not flipped as in Mouse(): at the centre 960 - 480 is 480 again.
    down.y = Centre().y;
    // The copy keeps the finger's id and position, so the release belongs to the same finger and
    // has not moved.
    engine::PlatformEvent up = down;
    up.type = Type::FingerUp;
    platform.QueueEvent(down);
    platform.QueueEvent(up);
    Step();
    EXPECT_EQ(probe->m_taps, 1);

    // The count must stay at the 1 left by the finger's tap.
    probe->SetEnabled(false);
    Click(Centre());
    EXPECT_EQ(probe->m_taps, 1);
}

} // namespace
