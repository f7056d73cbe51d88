// The player's tuning of the inputs on the named axes and the sensors: each knob's effect on an
// axis, the defaults leaving every reading as it was, calibration, and a locked service (scripted,
// recorded, replayed runs) ignoring the tuning.
#include "engine/input/input_service.h"

#include "engine/core/engine.h"
#include "engine/platform/platform_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::InputSource;
using engine::InputTuning;
using engine::KeyCode;
using engine::PlatformEvent;
using engine::Vector2;
using engine::Vector3;

/// One engine with its platform and input, fed one frame of 1/60 s at a time.
struct TunedWorld
{
    // A plain struct and not a gtest fixture, so that one test can build several independent
    // engines and compare them.
    TunedWorld()
        : platform(engine.AddService(
              std::make_unique<engine::PlatformService>(engine::RunMode::Headless, ::testing::TempDir()), 0)),
          input(engine.AddService(std::make_unique<engine::InputService>(platform), 10))
    {}

    // Queues the event for the next frame. A key pressed here stays down until the opposite event
    // is sent.
    void Key(KeyCode key, bool down)
    {
        PlatformEvent event;
        event.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
        event.key = key;
        platform.QueueEvent(event);
    }
    /// Frames with the stick held at stick (a played reading stands in for a gamepad).
    void StickFrames(Vector2 stick, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // A played reading lasts for one frame, so it has to be given again before each one;
            // otherwise the stick would spring back after the first.
            engine::DeviceReading reading;
            reading.pad.m_leftStick = stick;
            input.PlayReading(reading);
            engine.Frame(1.0 / 60.0);
        }
    }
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

// The input a case drives, kept apart from the tuning so that the same movement can be made in an
// untuned, a tuned and a locked world.
enum class Drive
{
    RightKey,
    UpKey,
    Stick,
    MouseRight,
};

// The tune function changes the defaults in place, so a case names just the knob it is about. The
// two expected values belong to the same movement, without and with that change.
struct TuningCase
{
    const char* name;
    Drive drive;
    int frames;
    std::function<void(InputTuning&)> tune;
    const char* axis;
    float untuned;
    float tuned;
};

// Makes the case's movement and reads the axis straight after its last frame. Keys are left down,
// so each world can be used for one call.
float Drove(TunedWorld& world, const TuningCase& c)
{
    switch (c.drive)
    {
    case Drive::RightKey:
    case Drive::UpKey:
        world.Key(c.drive == Drive::RightKey ? KeyCode::Right : KeyCode::Up, true);
        world.Frames(c.frames);
        break;
    case Drive::Stick:
        // Half way to the right. The default dead zone of 0.19 is cut off and the rest stretched
        // back to the full range: (0.5 - 0.19) / 0.81 = 0.3827.
        world.StickFrames(Vector2(0.5f, 0.0f), c.frames);
        break;
    case Drive::MouseRight:
    {
        PlatformEvent motion;
        motion.type = PlatformEvent::Type::MouseMotion;
        // Ten units at the mouse's factor of a tenth make an untuned reading of 1. One frame is
        // all the case may run, since the motion is gone in the next.
        motion.dx = 10.0f;
        world.platform.QueueEvent(motion);
        world.Frames(c.frames);
        break;
    }
    }
    return world.input.GetAxis(c.axis);
}

class TuningEffect : public ::testing::TestWithParam<TuningCase>
{};

// Three fresh worlds get the same movement. The first pins the untuned value, so a case cannot
// pass because the defaults have drifted, and the third shows the lock at work.
TEST_P(TuningEffect, ChangesTheAxisFromItsUntunedValue)
{
    TunedWorld plain;
    EXPECT_NEAR(Drove(plain, GetParam()), GetParam().untuned, 1e-4f) << "the defaults";

    TunedWorld tuned;
    InputTuning tuning = InputTuning::Defaults();
    GetParam().tune(tuning);
    tuned.input.SetTuning(tuning);
    // Some tuned values traced: a key at 0.5 with sensitivity 3 would be 1.5 and stops at 1.
    // Smoothing of 0.5 lets through half of the first frame's change, 0.05 to 0.025. A stick
    // offset of 0.2 comes off before the dead zone: 0.5 - 0.2 = 0.3, then (0.3 - 0.19) / 0.81 =
    // 0.1358.
    EXPECT_NEAR(Drove(tuned, GetParam()), GetParam().tuned, 1e-4f);

    TunedWorld locked;
    locked.input.SetTuning(tuning);
    // The lock comes after the tuning is set, so it must override a tuning that is already in
    // place.
    locked.input.SetPreferencesLocked(true);
    EXPECT_NEAR(Drove(locked, GetParam()), GetParam().untuned, 1e-4f)
        << "a locked service keeps the defaults";
}

