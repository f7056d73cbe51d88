// Input of one engine: named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y") and buttons
// ("Fire1"), keys, the mouse, touches and the device sensors. Keys, pointer and touch input come
// from the platform's events, so scripts and tests inject them the same way a window does;
// gamepads are read through SDL. Everything is updated once, at the start of each frame: a press
// reads as "down" for that whole frame. Sensors are absent on a desktop unless simulated (tests,
// replays, or a gamepad or the mouse driving them).
#pragma once

#include "engine/core/engine_service.h"
#include "engine/input/axis_smoothing.h"
#include "engine/input/gamepads.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_tuning.h"
#include "engine/math/math_types.h"
#include "engine/platform/platform_events.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PlatformService;

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    int64_t m_fingerId = 0;
    /// Pixels, origin at the bottom left of the screen.
    Vector2 m_position{0.0f};
    /// Movement since the last frame, pixels (y up).
    Vector2 m_deltaPosition{0.0f};
    TouchPhase m_phase = TouchPhase::Began;
};

/// What drives the simulated sensors on a desktop.
enum class TiltSource
{
    /// Only what SetSimulatedAcceleration / SetSimulatedUserAcceleration set.
    Fixed,
    /// Left stick tilts (up to 45 degrees), button B pushes.
    Gamepad,
    /// Pointer position from the window centre tilts, right button pushes.
    Mouse,
};

/// What the devices read in one frame apart from the platform's events: the gamepad and the
/// sensors (whatever drives them). Recorded by replays and played back in place of the devices.
struct DeviceReading
{
    GamepadState pad;
    Vector3 acceleration{0.0f, 0.0f, -1.0f};
    Vector3 userAcceleration{0.0f};
};

class InputService final : public EngineService, public PlatformEventListener
{
public:
    /// Listens to the platform's events from now on. Services live as long as their engine, so it
    /// never leaves the platform's listeners (the engine destroys the platform first).
    explicit InputService(PlatformService& platform);
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    // ---- named axes and buttons ----
    /// Smoothed value in -1..1 ("Mouse X/Y": motion of this frame); 0 (and a log line) when unknown.
    float GetAxis(std::string_view name) const;
    /// Without smoothing: -1, 0 or 1 for keys, the stick after its dead zone.
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    /// Holds an axis at value, or a button pressed (value != 0), whatever the devices say; false for
    /// an unknown name.
    bool Hold(std::string_view name, float value);
    static bool IsKnownInput(std::string_view name);
    /// Replaces every hold at once (a scripted run changes them frame by frame); a name held before
    /// and still held keeps counting as held, so its button is not "down" again. False (and nothing
    /// changed) when a name is unknown or a value not finite.
    bool SetHolds(const std::vector<std::pair<std::string, float>>& holds);
    std::vector<std::pair<std::string, float>> Holds() const;

    // ---- keys and mouse ----
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    /// 0 left, 1 right, 2 middle.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// Pixels, origin at the bottom left of the screen.
    Vector2 MousePosition() const;

    // ---- touches ----
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const { return _touches.at(static_cast<size_t>(index)); }
    /// The left mouse button acts as a finger (for runs that play as on a phone).
    void SetTouchesFromMouse(bool enabled) { _touchesFromMouse = enabled; }
    bool TouchesFromMouse() const { return _touchesFromMouse; }

    // ---- sensors ----
    bool HasAccelerometer() const { return _hasAccelerometer; }
    bool HasGyroscope() const { return _hasGyroscope; }
    void SetSensorsPresent(bool accelerometer, bool gyroscope);
    /// In g, device axes (x toward the right edge, y toward the top edge, z out of the screen);
    /// zero without an accelerometer.
    Vector3 Acceleration() const;
    bool GyroEnabled() const { return _gyroEnabled; }
    void SetGyroEnabled(bool enabled) { _gyroEnabled = enabled; }
    /// Acceleration the user gives the device, gravity excluded, in g; zero unless the gyroscope is
    /// present and enabled.
    Vector3 GyroUserAcceleration() const;
    /// Used while the tilt source is Fixed.
    void SetSimulatedAcceleration(const Vector3& reading) { _fixedAcceleration = reading; }
    void SetSimulatedUserAcceleration(const Vector3& reading) { _fixedUserAcceleration = reading; }
    void SetTiltSource(TiltSource source) { _tiltSource = source; }

    int GamepadCount() const { return _gamepads.Count(); }
    /// The gamepads together as read at the start of this frame (a replay's reading while it plays).
    const GamepadState& Pad() const { return _pad; }
    /// Whether a button of the pad went down this frame (it was up the frame before).
    bool PadWentDown(bool GamepadState::*button) const { return _pad.*button && !(_padPrevious.*button); }
    /// Pressed on top of the real gamepads from the next frame on, until replaced (scripts, tests).
    void SetScriptedPad(const GamepadState& pad) { _scriptedPad = pad; }

