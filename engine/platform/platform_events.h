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
    /// The last key: input tables are sized by it.
    F12,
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
