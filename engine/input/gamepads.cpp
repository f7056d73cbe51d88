/*
 * Keeps the open SDL controllers in a list and reads them as if they were one gamepad. Added opens
 * a device and Removed closes it, both comparing SDL instance ids, and the destructor closes those
 * still open. Read polls every controller and folds the results together with Combined.
 */
#include "engine/input/gamepads.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

float AxisValue(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    // SDL reports -32768 to 32767, so the lowest value divides to slightly below -1 and needs the
    // clamp.
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f, -1.0f,
                      1.0f);
}

bool Pressed(SDL_GameController* controller, SDL_GameControllerButton button)
{
    return SDL_GameControllerGetButton(controller, button) != 0;
}

} // namespace

GamepadState Combined(const GamepadState& a, const GamepadState& b)
{
    GamepadState state;
    // Takes one stick whole and never mixes axes of two pads: (0.6, 0) and (0, 0.8) give (0, 0.8).
    // On a tie a wins.
    state.m_leftStick =
        glm::length(b.m_leftStick) > glm::length(a.m_leftStick) ? b.m_leftStick : a.m_leftStick;
    state.m_buttonA = a.m_buttonA || b.m_buttonA;
    state.m_buttonB = a.m_buttonB || b.m_buttonB;
    state.m_buttonX = a.m_buttonX || b.m_buttonX;
    state.m_buttonY = a.m_buttonY || b.m_buttonY;
    state.m_leftShoulder = a.m_leftShoulder || b.m_leftShoulder;
    state.m_rightShoulder = a.m_rightShoulder || b.m_rightShoulder;
    state.m_buttonStart = a.m_buttonStart || b.m_buttonStart;
    state.m_dpadUp = a.m_dpadUp || b.m_dpadUp;
    state.m_dpadDown = a.m_dpadDown || b.m_dpadDown;
    state.m_dpadLeft = a.m_dpadLeft || b.m_dpadLeft;
    state.m_dpadRight = a.m_dpadRight || b.m_dpadRight;
    return state;
}

// Owns the handles: each leaves the list or the program's use only by being closed, in Removed or
// in the destructor.
struct Gamepads::Native
{
    std::vector<SDL_GameController*> controllers;
};

Gamepads::Gamepads() : _native(std::make_unique<Native>())
{
    // Without it SDL drops controller input whenever the window lacks focus (always, headless).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

Gamepads::~Gamepads()
{
    for (SDL_GameController* controller : _native->controllers)
    {
        SDL_GameControllerClose(controller);
    }
}

void Gamepads::Added(int deviceIndex)
{
    // The subsystem check comes first, so no device is queried when controllers were not
    // initialized. Joysticks that SDL has no controller mapping for are ignored.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || SDL_IsGameController(deviceIndex) == SDL_FALSE)
    {
        return;
    }
    // A device index is only a place in SDL's current device list and can shift as devices come
    // and go. The instance id stays with one connection, so duplicates are looked up by id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* open : _native->controllers)
    {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id)
        {
            return; // SDL announces controllers present at start once more
        }
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
    {
        LogWarning("input", "gamepad", "cannot open controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    LogInfo("input", "gamepad", "connected: %s", SDL_GameControllerName(controller));
    _native->controllers.push_back(controller);
}

void Gamepads::Removed(int instanceId)
{
    auto& list = _native->controllers;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        // An id that was never opened matches nothing and leaves the list as it is.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instanceId)
        {
            // The name has to be read before the handle is closed. The return after erase matters
            // too, because erase makes the iterator invalid.
            LogInfo("input", "gamepad", "disconnected: %s", SDL_GameControllerName(*it));
            SDL_GameControllerClose(*it);
            list.erase(it);
            return;
        }
    }
}

int Gamepads::Count() const
{
    return static_cast<int>(_native->controllers.size());
}

GamepadState Gamepads::Read() const
{
    // Starts neutral, which is also the result without controllers. SDL's getters return the state
    // of its last update, so events must be pumped for fresh values.
    GamepadState state;
    for (SDL_GameController* controller : _native->controllers)
    {
        GamepadState one;
        // SDL's y axis grows downward, so it is negated to make up positive: a raw -32767 becomes
        // +1.
        one.m_leftStick = Vector2(AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTX),
                                  -AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTY));
        one.m_buttonA = Pressed(controller, SDL_CONTROLLER_BUTTON_A);
        one.m_buttonB = Pressed(controller, SDL_CONTROLLER_BUTTON_B);
        one.m_buttonX = Pressed(controller, SDL_CONTROLLER_BUTTON_X);
        one.m_buttonY = Pressed(controller, SDL_CONTROLLER_BUTTON_Y);
        one.m_leftShoulder = Pressed(controller, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        one.m_rightShoulder = Pressed(controller, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        one.m_buttonStart = Pressed(controller, SDL_CONTROLLER_BUTTON_START);
        one.m_dpadUp = Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_UP);
        one.m_dpadDown = Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        one.m_dpadLeft = Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        one.m_dpadRight = Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        state = Combined(state, one);
    }
    return state;
}

} // namespace engine
