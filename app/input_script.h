// Scripted input (--script FILE): a small text format that drives a run without a player, so a
// run can be recorded again whenever the simulation changes on purpose. One step per line:
//
//   # a comment
//   frames 1-120: hold Horizontal=0.6
//   frames 60-200: tilt 0.3,0,-0.95
//   frame 150: hop
//   frame 240: click 0.5,0.62
//   frames 300-302: key Escape
//   frames 320-330: pad Down
//   frames 340-400: pad stick 0.9,0
//
// Frames count from 1 and ranges include both ends. docs/replays.md describes every step.
#pragma once

#include "engine/input/gamepads.h"
#include "engine/math/math_types.h"
#include "engine/platform/platform_events.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct ScriptStep
{
    enum class Kind
    {
        Hold,
        Tilt,
        Hop,
        Click,
        Key,
        /// A gamepad button held, or the left stick held at a deflection.
        Pad,
    };
    Kind kind = Kind::Hold;
    int64_t first = 1;
    int64_t last = 1;
    /// Hold: the input's name; Pad: the button's ("A", "Start", "Up", ...) or "stick".
    std::string name;
    /// Hold: the value.
    float value = 0.0f;
    /// Tilt: the accelerometer reading in g; Click: x, y in 0..1 of the window from the top left;
    /// Pad stick: x, y in -1..1.
    engine::Vector3 vector{0.0f};
    engine::KeyCode key = engine::KeyCode::Unknown;
};

struct InputScript
{
    std::vector<ScriptStep> steps;

    /// Whether a step drives the sensors (tilt or hop).
    bool DrivesSensors() const;
    /// Holds of that frame, later lines winning for the same name.
    std::vector<std::pair<std::string, float>> HoldsAt(int64_t frame) const;
    /// The tilt of that frame, if a step gives one.
    const engine::Vector3* TiltAt(int64_t frame) const;
    bool HopAt(int64_t frame) const;
    /// The gamepad the script holds at that frame (nothing pressed without pad steps).
    engine::GamepadState PadAt(int64_t frame) const;
};

/// False with "FILE:LINE: what is wrong" in *error.
bool ParseInputScript(const std::string& text, const std::string& fileName, InputScript& out,
                      std::string* error);
bool LoadInputScript(const std::string& file, InputScript& out, std::string* error);

} // namespace app
