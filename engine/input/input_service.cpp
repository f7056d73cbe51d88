/*
 * Collects input between frames and turns it into values that stay fixed for the whole frame.
 * Platform events change only pending keys, mouse buttons, mouse motion and touches; OnFrameStart
 * publishes these, reads the gamepads, then derives the axes, Fire1 and the sensor readings in
 * that order. The getters return those stored results. The active tuning and bindings shape the
 * values, holds override named axes and press Fire1, and a played reading stands in for the
 * gamepad and sensors for one frame.
 */
#include "engine/input/input_service.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform_service.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The order must match the Axis enum, because AxisIndex returns a position in this table and
// callers use it to index _axis and _axisRaw. UpdateAxes and UpdateMouseAxes also rely on the
// first two being the key and stick axes and the last two the mouse ones.
constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
constexpr std::string_view kFire = "Fire1";
constexpr float kMouseAxisScale = 0.1f;
/// The finger id of a touch made with the mouse.
constexpr int64_t kMouseFinger = -1;
constexpr float kMaxTiltRadians = 45.0f * kDegToRad;

/// A flat phone tilted by stick (x: right edge down, y: top edge down), as an accelerometer reads it.
Vector3 TiltReading(const Vector2& stick)
{
    // Clamping bounds the tilt at 45 degrees on each axis. Stick (1, 0) gives about (0.707, 0,
    // -0.707), and a centred stick gives (0, 0, -1), a phone lying flat.
    const Vector2 clamped = glm::clamp(stick, Vector2(-1.0f), Vector2(1.0f));
    const float x = std::sin(clamped.x * kMaxTiltRadians);
    const float y = std::sin(clamped.y * kMaxTiltRadians);
    // z is what remains of a vector of length 1. With the stick at (1, 1), x * x + y * y is about
    // 1, so rounding could push the difference just below zero; max keeps the square root from
    // returning NaN.
    return Vector3(x, y, -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y)));
}

const Vector3 kPush(0.0f, 0.0f, -1.0f);

} // namespace

InputService::InputService(PlatformService& platform) : _platform(platform)
{
    _platform.AddListener(this);
}

// ---- named axes and buttons ----