// 10 frames of a key: the ramp stands at 0.5. The stick at 0.5 past the 0.19 dead zone reads 0.3827.
const TuningCase kTunings[] = {
    {"KeySensitivityScales", Drive::RightKey, 10,
     [](InputTuning& t) { t.Source(InputSource::Keys).m_sensitivity = 1.5f; }, "Horizontal", 0.5f, 0.75f},
    {"KeySensitivityStopsAtOne", Drive::RightKey, 10,
     [](InputTuning& t) { t.Source(InputSource::Keys).m_sensitivity = 3.0f; }, "Horizontal", 0.5f, 1.0f},
    {"KeyDeadZoneCutsTheRampStart", Drive::RightKey, 10,
     [](InputTuning& t) { t.Source(InputSource::Keys).m_deadZone = 0.6f; }, "Horizontal", 0.5f, 0.0f},
    {"KeySmoothingLags", Drive::RightKey, 1,
     [](InputTuning& t) { t.Source(InputSource::Keys).m_smoothing = 0.5f; }, "Horizontal", 0.05f, 0.025f},
    {"InvertXNegatesHorizontal", Drive::RightKey, 10, [](InputTuning& t) { t.m_invertX = true; },
     "Horizontal", 0.5f, -0.5f},
    {"InvertYNegatesVertical", Drive::UpKey, 10, [](InputTuning& t) { t.m_invertY = true; }, "Vertical", 0.5f,
     -0.5f},
    {"InvertXLeavesVertical", Drive::UpKey, 10, [](InputTuning& t) { t.m_invertX = true; }, "Vertical", 0.5f,
     0.5f},
    {"StickSensitivityScales", Drive::Stick, 1,
     [](InputTuning& t) { t.Source(InputSource::Gamepad).m_sensitivity = 2.0f; }, "Horizontal", 0.38272f,
     0.76543f},
    {"StickDeadZoneSwallowsHalfWay", Drive::Stick, 1,
     [](InputTuning& t) { t.Source(InputSource::Gamepad).m_deadZone = 0.6f; }, "Horizontal", 0.38272f, 0.0f},
    {"StickWithoutDeadZoneReadsItself", Drive::Stick, 1,
     [](InputTuning& t) { t.Source(InputSource::Gamepad).m_deadZone = 0.0f; }, "Horizontal", 0.38272f, 0.5f},
    {"StickOffsetIsTakenAway", Drive::Stick, 1, [](InputTuning& t) { t.m_stickOffset = Vector2(0.2f, 0.0f); },
     "Horizontal", 0.38272f, 0.13580f},
    {"StickSmoothingLags", Drive::Stick, 1,
     [](InputTuning& t) { t.Source(InputSource::Gamepad).m_smoothing = 0.5f; }, "Horizontal", 0.38272f,
     0.19136f},
    {"MouseSensitivityScales", Drive::MouseRight, 1,
     [](InputTuning& t) { t.Source(InputSource::Mouse).m_sensitivity = 2.0f; }, "Mouse X", 1.0f, 2.0f},
    {"MouseDeadZoneLetsLargeMotionThrough", Drive::MouseRight, 1,
     [](InputTuning& t) { t.Source(InputSource::Mouse).m_deadZone = 0.9f; }, "Mouse X", 1.0f, 1.0f},
    {"MouseDeadZoneSwallowsSmallMotion", Drive::MouseRight, 1,
     [](InputTuning& t) {
         // The motion reads 10 * 0.1 * 0.5 = 0.5, which is under 0.9 and vanishes. At sensitivity
         // 1 the same motion reads 1 and passes, so the dead zone is measured after the
         // sensitivity. What passes keeps its full size: unlike the stick, the mouse is not
         // rescaled.
         t.Source(InputSource::Mouse).m_deadZone = 0.9f;
         t.Source(InputSource::Mouse).m_sensitivity = 0.5f;
     },
     "Mouse X", 1.0f, 0.0f},
};
// gtest puts the case's name into the test's name, so names in the table must differ from one
// another.
INSTANTIATE_TEST_SUITE_P(Knobs, TuningEffect, ::testing::ValuesIn(kTunings),
                         [](const ::testing::TestParamInfo<TuningCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace

namespace {

TEST(InputTuningDefaults, AreTheAxesAsTheyAlwaysWere)
{
    const InputTuning tuning = InputTuning::Defaults();
    const engine::AxisSettings axes;
    // The dead zones are written in two places, AxisSettings and the tuning's defaults. Changing
    // one without the other would alter how the axes feel to a player who has tuned nothing.
    EXPECT_EQ(tuning.Source(InputSource::Keys).m_deadZone, axes.m_deadZone);
    EXPECT_EQ(tuning.Source(InputSource::Gamepad).m_deadZone, axes.m_stickDeadZone);
    for (const Vector3& reading : {Vector3(0.0f, 0.0f, -1.0f), Vector3(0.5f, 0.0f, -0.87f),
                                   Vector3(0.123f, -0.456f, -0.789f), Vector3(0.0f, 0.0f, 0.0f)})
    {
        // The comparison is exact on purpose. With default tuning the reading must come out
        // untouched, because a trip through angles or a normalisation would change the last bits,
        // and a zero reading could not be normalised at all.
        const Vector3 tuned = engine::TuneAcceleration(reading, tuning);
        EXPECT_EQ(tuned, reading) << "bit for bit";
    }
}

// A raw reading in units of gravity, with the reading expected after the tuning. Flat is (0, 0,
// -1).
struct TiltCase
{
    const char* name;
    std::function<void(InputTuning&)> tune;
    Vector3 reading;
    Vector3 expected;
};

class TiltTuning : public ::testing::TestWithParam<TiltCase>
{};

// Calls TuneAcceleration directly, so no engine or frame is involved and the result depends on the
// two arguments alone.
TEST_P(TiltTuning, TurnsTheReading)
{
    InputTuning tuning = InputTuning::Defaults();
    GetParam().tune(tuning);
    const Vector3 tuned = engine::TuneAcceleration(GetParam().reading, tuning);
    EXPECT_NEAR(tuned.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(tuned.y, GetParam().expected.y, 1e-4f);
    // z shows that a tuned tilt is still a reading of length 1. Doubling x from 0.3 to 0.6 leaves
    // -sqrt(1 - 0.36) = -0.8, and a tilt swallowed by the dead zone gives all of gravity back to
    // z.
    EXPECT_NEAR(tuned.z, GetParam().expected.z, 1e-4f);
}

// 0.3 of sideways tilt: sin of about 17.5 degrees.
const TiltCase kTilts[] = {
    {"SensitivityDoublesTheTilt", [](InputTuning& t) { t.Source(InputSource::Sensors).m_sensitivity = 2.0f; },
     Vector3(0.3f, 0.0f, -0.953939f), Vector3(0.6f, 0.0f, -0.8f)},
    {"DeadZoneSwallowsASmallTilt", [](InputTuning& t) { t.Source(InputSource::Sensors).m_deadZone = 0.4f; },
     Vector3(0.3f, 0.0f, -0.953939f), Vector3(0.0f, 0.0f, -1.0f)},
    {"InvertsBothAxes",
     [](InputTuning& t) {
         // Both flags at once turn the signs of x and y and leave z as it was, so the phone tilts
         // the other way by the same amount.
         t.m_invertX = true;
         t.m_invertY = true;
     },
     Vector3(0.3f, -0.2f, -0.932738f), Vector3(-0.3f, 0.2f, -0.932738f)},
    {"TheNeutralReadingIsFlat",
     [](InputTuning& t) { t.m_neutralAcceleration = Vector3(0.3f, 0.0f, -0.953939f); },
     Vector3(0.3f, 0.0f, -0.953939f), Vector3(0.0f, 0.0f, -1.0f)},
    {"FlatReadsTheOppositeOfTheNeutral",
     [](InputTuning& t) { t.m_neutralAcceleration = Vector3(0.3f, 0.0f, -0.953939f); },
     Vector3(0.0f, 0.0f, -1.0f), Vector3(-0.3f, 0.0f, -0.953939f)},
};
INSTANTIATE_TEST_SUITE_P(Sensors, TiltTuning, ::testing::ValuesIn(kTilts),
                         [](const ::testing::TestParamInfo<TiltCase>& test) {
                             return std::string(test.param.name);
                         });

// Runs one world through the life of a calibration: refused without devices, taken from the
// present tilt, seen from a flat phone, then dropped again.
TEST(InputCalibration, TheDevicesPresentTiltBecomesLevel)
{
    TunedWorld world;
    EXPECT_FALSE(world.input.CalibrateSensors()) << "no accelerometer";
    EXPECT_FALSE(world.input.CalibrateStick()) << "no gamepad";
    world.input.SetSensorsPresent(true, true);
    // 30 degrees of tilt: sin 30 = 0.5 on y and -cos 30 = -0.866 on z.
    world.input.SetSimulatedAcceleration(Vector3(0.0f, 0.5f, -0.866025f));
    // A frame runs first so that the simulated tilt is the current reading when the calibration
    // takes it as neutral.
    world.Frames(1);
    ASSERT_TRUE(world.input.CalibrateSensors());
    // Calibrating writes the neutral reading into the service's own tuning, where a caller can
    // fetch it.
    ASSERT_TRUE(world.input.Tuning().m_neutralAcceleration.has_value());
    // The same tilt is read again, now measured from the neutral one, and comes out as flat.
    world.Frames(1);
    EXPECT_NEAR(world.input.Acceleration().y, 0.0f, 1e-4f);
    EXPECT_NEAR(world.input.Acceleration().z, -1.0f, 1e-4f);

    world.input.SetSimulatedAcceleration(Vector3(0.0f, 0.0f, -1.0f));
    world.Frames(1);
    // The phone moved 30 degrees from its neutral position in the other direction, so y is -sin 30
    // = -0.5.
    EXPECT_NEAR(world.input.Acceleration().y, -0.5f, 1e-4f) << "flat now reads as tilted back by 30 degrees";

    // Setting the defaults replaces the whole tuning, the neutral reading with it, and flat reads
    // as exactly flat again.
    world.input.SetTuning(InputTuning::Defaults());
    world.Frames(1);
    EXPECT_EQ(world.input.Acceleration(), Vector3(0.0f, 0.0f, -1.0f));
}

TEST(InputTuningRanges, ClampBringsEveryKnobIntoRange)
{
    InputTuning tuning;
    // The values stand in the order sensitivity, smoothing, dead zone: two above their limits and
    // one below zero.
    tuning.Source(InputSource::Keys) = {99.0f, 5.0f, -1.0f};
    // The two components are clamped one by one, to 1 and -1; the offset is not shortened as a
    // vector.
    tuning.m_stickOffset = Vector2(3.0f, -3.0f);
    // A neutral reading serves as a direction, which a zero vector lacks, so Clamp clears the
    // optional instead of keeping a value that cannot be used.
    tuning.m_neutralAcceleration = Vector3(0.0f);
    tuning.Clamp();
    EXPECT_EQ(tuning.Source(InputSource::Keys).m_sensitivity, engine::SourceTuning::kMaxSensitivity);
    EXPECT_EQ(tuning.Source(InputSource::Keys).m_smoothing, engine::SourceTuning::kMaxSmoothing);
    EXPECT_EQ(tuning.Source(InputSource::Keys).m_deadZone, 0.0f);
    EXPECT_EQ(tuning.m_stickOffset, Vector2(1.0f, -1.0f));
    EXPECT_FALSE(tuning.m_neutralAcceleration.has_value()) << "a zero reading has no direction";
}

} // namespace
