// The input service fed with platform events, one frame of 1/60 s at a time.
#include "engine/input/input_service.h"

#include "engine/core/engine.h"
#include "engine/platform/platform_service.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::KeyCode;
using engine::PlatformEvent;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using Type = PlatformEvent::Type;

class InputWorld : public ::testing::Test
{
protected:
    // The platform is added first because the input service is constructed from the reference that
    // AddService returns for it.
    InputWorld()
        : platform(engine.AddService(
              std::make_unique<engine::PlatformService>(engine::RunMode::Headless, ::testing::TempDir()), 0)),
          input(engine.AddService(std::make_unique<engine::InputService>(platform), 10))
    {
        // A fixed height gives the vertical flip known numbers: events count y from the top,
        // positions read back from the bottom, so an event at y 900 reads as 60.
        platform.SetScreenSize(540, 960);
    }

    void Key(KeyCode key, bool down)
    {
        PlatformEvent event;
        event.type = down ? Type::KeyDown : Type::KeyUp;
        event.key = key;
        platform.QueueEvent(event);
    }
    // The motion dx, dy is passed separately and is not worked out from x and y, so a test that
    // wants movement must give both. The button number matters for the press and release events.
    void Mouse(Type type, float x, float y, int button = 0, float dx = 0.0f, float dy = 0.0f)
    {
        PlatformEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.dx = dx;
        event.dy = dy;
        event.mouseButton = button;
        platform.QueueEvent(event);
    }
    // The finger id is the same for each call, so a down, a motion and an up belong to one touch.
    void Finger(Type type, float x, float y)
    {
        PlatformEvent event;
        event.type = type;
        event.fingerId = 7;
        event.x = x;
        event.y = y;
        platform.QueueEvent(event);
    }
    // Frames(0) runs nothing, which leaves the queued events waiting to be handled together with
    // those that follow.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            engine.Frame(1.0 / 60.0);
        }
    }

    engine::Engine engine;
    engine::PlatformService& platform;
    engine::InputService& input;
};

// One key event and the time that passes after it. With 0 frames the next step's event falls into
// the same engine frame, which is how a case releases one key and presses another at once.
struct KeyStep
{
    KeyCode key;
    bool down;
    /// Frames run after the key event.
    int frames;
};

// The steps are played in order, and the axis is read once, after the last step's frames.
struct AxisCase
{
    const char* name;
    const char* axis;
    std::vector<KeyStep> steps;
    float expected;
};

// InputWorld is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class AxisRamp : public InputWorld, public ::testing::WithParamInterface<AxisCase>
{};

TEST_P(AxisRamp, FollowsTheKeysAtThreeUnitsPerSecond)
{
    for (const KeyStep& step : GetParam().steps)
    {
        Key(step.key, step.down);
        Frames(step.frames);
    }
    // The ramp is a sum of many small float steps, so it is compared with a tolerance.
    EXPECT_NEAR(input.GetAxis(GetParam().axis), GetParam().expected, 1e-4f);
}

