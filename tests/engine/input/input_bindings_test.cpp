// Rebinding keys and gamepad buttons: the defaults are the keys of old, a rebound key drives its
// action at once, a key given to two actions is a conflict both rows keep, the game's own keys
// cannot be taken, and every key's name reads back as that key.
#include "engine/input/input_bindings.h"

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::InputBindings;
using engine::KeyAction;
using engine::KeyCode;
using engine::PlatformEvent;

// gtest builds this fixture afresh for each test, so bindings and the preferences lock set in one
// test cannot leak into the next.
class BoundInput : public ::testing::Test
{
protected:
    BoundInput()
        : platform(engine.AddService(
              std::make_unique<engine::PlatformService>(engine::RunMode::Headless, ::testing::TempDir()), 0)),
          input(engine.AddService(std::make_unique<engine::InputService>(platform), 10))
    {}

    // Only queues the event: the input service sees it when the next engine.Frame runs, so a test
    // has to step a frame before reading anything.
    void Key(KeyCode key, bool down)
    {
        PlatformEvent event;
        event.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
        event.key = key;
        platform.QueueEvent(event);
    }
    /// Holds the key for 40 frames (the axis reaches its end), reads the horizontal axis, lets go.
    float HorizontalWhileHeld(KeyCode key)
    {
        Key(key, true);
        // At 3 units per second, 40 frames of 1/60 s would carry the axis to 2, so it is certain
        // to have stopped at 1. The same count after the release brings it back to rest, which
        // lets calls follow one another without one key's ramp leaking into the next reading.
        for (int i = 0; i < 40; ++i)
        {
            engine.Frame(1.0 / 60.0);
        }
        // Taken before the release is queued, while the axis is still at its end.
        const float value = input.GetAxis("Horizontal");
        Key(key, false);
        for (int i = 0; i < 40; ++i)
        {
            engine.Frame(1.0 / 60.0);
        }
        return value;
    }

    // Members are initialised in the order declared here. The constructor calls AddService on the
    // engine and then builds the input service from the platform reference, so this order must
    // stay.
    engine::Engine engine;
    engine::PlatformService& platform;
    engine::InputService& input;
};

TEST_F(BoundInput, AReboundKeyDrivesItsActionAndTheOldOneNoLonger)
{
    EXPECT_EQ(HorizontalWhileHeld(KeyCode::D), 1.0f);
    InputBindings bindings = InputBindings::Defaults();
    // Slot 1 of Right holds D by default, so L replaces D, while slot 0 keeps the right arrow. The
    // edit is made on a local copy and reaches the service through SetBindings.
    ASSERT_TRUE(bindings.BindKey(KeyAction::Right, 1, KeyCode::L));
    input.SetBindings(bindings);
    EXPECT_EQ(HorizontalWhileHeld(KeyCode::L), 1.0f);
    EXPECT_EQ(HorizontalWhileHeld(KeyCode::D), 0.0f);
    EXPECT_EQ(HorizontalWhileHeld(KeyCode::Right), 1.0f) << "the other slot still plays";

    // The custom bindings are not set again or taken back here: the lock alone brings D back and
    // silences L.
    input.SetPreferencesLocked(true);
    EXPECT_EQ(HorizontalWhileHeld(KeyCode::D), 1.0f) << "a locked service plays the default keys";
    EXPECT_EQ(HorizontalWhileHeld(KeyCode::L), 0.0f);
}

TEST_F(BoundInput, AKeyOnTwoActionsIsAConflictBothActionsKeep)
{
    InputBindings bindings = InputBindings::Defaults();
    EXPECT_TRUE(bindings.KeyConflicts().empty()) << "the defaults never conflict";
    EXPECT_FALSE(bindings.PadConflict());
    // D already sits in slot 1 of Right. BindKey accepts the duplicate and returns true; the clash
    // is reported by KeyConflicts instead of being refused.
    ASSERT_TRUE(bindings.BindKey(KeyAction::Fire1, 1, KeyCode::D));

    const std::vector<InputBindings::KeyConflict> conflicts = bindings.KeyConflicts();
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].m_key, KeyCode::D);
    EXPECT_EQ(conflicts[0].m_first, KeyAction::Right);
    EXPECT_EQ(conflicts[0].m_second, KeyAction::Fire1);
    EXPECT_TRUE(bindings.InConflict(KeyAction::Right, 1));
    EXPECT_TRUE(bindings.InConflict(KeyAction::Fire1, 1));
    // Conflicts are told per slot: Right's slot 0 holds another key and stays clear.
    EXPECT_FALSE(bindings.InConflict(KeyAction::Right, 0));

    input.SetBindings(bindings);
    Key(KeyCode::D, true);
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(input.GetButtonDown("Fire1")) << "neither action loses the key";
    // One frame moves the axis by just 0.05, so the sign is what counts here.
    EXPECT_GT(input.GetAxis("Horizontal"), 0.0f);

    // Binding the same slot again overwrites D, which leaves Right as its single owner.
    ASSERT_TRUE(bindings.BindKey(KeyAction::Fire1, 1, KeyCode::Space));
    EXPECT_TRUE(bindings.KeyConflicts().empty()) << "resolved by the player";

    ASSERT_TRUE(bindings.BindPad(engine::PadAction::Push, engine::GamepadButton::A));
    EXPECT_TRUE(bindings.PadConflict());
}

TEST(InputBindingsTest, TheGamesOwnKeysCannotBeBound)
{
    InputBindings bindings = InputBindings::Defaults();
    for (KeyCode key : {KeyCode::Escape, KeyCode::F3, KeyCode::F11, KeyCode::F12})
    {
        EXPECT_FALSE(bindings.BindKey(KeyAction::Left, 0, key)) << engine::KeyName(key);
    }
    EXPECT_FALSE(bindings.BindKey(KeyAction::Left, 2, KeyCode::Q)) << "two slots only";
    // Comparing the whole set shows that the five refused calls changed nothing.
    EXPECT_EQ(bindings, InputBindings::Defaults());
}

TEST(InputBindingsTest, EveryKeyAndButtonNameReadsBackAsItself)
{
    // Value 0 is left out, and the walk relies on the codes running without gaps up to Count.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
    {
        const auto key = static_cast<KeyCode>(i);
        ASSERT_FALSE(engine::KeyName(key).empty()) << i;
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << engine::KeyName(key);
    }
    for (int i = 1; i < static_cast<int>(engine::GamepadButton::Count); ++i)
    {
        const auto button = static_cast<engine::GamepadButton>(i);
        EXPECT_EQ(engine::GamepadButtonFromName(engine::GamepadButtonName(button)), button);
    }
    // An unknown name gives an empty optional, so a caller can tell it from a real key.
    EXPECT_FALSE(engine::KeyFromName("Hyper").has_value());
}

} // namespace
