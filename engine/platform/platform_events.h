// Window and device events in the engine's own terms, so that the input layer and the game never
// see SDL. The platform fills them from the window, or a script injects them in headless runs.
// Pointer positions are in window pixels with the origin at the top left.
#pragma once

#include <cstdint>

namespace engine {

enum class KeyCode
{
    Unknown,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    S,
    W,
    Space,
    Return,
    Escape,
    LeftControl,
    RightControl,
    F3,
    F12,
    // Keys a player may bind; after F12 so that stored replays keep their key numbers.
    F11,
    B,
    C,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    T,
    U,
    V,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
    /// Not a key: input tables are sized by it.
    Count,
};

struct PlatformEvent
{
    enum class Type
    {
        KeyDown,
        KeyUp,
        MouseMotion,
        MouseButtonDown,
        MouseButtonUp,
        FingerDown,
        FingerMotion,
        FingerUp,
        ControllerAdded,
        ControllerRemoved,
        WindowResized,
        Quit,
        /// The window stopped or started taking the keyboard (another window was chosen).
        FocusLost,
        FocusGained,
    };

    Type type = Type::Quit;
    KeyCode key = KeyCode::Unknown;
    bool repeat = false;
    /// 0 left, 1 right, 2 middle.
    int mouseButton = 0;
    /// Pointer position in window pixels (origin top left), and its motion since the last event.
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f;
    float dy = 0.0f;
    int64_t fingerId = 0;
    /// Device index for ControllerAdded, instance id for ControllerRemoved.
    int controller = 0;
    int width = 0;
    int height = 0;
};

class PlatformEventListener
{
public:
    virtual ~PlatformEventListener() = default;
    virtual void OnPlatformEvent(const PlatformEvent& event) = 0;
};

} // namespace engine