// A frame moves the axis by 3 / 60 = 0.05. Ten frames give 0.5, five frames of the left key give
// -0.25, and 40 frames would give 2 but stop at 1. After a release the same rate leads back: 1 -
// 10 * 0.05 = 0.5. In the snap case the axis goes from 1 to 0 and on to -0.05 within one frame;
// without the snap it would still stand near 0.95.
const AxisCase kRamps[] = {
    // 10 frames of 1/60 s at 3 units/s.
    {"RampsUp", "Horizontal", {{KeyCode::Right, true, 10}}, 0.5f},
    {"StopsAtOne", "Horizontal", {{KeyCode::D, true, 40}}, 1.0f},
    {"LeftIsNegative", "Horizontal", {{KeyCode::A, true, 5}}, -0.25f},
    {"FallsBackWhenReleased", "Horizontal", {{KeyCode::Right, true, 40}, {KeyCode::Right, false, 10}}, 0.5f},
    // The opposite key first jumps to 0, then ramps the other way.
    {"SnapsOnTheOppositeKey",
     "Horizontal",
     {{KeyCode::Right, true, 40}, {KeyCode::Right, false, 0}, {KeyCode::Left, true, 1}},
     -0.05f},
    {"BothKeysCancel", "Horizontal", {{KeyCode::Right, true, 0}, {KeyCode::Left, true, 10}}, 0.0f},
    {"UpIsPositive", "Vertical", {{KeyCode::W, true, 10}}, 0.5f},
    {"DownIsNegative", "Vertical", {{KeyCode::Down, true, 10}}, -0.5f},
};
// The generator turns the case's name into the test's suffix, so gtest needs it to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, AxisRamp, ::testing::ValuesIn(kRamps),
                         [](const ::testing::TestParamInfo<AxisCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(InputWorld, RawAxisJumpsStraightToTheKeysDirection)
{
    Key(KeyCode::Left, true);
    Frames(1);
    // The raw axis ignores the ramp: after the same single frame it is at -1 while the smoothed
    // one has moved by 0.05.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.05f, 1e-5f);
}

// Names the device that drives Fire1, so the same press and release sequence runs once per source.
struct FireSource
{
    const char* name;
    bool key;
};

class FireButton : public InputWorld, public ::testing::WithParamInterface<FireSource>
{
protected:
    // Hides the choice of device from the test body: true in the parameter sends left Control,
    // false sends mouse button 0. Like the helpers it calls, it just queues the event.
    void Press(bool down)
    {
        if (GetParam().key)
        {
            Key(KeyCode::LeftControl, down);
        }
        else
        {
            Mouse(down ? Type::MouseButtonDown : Type::MouseButtonUp, 10, 10, 0);
        }
    }
};

TEST_P(FireButton, IsDownForOneFrameHeldUntilReleasedThenUpForOneFrame)
{
    Press(true);
    Frames(1);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    EXPECT_TRUE(input.GetButton("Fire1"));
    // No event is queued for this frame. The button stays held because no release came, but the
    // down edge has passed.
    Frames(1);
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
    EXPECT_TRUE(input.GetButton("Fire1"));
    Press(false);
    Frames(1);
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
    EXPECT_FALSE(input.GetButton("Fire1"));
    // A further frame without events shows that the up edge lasts one frame too.
    Frames(1);
    EXPECT_FALSE(input.GetButtonUp("Fire1"));
}

INSTANTIATE_TEST_SUITE_P(Sources, FireButton,
                         ::testing::Values(FireSource{"LeftControl", true},
                                           FireSource{"LeftMouseButton", false}),
                         [](const ::testing::TestParamInfo<FireSource>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(InputWorld, MouseAxesAreThisFramesMotionTimesATenth)
{
    // Two motions inside one frame add up: (30 + 10) * 0.1 = 4 across. Vertically the sum is -10,
    // and the sign is turned, which gives 1.
    Mouse(Type::MouseMotion, 100, 100, 0, 30, 0);
    Mouse(Type::MouseMotion, 110, 90, 0, 10, -10);
    Frames(1);
    EXPECT_NEAR(input.GetAxis("Mouse X"), 4.0f, 1e-5f);
    EXPECT_NEAR(input.GetAxis("Mouse Y"), 1.0f, 1e-5f) << "moving up the screen is positive";
    // The position comes from the last event and is not summed: x 110 and y 960 - 90 = 870.
    EXPECT_EQ(input.MousePosition(), Vector2(110, 960 - 90));
    // Without new motion the axis drops to 0 at once; mouse axes have no ramp to fall back along.
    Frames(1);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputWorld, HeldInputsOverrideTheDevices)
{
    EXPECT_TRUE(input.Hold("Horizontal", 1.0f));
    EXPECT_TRUE(input.Hold("Fire1", 1.0f));
    // Jump is not a name the service knows, so the hold is refused and the caller is told by the
    // return value.
    EXPECT_FALSE(input.Hold("Jump", 1.0f));
    // The left arrow would pull the axis to -0.05 in this frame, so a reading of exactly 1 can
    // come from the hold alone.
    Key(KeyCode::Left, true);
    Frames(1);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    Frames(1);
    EXPECT_TRUE(input.GetButton("Fire1"));
    // A hold passes through the same edges as a real button: down in its first frame, merely held
    // after that.
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
}

TEST_F(InputWorld, UnknownNamesReadZeroAndAreReportedOnce)
{
    // The capture has to exist before the first read, since that is the read that logs the error.
    testing_support::LogCapture log;
    EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
    EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Error), 1);
    EXPECT_LOG(log, "input", "Jump");
}

TEST_F(InputWorld, TouchesGoThroughTheirPhases)
{
    Finger(Type::FingerDown, 100, 900);
    Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).m_phase, TouchPhase::Began);
    // y 900 in a window 960 high is 60 from the bottom.
    EXPECT_EQ(input.GetTouch(0).m_position, Vector2(100, 60));
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).m_phase, TouchPhase::Stationary);
    Finger(Type::FingerMotion, 120, 880);
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).m_phase, TouchPhase::Moved);
    // The event's y fell from 900 to 880, which is upward on the screen, so the delta is +20 on
    // both axes.
    EXPECT_EQ(input.GetTouch(0).m_deltaPosition, Vector2(20, 20));
    Finger(Type::FingerUp, 120, 880);
    // The touch stays in the list for the frame in which it ends, so that Ended can be read; the
    // next frame removes it.
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).m_phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputWorld, TheMouseCanStandInForAFinger)
{
    Mouse(Type::MouseButtonDown, 50, 50, 0);
    Frames(1);
    EXPECT_EQ(input.TouchCount(), 0);
    // The click is let go before the switch is turned on, so the press that follows is a fresh one
    // and can start a touch at Began.
    Mouse(Type::MouseButtonUp, 50, 50, 0);
    Frames(1);

    input.SetTouchesFromMouse(true);
    Mouse(Type::MouseButtonDown, 50, 50, 0);
    Frames(1);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).m_phase, TouchPhase::Began);
    Mouse(Type::MouseMotion, 60, 40, 0, 10, -10);
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).m_phase, TouchPhase::Moved);
    // The pointer moved from y 50 to 40, upward, hence +10 in the touch's bottom-up coordinates.
    EXPECT_EQ(input.GetTouch(0).m_deltaPosition, Vector2(10, 10));
}

