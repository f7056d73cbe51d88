// Which keys and gamepad buttons play which action, as data the player may change: two keys per
// direction of the tilt axes and for Fire1, one gamepad button for Fire1 and one for the push (the
// hop while the stick tilts the device). A key or button given to two actions is a conflict: both
// actions keep it, and Conflicts() lists it until the player gives one of them another. Escape,
// F3, F11 and F12 are the game's own and cannot be bound.
#pragma once

#include "engine/input/gamepads.h"
#include "engine/platform/platform_events.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class KeyAction
{
    Left,
    Right,
    Down,
    Up,
    Fire1,
    Count,
};
inline constexpr size_t kKeyActionCount = static_cast<size_t>(KeyAction::Count);
inline constexpr size_t kKeysPerAction = 2;

enum class PadAction
{
    Fire1,
    Push,
    Count,
};
inline constexpr size_t kPadActionCount = static_cast<size_t>(PadAction::Count);

enum class GamepadButton
{
    None,
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Count,
};

struct InputBindings
{
    /// Left/A, Right/D, Down/S, Up/W, Left Ctrl; A for Fire1, B for the push.
    static InputBindings Defaults();

    /// KeyCode::Unknown: that slot is empty.
    std::array<std::array<KeyCode, kKeysPerAction>, kKeyActionCount> m_keys{};
    std::array<GamepadButton, kPadActionCount> m_pad{};

    const std::array<KeyCode, kKeysPerAction>& Keys(KeyAction action) const
    {
        return m_keys[static_cast<size_t>(action)];
    }
    GamepadButton Pad(PadAction action) const { return m_pad[static_cast<size_t>(action)]; }
    /// False (and nothing changed) for a fixed key or a slot out of range.
    bool BindKey(KeyAction action, size_t slot, KeyCode key);
    bool BindPad(PadAction action, GamepadButton button);
    /// Whether key plays action.
    bool Plays(KeyAction action, KeyCode key) const;

    struct KeyConflict
    {
        KeyCode m_key;
        KeyAction m_first;
        KeyAction m_second;
    };
    /// Every key bound to two actions (or twice to one), each pair once, in action order.
    std::vector<KeyConflict> KeyConflicts() const;
    /// Whether this action's slot holds a key that another slot holds too.
    bool InConflict(KeyAction action, size_t slot) const;
    /// Whether the two pad actions share a button.
    bool PadConflict() const;

    bool operator==(const InputBindings&) const = default;
};

/// Whether the button is pressed in the reading (never for None).
bool PadPressed(const GamepadState& pad, GamepadButton button);
/// Escape, F3, F11 and F12.
bool IsFixedKey(KeyCode key);

// Names as players read them and files store them ("Left", "A", "Left Ctrl", "7").
std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string_view KeyActionName(KeyAction action);
std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::string_view PadActionName(PadAction action);

} // namespace engine