int InputService::AxisIndex(std::string_view name)
{
    for (size_t i = 0; i < kAxisCount; ++i)
    {
        if (kAxisNames[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool InputService::IsKnownInput(std::string_view name)
{
    return AxisIndex(name) >= 0 || name == kFire;
}

// Logs each unknown name once, since a caller may ask for it in every frame. _warned is mutable so
// that the const getters can record the name.
void InputService::WarnUnknown(std::string_view name) const
{
    if (std::find(_warned.begin(), _warned.end(), name) == _warned.end())
    {
        _warned.emplace_back(name);
        LogError("input", name, "no input of this name is set up; it reads as 0 / not pressed");
    }
}

float InputService::GetAxis(std::string_view name) const
{
    const int index = AxisIndex(name);
    if (index < 0)
    {
        WarnUnknown(name);
        return 0.0f;
    }
    return _axis[static_cast<size_t>(index)];
}

float InputService::GetAxisRaw(std::string_view name) const
{
    const int index = AxisIndex(name);
    if (index < 0)
    {
        WarnUnknown(name);
        return 0.0f;
    }
    return _axisRaw[static_cast<size_t>(index)];
}

bool InputService::GetButton(std::string_view name) const
{
    if (name != kFire)
    {
        WarnUnknown(name);
        return false;
    }
    return _fireHeld;
}

bool InputService::GetButtonDown(std::string_view name) const
{
    if (name != kFire)
    {
        WarnUnknown(name);
        return false;
    }
    return _fireDown;
}

bool InputService::GetButtonUp(std::string_view name) const
{
    if (name != kFire)
    {
        WarnUnknown(name);
        return false;
    }
    return _fireUp;
}

// A name already held keeps its seen flag, so changing a button's value from 1 to 0.5 does not
// make it read as "down" again.
bool InputService::Hold(std::string_view name, float value)
{
    if (!IsKnownInput(name) || !std::isfinite(value))
    {
        return false;
    }
    for (HeldInput& held : _holds)
    {
        if (held.name == name)
        {
            held.value = value;
            return true;
        }
    }
    _holds.push_back({std::string(name), value, false});
    return true;
}

bool InputService::SetHolds(const std::vector<std::pair<std::string, float>>& holds)
{
    // The whole list is checked before anything is replaced, which is what leaves the old holds
    // intact on failure.
    for (const auto& [name, value] : holds)
    {
        if (!IsKnownInput(name) || !std::isfinite(value))
        {
            return false;
        }
    }
    std::vector<HeldInput> next;
    next.reserve(holds.size());
    for (const auto& [name, value] : holds)
    {
        // FindHold searches _holds, so the old list has to stay in place until next is complete. A
        // button held in both lists carries seen over; a new one starts with false and reads as
        // "down" at the next frame start.
        const HeldInput* before = FindHold(name);
        next.push_back({name, value, before != nullptr && before->seen});
    }
    _holds = std::move(next);
    return true;
}

std::vector<std::pair<std::string, float>> InputService::Holds() const
{
    std::vector<std::pair<std::string, float>> holds;
    holds.reserve(_holds.size());
    for (const HeldInput& held : _holds)
    {
        holds.emplace_back(held.name, held.value);
    }
    return holds;
}

// The pointer refers into _holds and is valid only until that vector grows or is replaced.
InputService::HeldInput* InputService::FindHold(std::string_view name)
{
    for (HeldInput& held : _holds)
    {
        if (held.name == name)
        {
            return &held;
        }
    }
    return nullptr;
}

// ---- keys and mouse ----

bool InputService::GetKey(KeyCode key) const
{
    const auto index = static_cast<size_t>(key);
    return index < kKeyCount && _keys[index].held;
}

bool InputService::GetKeyDown(KeyCode key) const
{
    const auto index = static_cast<size_t>(key);
    return index < kKeyCount && _keys[index].down;
}

bool InputService::GetKeyUp(KeyCode key) const
{
    const auto index = static_cast<size_t>(key);
    return index < kKeyCount && _keys[index].up;
}

bool InputService::GetMouseButton(int button) const
{
    // The range check must come before the array access, as there are three button states and the
    // index comes from the caller.
    return button >= 0 && button < 3 && _mouseButtons[static_cast<size_t>(button)].held;
}

bool InputService::GetMouseButtonDown(int button) const
{
    return button >= 0 && button < 3 && _mouseButtons[static_cast<size_t>(button)].down;
}

bool InputService::GetMouseButtonUp(int button) const
{
    return button >= 0 && button < 3 && _mouseButtons[static_cast<size_t>(button)].up;
}

Vector2 InputService::MousePosition() const
{
    // Window y counts down from the top, so it is subtracted from the height: y 100 in a window
    // 600 high becomes 500.
    return Vector2(_mouseWindow.x, static_cast<float>(_platform.ScreenHeight()) - _mouseWindow.y);
}

// ---- sensors ----

void InputService::SetSensorsPresent(bool accelerometer, bool gyroscope)
{
    _hasAccelerometer = accelerometer;
    _hasGyroscope = gyroscope;
}

Vector3 InputService::Acceleration() const
{
    return _hasAccelerometer ? _acceleration : Vector3(0.0f);
}

Vector3 InputService::GyroUserAcceleration() const
{
    // _userAcceleration is updated even while the gyroscope is off; the flags only decide whether
    // it is reported.
    return _hasGyroscope && _gyroEnabled ? _userAcceleration : Vector3(0.0f);
}

// ---- events ----

void InputService::OnPlatformEvent(const PlatformEvent& event)
{
    using Type = PlatformEvent::Type;
    switch (event.type)
    {
    case Type::KeyDown:
    case Type::KeyUp:
    {
        const auto index = static_cast<size_t>(event.key);
        // A repeat is not a new press, and an out-of-range key has no slot in the array.
        if (index >= kKeyCount || event.repeat)
        {
            return;
        }
        KeyState& key = _pendingKeys[index];
        const bool down = event.type == Type::KeyDown;
        // The edges accumulate until Publish clears them, so a tap shorter than a frame is not
        // lost: down followed by up leaves down and up true and held false. Comparing with held
        // ignores a second down without an up between them.
        key.down = key.down || (down && !key.held);
        key.up = key.up || (!down && key.held);
        key.held = down;
        return;
    }
    case Type::MouseMotion:
    case Type::MouseButtonDown:
    case Type::MouseButtonUp:
        Pointer(event);
        return;
    case Type::FingerDown:
    case Type::FingerMotion:
    case Type::FingerUp:
        Finger(event, event.fingerId);
        return;
    case Type::ControllerAdded:
        _gamepads.Added(event.controller);
        return;
    case Type::ControllerRemoved:
        _gamepads.Removed(event.controller);
        return;
    case Type::WindowResized:
    case Type::Quit:
    case Type::FocusLost:
    case Type::FocusGained:
        return;
    }
}

void InputService::Pointer(const PlatformEvent& event)
{
    using Type = PlatformEvent::Type;
    _mouseWindow = Vector2(event.x, event.y);
    if (event.type == Type::MouseMotion)
    {
        // Several motions can arrive within one frame, so they add up until Publish takes the sum.
        _pendingMouseDelta += Vector2(event.dx, event.dy);
        // A mouse moving with its left button up has no finger on the screen, so only drags are
        // passed on.
        if (_touchesFromMouse && _pendingMouseButtons[0].held)
        {
            PlatformEvent finger = event;
            finger.type = Type::FingerMotion;
            Finger(finger, kMouseFinger);
        }
        return;
    }
    if (event.mouseButton < 0 || event.mouseButton > 2)
    {
        return;
    }
    KeyState& button = _pendingMouseButtons[static_cast<size_t>(event.mouseButton)];
    const bool down = event.type == Type::MouseButtonDown;
    button.down = button.down || (down && !button.held);
    button.up = button.up || (!down && button.held);
    button.held = down;
    if (_touchesFromMouse && event.mouseButton == 0)
    {
        PlatformEvent finger = event;
        finger.type = down ? Type::FingerDown : Type::FingerUp;
        finger.dx = 0.0f;
        finger.dy = 0.0f;
        Finger(finger, kMouseFinger);
    }
}

// Keeps at most one pending touch per finger id. A finger going down again replaces its entry, and
// motion or release of an unknown finger is ignored.
void InputService::Finger(const PlatformEvent& event, int64_t fingerId)
{
    using Type = PlatformEvent::Type;
    const Vector2 position(event.x, static_cast<float>(_platform.ScreenHeight()) - event.y);
    auto touch = std::find_if(_pendingTouches.begin(), _pendingTouches.end(),
                              [fingerId](const Touch& t) { return t.m_fingerId == fingerId; });
    if (event.type == Type::FingerDown)
    {
        if (touch == _pendingTouches.end())
        {
            _pendingTouches.push_back(Touch{fingerId, position, Vector2(0.0f), TouchPhase::Began});
        }
        else
        {
            *touch = Touch{fingerId, position, Vector2(0.0f), TouchPhase::Began};
        }
        return;
    }
    if (touch == _pendingTouches.end())
    {
        return;
    }
    // The delta is measured from the previous position and must be added before that position is
    // overwritten. Moves of 10 and then 5 pixels in one frame give 15.
    touch->m_deltaPosition += position - touch->m_position;
    touch->m_position = position;
    if (event.type == Type::FingerUp)
    {
        touch->m_phase = TouchPhase::Ended;
    }
    else if (touch->m_phase != TouchPhase::Began)
    {
        // A finger that lands and moves within the same frame stays Began, so the start of the
        // touch remains visible to readers.
        touch->m_phase = TouchPhase::Moved;
    }
}

// ---- the frame ----

void InputService::OnFrameStart(Engine& engine)
{
    // Publishing comes first because the updates below read the published keys, mouse buttons and
    // motion.
    Publish();
    const float dt = engine.GetTime().UnscaledDeltaTime();
    // The old reading is saved before it is overwritten; PadButtonDown and PadWentDown find
    // presses by comparing the two.
    _padPrevious = _pad;
    _pad = _playedReading ? _playedReading->pad : Combined(_gamepads.Read(), _scriptedPad);
    UpdateAxes(dt);
    UpdateMouseAxes(dt);
    UpdateFire();
    UpdateSensors(dt);
    // The recorded acceleration was taken after tuning and smoothing, so it replaces the result of
    // UpdateSensors rather than passing through it again. Resetting the reading makes it last one
    // frame; a replay must supply another before each frame start.
    if (_playedReading)
    {
        _acceleration = _untunedAcceleration = _playedReading->acceleration;
        _userAcceleration = _playedReading->userAcceleration;
        _playedReading.reset();
    }
}

// ---- the player's preferences ----

const InputTuning& InputService::ActiveTuning() const
{
    // Static, so the returned reference stays valid after the call and the defaults are built only
    // once.
    static const InputTuning kDefaults = InputTuning::Defaults();
    return _preferencesLocked ? kDefaults : _tuning;
}

const InputBindings& InputService::ActiveBindings() const
{
    static const InputBindings kDefaults = InputBindings::Defaults();
    return _preferencesLocked ? kDefaults : _bindings;
}

void InputService::SetTuning(InputTuning tuning)
{
    tuning.Clamp();
    _tuning = tuning;
}

bool InputService::CalibrateStick()
{
    if (_gamepads.Count() == 0)
    {
        return false;
    }
    // The offset comes from the stick before any offset is subtracted, so calibrating twice does
    // not add up. A stick resting at 0.08 stores 0.08, and UpdateAxes then sees 0 at rest.
    _tuning.m_stickOffset = glm::clamp(_pad.m_leftStick, Vector2(-1.0f), Vector2(1.0f));
    return true;
}

bool InputService::CalibrateSensors()
{
    // A reading of almost zero length has no direction that could serve as level.
    if (!_hasAccelerometer || glm::length(_untunedAcceleration) < 1e-3f)
    {
        return false;
    }
    // Taken before tuning, so an earlier calibration does not affect the new one.
    _tuning.m_neutralAcceleration = _untunedAcceleration;
    return true;
}

KeyCode InputService::BindableKeyDown() const
{
    // When several keys go down in the same frame, the one with the lowest code wins.
    for (size_t i = 1; i < kKeyCount; ++i)
    {
        if (_keys[i].down && !IsFixedKey(static_cast<KeyCode>(i)))
        {
            return static_cast<KeyCode>(i);
        }
    }
    return KeyCode::Unknown;
}

GamepadButton InputService::PadButtonDown() const
{
    // Starts at 1 to pass over None. A button counts only if it was up in the previous frame's
    // reading, so one that is kept held is reported once.
    for (int i = 1; i < static_cast<int>(GamepadButton::Count); ++i)
    {
        const auto button = static_cast<GamepadButton>(i);
        if (PadPressed(_pad, button) && !PadPressed(_padPrevious, button))
        {
            return button;
        }
    }
    return GamepadButton::None;
}

// ---- the frame's values ----

bool InputService::BoundKeyHeld(KeyAction action) const
{
    for (KeyCode key : ActiveBindings().Keys(action))
    {
        // An empty slot holds Unknown, which must not count as a pressed key.
        if (key != KeyCode::Unknown && _keys[static_cast<size_t>(key)].held)
        {
            return true;
        }
    }
    return false;
}

void InputService::UpdateAxes(float deltaSeconds)
{
    const InputTuning& tuning = ActiveTuning();
    const SourceTuning& keyTuning = tuning.Source(InputSource::Keys);
    const SourceTuning& padTuning = tuning.Source(InputSource::Gamepad);
    // A copy, so the active dead zones apply to this frame without altering _settings.
    AxisSettings settings = _settings;
    settings.m_deadZone = keyTuning.m_deadZone;
    settings.m_stickDeadZone = padTuning.m_deadZone;
    const auto pressed = [this](KeyAction action) { return BoundKeyHeld(action) ? 1.0f : 0.0f; };
    // Opposite directions cancel out: Left and Right held together give 1 - 1 = 0.
    const float targets[2] = {pressed(KeyAction::Right) - pressed(KeyAction::Left),
                              pressed(KeyAction::Up) - pressed(KeyAction::Down)};
    const Vector2 stick = _pad.m_leftStick - tuning.m_stickOffset;
    const float sticks[2] = {StickAxis(stick.x, settings), StickAxis(stick.y, settings)};
    const bool inverted[2] = {tuning.m_invertX, tuning.m_invertY};
    for (size_t i = 0; i < 2; ++i)
    {
        // Keys and stick are scaled and smoothed separately, each with its own tuning and its own
        // stored value, before Strongest combines them. The raw value skips smoothing and scaling
        // but still has the stick's dead zone.
        _smoothed[i] = SmoothKeyAxis(_smoothed[i], targets[i], deltaSeconds, settings);
        _keyValue[i] =
            SmoothToward(_keyValue[i], ScaleAxis(ReportedKeyAxis(_smoothed[i], settings), keyTuning),
                         keyTuning.m_smoothing, deltaSeconds);
        _padValue[i] =
            SmoothToward(_padValue[i], ScaleAxis(sticks[i], padTuning), padTuning.m_smoothing, deltaSeconds);
        const float value = Strongest(_keyValue[i], _padValue[i]);
        const float raw = Strongest(targets[i], sticks[i]);
        _axis[i] = inverted[i] ? -value : value;
        _axisRaw[i] = inverted[i] ? -raw : raw;
    }
    // Runs after inversion and smoothing, so a hold of 1 reads as exactly 1 even on an inverted
    // axis. The per-source values are left alone and continue from their own state once the hold
    // ends.
    for (const HeldInput& held : _holds)
    {
        const int index = AxisIndex(held.name);
        if (index >= 0 && index < 2)
        {
            _axis[static_cast<size_t>(index)] = _axisRaw[static_cast<size_t>(index)] = held.value;
        }
    }
}

void InputService::UpdateMouseAxes(float deltaSeconds)
{
    const SourceTuning& tuning = ActiveTuning().Source(InputSource::Mouse);
    // Window y grows downward; the axis grows upward.
    const Vector2 motion(_mouseDelta.x * kMouseAxisScale, -_mouseDelta.y * kMouseAxisScale);
    for (size_t i = 0; i < 2; ++i)
    {
        const float scaled = motion[static_cast<int>(i)] * tuning.m_sensitivity;
        // The dead zone applies after sensitivity. At sensitivity 1, one pixel gives 0.1, which a
        // dead zone of 0.15 cuts to 0, while ten pixels give 1.
        const float cut = std::fabs(scaled) < tuning.m_deadZone ? 0.0f : scaled;
        _mouseValue[i] = SmoothToward(_mouseValue[i], cut, tuning.m_smoothing, deltaSeconds);
        // Index 0 maps to MouseX and 1 to MouseY, which works because the two are adjacent in
        // Axis.
        const size_t axis = static_cast<size_t>(Axis::MouseX) + i;
        _axis[axis] = _mouseValue[i];
        _axisRaw[axis] = cut;
    }
    for (const HeldInput& held : _holds)
    {
        const int index = AxisIndex(held.name);
        if (index >= 2)
        {
            _axis[static_cast<size_t>(index)] = _axisRaw[static_cast<size_t>(index)] = held.value;
        }
    }
}

void InputService::UpdateFire()
{
    const InputBindings& bindings = ActiveBindings();
    bool keyHeld = false;
    bool keyDown = false;
    bool keyUp = false;
    for (KeyCode key : bindings.Keys(KeyAction::Fire1))
    {
        if (key != KeyCode::Unknown)
        {
            const KeyState& state = _keys[static_cast<size_t>(key)];
            keyHeld = keyHeld || state.held;
            keyDown = keyDown || state.down;
            keyUp = keyUp || state.up;
        }
    }
    const KeyState& mouse = _mouseButtons[0];
    HeldInput* hold = FindHold(kFire);
    const bool holdPressed = hold != nullptr && hold->value != 0.0f;
    // Only a hold not yet seen pressed starts a press; line by line, a value of 1 in two
    // successive frames gives "down" in the first alone.
    const bool holdStarts = holdPressed && !hold->seen;
    const bool pad = PadPressed(_pad, bindings.Pad(PadAction::Fire1));
    _fireHeld = keyHeld || mouse.held || pad || holdPressed;
    // Keys and mouse bring their own edges from the events. The pad offers only its current state,
    // so its edges come from comparing with the previous frame.
    _fireDown = keyDown || mouse.down || (pad && !_padFirePrevious) || holdStarts;
    // Release is reported only when nothing still holds the button: letting go of the mouse while
    // a bound key is down gives no "up". A key tapped within one frame gives both "down" and "up".
    _fireUp = !_fireHeld && (keyUp || mouse.up || (!pad && _padFirePrevious));
    // Must follow the edge tests above, which need the previous frame's value.
    _padFirePrevious = pad;
    if (hold != nullptr)
    {
        // Storing the pressed state rather than true lets a hold that drops to 0 and later returns
        // to 1 count as a new press.
        hold->seen = holdPressed;
    }
}

void InputService::UpdateSensors(float deltaSeconds)
{
    switch (_tiltSource)
    {
    case TiltSource::Fixed:
        _untunedAcceleration = _fixedAcceleration;
        _userAcceleration = _fixedUserAcceleration;
        break;
    case TiltSource::Gamepad:
        _untunedAcceleration = TiltReading(_pad.m_leftStick);
        _userAcceleration = PadPressed(_pad, ActiveBindings().Pad(PadAction::Push)) ? kPush : Vector3(0.0f);
        break;
    case TiltSource::Mouse:
    {
        const Vector2 half(static_cast<float>(_platform.ScreenWidth()) * 0.5f,
                           static_cast<float>(_platform.ScreenHeight()) * 0.5f);
        // Measures the pointer from the window centre, with up positive. In an 800 by 600 window,
        // the pointer at (600, 150) gives (0.5, 0.5), a tilt of 22.5 degrees on each axis.
        const Vector2 offset((_mouseWindow.x - half.x) / half.x, (half.y - _mouseWindow.y) / half.y);
        _untunedAcceleration = TiltReading(offset);
        _userAcceleration = _mouseButtons[1].held ? kPush : Vector3(0.0f);
        break;
    }
    }
    const InputTuning& tuning = ActiveTuning();
    // The untuned reading is kept apart because CalibrateSensors needs it; smoothing then moves
    // the reported value on from that of the previous frame.
    const Vector3 tuned = TuneAcceleration(_untunedAcceleration, tuning);
    _acceleration =
        SmoothToward(_acceleration, tuned, tuning.Source(InputSource::Sensors).m_smoothing, deltaSeconds);
}

void InputService::Publish()
{
    // Copies first and clears the edges afterwards, so a press reads as "down" for one frame while
    // held carries on until the release event.
    _keys = _pendingKeys;
    _mouseButtons = _pendingMouseButtons;
    for (KeyState& key : _pendingKeys)
    {
        key.down = key.up = false;
    }
    for (KeyState& button : _pendingMouseButtons)
    {
        button.down = button.up = false;
    }
    _mouseDelta = _pendingMouseDelta;
    _pendingMouseDelta = Vector2(0.0f);
    // Ended touches are copied out before they are erased below, so readers see the end of a touch
    // for one frame.
    _touches.assign(_pendingTouches.begin(), _pendingTouches.end());
    _pendingTouches.erase(std::remove_if(_pendingTouches.begin(), _pendingTouches.end(),
                                         [](const Touch& t) {
                                             return t.m_phase == TouchPhase::Ended ||
                                                    t.m_phase == TouchPhase::Canceled;
                                         }),
                          _pendingTouches.end());
    for (Touch& touch : _pendingTouches)
    {
        // A finger without further events reads as Stationary with no movement next frame. Leaving
        // Began here also lets the next motion turn the phase to Moved.
        touch.m_phase = TouchPhase::Stationary;
        touch.m_deltaPosition = Vector2(0.0f);
    }
}

} // namespace engine