TEST_F(InputWorld, SensorsAreAbsentUntilSimulated)
{
    // The simulated values are given first, while the sensors are absent. They are kept, and
    // appear below once the sensors are present, without being set again.
    input.SetSimulatedAcceleration(Vector3(0.5f, 0, -0.87f));
    input.SetSimulatedUserAcceleration(Vector3(0, 0, 2));
    Frames(1);
    EXPECT_FALSE(input.HasAccelerometer());
    EXPECT_EQ(input.Acceleration(), Vector3(0.0f));

    input.SetSensorsPresent(true, true);
    Frames(1);
    EXPECT_EQ(input.Acceleration(), Vector3(0.5f, 0, -0.87f));
    EXPECT_EQ(input.GyroUserAcceleration(), Vector3(0.0f)) << "the gyroscope is off until enabled";
    input.SetGyroEnabled(true);
    // No frame runs after the gyroscope is enabled: the switch takes effect on the next read.
    EXPECT_EQ(input.GyroUserAcceleration(), Vector3(0, 0, 2));
}

TEST_F(InputWorld, TheMouseTiltsTheSimulatedPhone)
{
    input.SetSensorsPresent(true, true);
    input.SetGyroEnabled(true);
    input.SetTiltSource(engine::TiltSource::Mouse);
    // Right edge of the window, halfway down: the right edge of the phone down by 45 degrees.
    Mouse(Type::MouseMotion, 540, 480, 0, 0, 0);
    // Button 1 is pressed in the same frame as the pointer's move. The check at the end asks that
    // the user acceleration then has length 1 and leaves its direction open.
    Mouse(Type::MouseButtonDown, 540, 480, 1);
    Frames(1);
    const Vector3 reading = input.Acceleration();
    // 45 degrees of tilt splits gravity evenly: sin 45 = 0.7071 goes to x and -cos 45 = -0.7071
    // stays on z. The pointer is halfway down, so y gets nothing.
    EXPECT_NEAR(reading.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(reading.y, 0.0f, 1e-4f);
    EXPECT_NEAR(reading.z, -0.7071f, 1e-4f);
    EXPECT_NEAR(glm::length(input.GyroUserAcceleration()), 1.0f, 1e-6f);
}

} // namespace

namespace {

// Scripted runs change the holds frame by frame: a button still held must not read "down" again.
TEST_F(InputWorld, ReplacingTheHoldsKeepsAHeldButtonHeld)
{
    ASSERT_TRUE(input.SetHolds({{"Fire1", 1.0f}}));
    Frames(1);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    // The whole set is replaced and Fire1 now stands in second place. Its held state has to carry
    // over by name; dropping it and adding it again would give a second down edge.
    ASSERT_TRUE(input.SetHolds({{"Horizontal", 0.5f}, {"Fire1", 1.0f}}));
    Frames(1);
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
    // An empty set is valid and lets go of everything that was held.
    ASSERT_TRUE(input.SetHolds({}));
    Frames(1);
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    // One unknown name makes the call fail, and the empty set from before stays in force.
    EXPECT_FALSE(input.SetHolds({{"Jump", 1.0f}}));
    EXPECT_TRUE(input.Holds().empty()) << "a refused set changes nothing";
}

// A replay's readings stand in for the gamepad and the sensors for exactly one frame.
TEST_F(InputWorld, APlayedReadingReplacesTheDevicesForOneFrame)
{
    input.SetSensorsPresent(true, true);
    input.SetGyroEnabled(true);
    engine::DeviceReading reading;
    reading.pad.m_leftStick = Vector2(0.0f, 0.8f);
    // With the default bindings, button A of the pad drives Fire1.
    reading.pad.m_buttonA = true;
    reading.acceleration = Vector3(0.3f, 0.1f, -0.9f);
    reading.userAcceleration = Vector3(0.0f, 0.0f, -1.0f);
    input.PlayReading(reading);
    Frames(1);
    EXPECT_GT(input.GetAxis("Vertical"), 0.5f);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    EXPECT_EQ(input.Acceleration(), reading.acceleration);
    EXPECT_EQ(input.GyroUserAcceleration(), reading.userAcceleration);
    EXPECT_EQ(input.LastReading().acceleration, reading.acceleration);
    // No reading is played for this frame, so the pad's button A is gone, which the service sees
    // as a release and reports as an up edge.
    Frames(1);
    EXPECT_EQ(input.Acceleration(), Vector3(0.0f, 0.0f, -1.0f)) << "back to the simulated phone";
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
}

} // namespace
