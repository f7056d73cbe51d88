/*
 * Holds which keys and gamepad buttons trigger which actions, and converts codes to names and
 * back. BindKey and BindPad check ranges but accept a key or button that is already in use; the
 * conflict methods report such duplicates afterwards. The name tables are indexed by enum value,
 * so a change to an enum needs the same change in its table.
 */
#include "engine/input/input_bindings.h"

namespace engine {
namespace {

// The position is the KeyCode value. The assert below checks only the length, so two swapped names
// would compile and mislabel both keys.
constexpr std::string_view kKeyNames[] = {
    "",          "Left",       "Right",       "Up",         "Down",     "A",   "D",   "S", "W", "Space",
    "Return",    "Escape",     "Left Ctrl",   "Right Ctrl", "F3",       "F12", "F11", "B", "C", "E",
    "F",         "G",          "H",           "I",          "J",        "K",   "L",   "M", "N", "O",
    "P",         "Q",          "R",           "T",          "U",        "V",   "X",   "Y", "Z", "0",
    "1",         "2",          "3",           "4",          "5",        "6",   "7",   "8", "9", "Tab",
    "Backspace", "Left Shift", "Right Shift", "Left Alt",   "Right Alt"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(KeyCode::Count), "a name for every key");

constexpr std::string_view kKeyActionNames[] = {"Left", "Right", "Down", "Up", "Fire1"};
static_assert(std::size(kKeyActionNames) == kKeyActionCount);
constexpr std::string_view kButtonNames[] = {"", "A", "B", "X", "Y", "LB", "RB"};
static_assert(std::size(kButtonNames) == static_cast<size_t>(GamepadButton::Count));
constexpr std::string_view kPadActionNames[] = {"Fire1", "Push"};
static_assert(std::size(kPadActionNames) == kPadActionCount);

} // namespace

InputBindings InputBindings::Defaults()
{
    InputBindings bindings;
    // One row per KeyAction, in enum order, and one column per slot. Unknown marks a slot without
    // a key.
    bindings.m_keys = {{{KeyCode::Left, KeyCode::A},
                        {KeyCode::Right, KeyCode::D},
                        {KeyCode::Down, KeyCode::S},
                        {KeyCode::Up, KeyCode::W},
                        {KeyCode::LeftControl, KeyCode::Unknown}}};
    bindings.m_pad = {GamepadButton::A, GamepadButton::B};
    return bindings;
}

bool InputBindings::BindKey(KeyAction action, size_t slot, KeyCode key)
{
    const auto index = static_cast<size_t>(action);
    // Unknown is accepted, which is how a slot is cleared. A refused call changes nothing.
    if (index >= kKeyActionCount || slot >= kKeysPerAction || IsFixedKey(key) ||
        static_cast<size_t>(key) >= static_cast<size_t>(KeyCode::Count))
    {
        return false;
    }
    m_keys[index][slot] = key;
    return true;
}

bool InputBindings::BindPad(PadAction action, GamepadButton button)
{
    const auto index = static_cast<size_t>(action);
    if (index >= kPadActionCount || static_cast<size_t>(button) >= static_cast<size_t>(GamepadButton::Count))
    {
        return false;
    }
    m_pad[index] = button;
    return true;
}

bool InputBindings::Plays(KeyAction action, KeyCode key) const
{
    // Empty slots hold Unknown too; without this check an unknown key would trigger every action
    // that has an empty slot.
    if (key == KeyCode::Unknown)
    {
        return false;
    }
    for (KeyCode bound : Keys(action))
    {
        if (bound == key)
        {
            return true;
        }
    }
    return false;
}

std::vector<InputBindings::KeyConflict> InputBindings::KeyConflicts() const
{
    std::vector<KeyConflict> conflicts;
    // Treats the table as one flat row of slots. With two keys per action, slot 5 is row 5 / 2 = 2
    // and column 5 % 2 = 1, which is S in the defaults.
    constexpr size_t kSlots = kKeyActionCount * kKeysPerAction;
    for (size_t i = 0; i < kSlots; ++i)
    {
        const KeyCode key = m_keys[i / kKeysPerAction][i % kKeysPerAction];
        // Starts after i, so each pair is reported once; a key in three slots gives three entries.
        // Both slots of one action holding the same key also count, and then both actions in the
        // entry are equal.
        for (size_t j = i + 1; key != KeyCode::Unknown && j < kSlots; ++j)
        {
            if (m_keys[j / kKeysPerAction][j % kKeysPerAction] == key)
            {
                conflicts.push_back({key, static_cast<KeyAction>(i / kKeysPerAction),
                                     static_cast<KeyAction>(j / kKeysPerAction)});
            }
        }
    }
    return conflicts;
}

bool InputBindings::InConflict(KeyAction action, size_t slot) const
{
    const auto index = static_cast<size_t>(action);
    // The range checks must stand before the table read in the same condition.
    if (index >= kKeyActionCount || slot >= kKeysPerAction || m_keys[index][slot] == KeyCode::Unknown)
    {
        return false;
    }
    const KeyCode key = m_keys[index][slot];
    for (size_t a = 0; a < kKeyActionCount; ++a)
    {
        for (size_t s = 0; s < kKeysPerAction; ++s)
        {
            // Skips only the slot asked about, so the action's other slot can conflict with it.
            if ((a != index || s != slot) && m_keys[a][s] == key)
            {
                return true;
            }
        }
    }
    return false;
}

bool InputBindings::PadConflict() const
{
    // Two unbound actions do not conflict. The comparison covers exactly two pad actions and would
    // have to grow with a third.
    return m_pad[0] != GamepadButton::None && m_pad[0] == m_pad[1];
}

bool PadPressed(const GamepadState& pad, GamepadButton button)
{
    // There is no default label, so a compiler that warns about unhandled enum values will point
    // here when a button is added.
    switch (button)
    {
    case GamepadButton::A:
        return pad.m_buttonA;
    case GamepadButton::B:
        return pad.m_buttonB;
    case GamepadButton::X:
        return pad.m_buttonX;
    case GamepadButton::Y:
        return pad.m_buttonY;
    case GamepadButton::LeftShoulder:
        return pad.m_leftShoulder;
    case GamepadButton::RightShoulder:
        return pad.m_rightShoulder;
    case GamepadButton::None:
    case GamepadButton::Count:
        break;
    }
    return false;
}

bool IsFixedKey(KeyCode key)
{
    // BindKey refuses these keys, so no action can take them over.
    return key == KeyCode::Escape || key == KeyCode::F3 || key == KeyCode::F11 || key == KeyCode::F12;
}

std::string_view KeyName(KeyCode key)
{
    const auto index = static_cast<size_t>(key);
    // A code outside the table gives an empty view instead of reading past the end.
    return index < std::size(kKeyNames) ? kKeyNames[index] : std::string_view();
}

std::optional<KeyCode> KeyFromName(std::string_view name)
{
    // Entry 0 is never returned. The match is exact, including case: "Left Ctrl" is found, "left
    // ctrl" is not.
    for (size_t i = 1; i < std::size(kKeyNames); ++i)
    {
        if (kKeyNames[i] == name)
        {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

std::string_view KeyActionName(KeyAction action)
{
    const auto index = static_cast<size_t>(action);
    return index < kKeyActionCount ? kKeyActionNames[index] : std::string_view();
}

std::string_view GamepadButtonName(GamepadButton button)
{
    const auto index = static_cast<size_t>(button);
    return index < std::size(kButtonNames) ? kButtonNames[index] : std::string_view();
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name)
{
    // Expects the short names of the table, so "LB" is found but "LeftShoulder" is not.
    for (size_t i = 1; i < std::size(kButtonNames); ++i)
    {
        if (kButtonNames[i] == name)
        {
            return static_cast<GamepadButton>(i);
        }
    }
    return std::nullopt;
}

std::string_view PadActionName(PadAction action)
{
    const auto index = static_cast<size_t>(action);
    return index < kPadActionCount ? kPadActionNames[index] : std::string_view();
}

} // namespace engine