    // ---- the player's preferences ----
    /// How each source feels; brought into range first.
    void SetTuning(InputTuning tuning);
    const InputTuning& Tuning() const { return _tuning; }
    void SetBindings(const InputBindings& bindings) { _bindings = bindings; }
    const InputBindings& Bindings() const { return _bindings; }
    /// While locked (scripted, recorded and replayed runs) the default tuning and bindings stand
    /// in for the player's, so such a run plays the same whatever the player chose.
    void SetPreferencesLocked(bool locked) { _preferencesLocked = locked; }
    bool PreferencesLocked() const { return _preferencesLocked; }
    /// The stick's reading now becomes its rest; false (nothing changed) without a gamepad.
    bool CalibrateStick();
    /// The device's reading now becomes level; false (nothing changed) without an accelerometer.
    bool CalibrateSensors();
    /// The first bindable key pressed this frame (Unknown when none), for a rebinding row.
    KeyCode BindableKeyDown() const;
    /// The first gamepad button pressed this frame (None when none).
    GamepadButton PadButtonDown() const;

    // ---- replays ----
    /// What the gamepad and the sensors read at the start of this frame.
    DeviceReading LastReading() const { return {_pad, _acceleration, _userAcceleration}; }
    /// The next frame start reads this instead of the gamepad and the sensors' sources.
    void PlayReading(const DeviceReading& reading) { _playedReading = reading; }

    void OnPlatformEvent(const PlatformEvent& event) override;
    void OnFrameStart(Engine& engine) override;

private:
    enum class Axis
    {
        Horizontal,
        Vertical,
        MouseX,
        MouseY,
        Count,
    };
    static constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);
    static constexpr size_t kAxisCount = static_cast<size_t>(Axis::Count);
    struct KeyState
    {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct HeldInput
    {
        std::string name;
        float value;
        /// A held button reads as "down" in its first frame only.
        bool seen = false;
    };

    HeldInput* FindHold(std::string_view name);
    static int AxisIndex(std::string_view name);
    void WarnUnknown(std::string_view name) const;
    void Pointer(const PlatformEvent& event);
    void Finger(const PlatformEvent& event, int64_t fingerId);
    void UpdateAxes(float deltaSeconds);
    void UpdateMouseAxes(float deltaSeconds);
    void UpdateFire();
    void UpdateSensors(float deltaSeconds);
    bool BoundKeyHeld(KeyAction action) const;
    const InputTuning& ActiveTuning() const;
    const InputBindings& ActiveBindings() const;
    void Publish();

    PlatformService& _platform;
    Gamepads _gamepads;
    GamepadState _pad;
    GamepadState _padPrevious;
    GamepadState _scriptedPad;
    bool _padFirePrevious = false;
    AxisSettings _settings;
    InputTuning _tuning = InputTuning::Defaults();
    InputBindings _bindings = InputBindings::Defaults();
    bool _preferencesLocked = false;

    // Events land in the pending state; each frame start publishes it and clears its edges.
    std::array<KeyState, kKeyCount> _pendingKeys{};
    std::array<KeyState, kKeyCount> _keys{};
    std::array<KeyState, 3> _pendingMouseButtons{};
    std::array<KeyState, 3> _mouseButtons{};
    Vector2 _mouseWindow{0.0f};
    Vector2 _pendingMouseDelta{0.0f};
    Vector2 _mouseDelta{0.0f};

    std::array<float, kAxisCount> _smoothed{};
    // Each source's value after its own smoothing, before the strongest is taken.
    std::array<float, 2> _keyValue{};
    std::array<float, 2> _padValue{};
    std::array<float, 2> _mouseValue{};
    std::array<float, kAxisCount> _axis{};
    std::array<float, kAxisCount> _axisRaw{};
    bool _fireHeld = false;
    bool _fireDown = false;
    bool _fireUp = false;
    std::vector<HeldInput> _holds;

    std::vector<Touch> _pendingTouches;
    std::vector<Touch> _touches;
    bool _touchesFromMouse = false;

    bool _hasAccelerometer = false;
    bool _hasGyroscope = false;
    bool _gyroEnabled = false;
    TiltSource _tiltSource = TiltSource::Fixed;
    Vector3 _fixedAcceleration{0.0f, 0.0f, -1.0f};
    Vector3 _fixedUserAcceleration{0.0f};
    Vector3 _acceleration{0.0f, 0.0f, -1.0f};
    /// What the live source read before the tuning.
    Vector3 _untunedAcceleration{0.0f, 0.0f, -1.0f};
    Vector3 _userAcceleration{0.0f};
    std::optional<DeviceReading> _playedReading;
    mutable std::vector<std::string> _warned;
};

} // namespace engine
