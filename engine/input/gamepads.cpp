#include "engine/input/gamepads.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

float AxisValue(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f, -1.0f,
                      1.0f);
}

} // namespace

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
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || SDL_IsGameController(deviceIndex) == SDL_FALSE)
    {
        return;
    }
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
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instanceId)
        {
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
    GamepadState state;
    for (SDL_GameController* controller : _native->controllers)
    {
        const Vector2 stick(AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTX),
                            -AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTY));
        if (glm::length(stick) > glm::length(state.m_leftStick))
        {
            state.m_leftStick = stick;
        }
        state.m_buttonA =
            state.m_buttonA || SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_A) != 0;
        state.m_buttonB =
            state.m_buttonB || SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_B) != 0;
        state.m_buttonX =
            state.m_buttonX || SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_X) != 0;
        state.m_buttonY =
            state.m_buttonY || SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_Y) != 0;
        state.m_leftShoulder =
            state.m_leftShoulder ||
            SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) != 0;
        state.m_rightShoulder =
            state.m_rightShoulder ||
            SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0;
    }
    return state;
}

} // namespace engine
