// Scripted input (--script FILE): a small text format that drives a run without a player, so a
// run can be recorded again whenever the simulation changes on purpose. One step per line:
//
//   # a comment
//   frames 1-120: hold Horizontal=0.6
//   frames 60-200: tilt 0.3,0,-0.95
//   frame 150: hop
//   frame 240: click 0.5,0.62
//   frames 300-302: key Escape
//
// Frames count from 1 and ranges include both ends. docs/replays.md describes every step.
#pragma once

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
    };
    Kind kind = Kind::Hold;
    int64_t first = 1;
    int64_t last = 1;
    /// Hold: the input's name.
    std::string name;
    /// Hold: the value.
    float value = 0.0f;
    /// Tilt: the accelerometer reading in g; Click: x, y in 0..1 of the window from the top left.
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
};

/// False with "FILE:LINE: what is wrong" in *error.
bool ParseInputScript(const std::string& text, const std::string& fileName, InputScript& out,
                      std::string* error);
bool LoadInputScript(const std::string& file, InputScript& out, std::string* error);

} // namespace app
