/*
 * Reads a text script of inputs and answers, for a given frame, what the script is doing. Each
 * line becomes one ScriptStep: ParseRange fills in its frames, then ParseAction its action, and
 * names and ranges are checked at that point so that a mistake is reported with file and line. The
 * query methods scan all the steps on every call and keep no state between frames, so frames can
 * be asked about in any order. Where steps of one kind overlap, their order in the script decides,
 * except for pad buttons and hops, which add up.
 */
#include "app/input_script.h"

#include "engine/input/input_service.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// Names are matched exactly, including case. The message for an unknown key lists them by hand, so
// a new entry has to be added there too.
constexpr std::pair<const char*, engine::KeyCode> kKeys[] = {
    {"Left", engine::KeyCode::Left},     {"Right", engine::KeyCode::Right},
    {"Up", engine::KeyCode::Up},         {"Down", engine::KeyCode::Down},
    {"A", engine::KeyCode::A},           {"D", engine::KeyCode::D},
    {"S", engine::KeyCode::S},           {"W", engine::KeyCode::W},
    {"Space", engine::KeyCode::Space},   {"Return", engine::KeyCode::Return},
    {"Escape", engine::KeyCode::Escape},
};

using PadButton = bool engine::GamepadState::*;
// Pointers to members let one table serve both sides: ParseAction checks a name against it, and
// PadAt uses it to find the field to set. "stick" has no entry because it carries a vector, not a
// button state.
constexpr std::pair<const char*, PadButton> kPadButtons[] = {
    {"A", &engine::GamepadState::m_buttonA},         {"B", &engine::GamepadState::m_buttonB},
    {"X", &engine::GamepadState::m_buttonX},         {"Y", &engine::GamepadState::m_buttonY},
    {"LB", &engine::GamepadState::m_leftShoulder},   {"RB", &engine::GamepadState::m_rightShoulder},
    {"Start", &engine::GamepadState::m_buttonStart}, {"Up", &engine::GamepadState::m_dpadUp},
    {"Down", &engine::GamepadState::m_dpadDown},     {"Left", &engine::GamepadState::m_dpadLeft},
    {"Right", &engine::GamepadState::m_dpadRight},
};

std::string Trim(const std::string& text)
{
    // The carriage return is among the trimmed characters, so scripts with Windows line ends read
    // the same as others.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool Whole(const std::string& text, int64_t& out)
{
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && at == end;
}

bool Number(const std::string& text, float& out)
{
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // Empty text needs its own test, since strtof would leave end at the start, which is then also
    // the end. Infinity and nan are refused.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

// True means out holds exactly count numbers, so callers may index it. Each part is trimmed, which
// allows "0.3, 0, -0.95".
bool Numbers(const std::string& text, size_t count, std::vector<float>& out)
{
    out.clear();
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ','))
    {
        float value = 0.0f;
        if (!Number(Trim(part), value))
        {
            return false;
        }
        out.push_back(value);
    }
    return out.size() == count;
}

/// "frame N" or "frames A-B", both 1 or more, A <= B.
bool ParseRange(const std::string& text, ScriptStep& step)
{
    if (text.rfind("frames ", 0) == 0)
    {
        const std::string range = Trim(text.substr(7));
        // Splits at the first dash: "10-20" gives 10 and 20. In "-5-9" that dash is at position 0,
        // so the first number is empty and the range fails.
        const size_t dash = range.find('-');
        return dash != std::string::npos && Whole(Trim(range.substr(0, dash)), step.first) &&
               Whole(Trim(range.substr(dash + 1)), step.last) && step.first >= 1 && step.last >= step.first;
    }
    if (text.rfind("frame ", 0) != 0 || !Whole(Trim(text.substr(6)), step.first) || step.first < 1)
    {
        return false;
    }
    // A single frame is stored as a range of one, so the query methods need only one comparison
    // for both forms.
    step.last = step.first;
    return true;
}

/// The action after the colon; "" when it is good, else what is wrong.
std::string ParseAction(const std::string& text, ScriptStep& step)
{
    // Without a space find returns npos, and substr then takes the whole text as the verb, as with
    // a plain "hop".
    const size_t space = text.find(' ');
    const std::string verb = text.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : Trim(text.substr(space + 1));
    std::vector<float> numbers;
    if (verb == "hold")
    {
        step.kind = ScriptStep::Kind::Hold;
        const size_t equals = rest.find('=');
        step.name = Trim(rest.substr(0, equals));
        if (equals == std::string::npos || !Number(Trim(rest.substr(equals + 1)), step.value))
        {
            return "hold needs NAME=VALUE (for example hold Horizontal=0.6)";
        }
        // Checked while parsing, so a misspelled name stops the script with a message instead of
        // being held without effect.
        return engine::InputService::IsKnownInput(step.name)
                   ? ""
                   : "no input named \"" + step.name +
                         "\" (known: Horizontal, Vertical, Mouse X, Mouse Y, Fire1)";
    }
    if (verb == "tilt")
    {
        step.kind = ScriptStep::Kind::Tilt;
        if (!Numbers(rest, 3, numbers))
        {
            return "tilt needs X,Y,Z in g (for example tilt 0.3,0,-0.95)";
        }
        step.vector = engine::Vector3(numbers[0], numbers[1], numbers[2]);
        return "";
    }
    if (verb == "hop")
    {
        step.kind = ScriptStep::Kind::Hop;
        return rest.empty() ? "" : "hop takes nothing after it";
    }
    if (verb == "click")
    {
        step.kind = ScriptStep::Kind::Click;
        if (!Numbers(rest, 2, numbers) || numbers[0] < 0.0f || numbers[0] > 1.0f || numbers[1] < 0.0f ||
            numbers[1] > 1.0f)
        {
            return "click needs X,Y in 0..1 of the window from the top left (for example click 0.5,0.62)";
        }
        // Relies on ParseRange having filled in the frames first. "frames 5-5" passes, since it
        // covers one frame.
        if (step.last != step.first)
        {
            return "a click happens at one frame (frame N: click X,Y)";
        }
        step.vector = engine::Vector3(numbers[0], numbers[1], 0.0f);
        return "";
    }
    if (verb == "key")
    {
        step.kind = ScriptStep::Kind::Key;
        for (const auto& [name, key] : kKeys)
        {
            if (rest == name)
            {
                step.key = key;
                return "";
            }
        }
        return "no key named \"" + rest +
               "\" (known: Left, Right, Up, Down, A, D, S, W, Space, Return, Escape)";
    }
    if (verb == "pad")
    {
        step.kind = ScriptStep::Kind::Pad;
        if (rest.rfind("stick", 0) == 0)
        {
            if (!Numbers(Trim(rest.substr(5)), 2, numbers) || std::abs(numbers[0]) > 1.0f ||
                std::abs(numbers[1]) > 1.0f)
            {
                return "pad stick needs X,Y in -1..1, y up (for example pad stick 0,-1)";
            }
            // PadAt recognises a stick step by this name; the button entries store their table
            // name in the same field.
            step.name = "stick";
            step.vector = engine::Vector3(numbers[0], numbers[1], 0.0f);
            return "";
        }
        for (const auto& [name, button] : kPadButtons)
        {
            if (rest == name)
            {
                step.name = name;
                return "";
            }
        }
        return "no pad button named \"" + rest +
               "\" (known: A, B, X, Y, LB, RB, Start, Up, Down, Left, Right, stick X,Y)";
    }
    return "unknown step \"" + verb + "\" (known: hold, tilt, hop, click, key, pad)";
}

} // namespace

// Looks at the whole script, not at one frame: a single tilt or hop anywhere is enough.
bool InputScript::DrivesSensors() const
{
    for (const ScriptStep& step : steps)
    {
        if (step.kind == ScriptStep::Kind::Tilt || step.kind == ScriptStep::Kind::Hop)
        {
            return true;
        }
    }
    return false;
}

std::vector<std::pair<std::string, float>> InputScript::HoldsAt(int64_t frame) const
{
    std::vector<std::pair<std::string, float>> holds;
    for (const ScriptStep& step : steps)
    {
        if (step.kind != ScriptStep::Kind::Hold || frame < step.first || frame > step.last)
        {
            continue;
        }
        bool replaced = false;
        for (auto& held : holds)
        {
            if (held.first == step.name)
            {
                held.second = step.value;
                replaced = true;
            }
        }
        if (!replaced)
        {
            holds.emplace_back(step.name, step.value);
        }
    }
    return holds;
}

// Buttons from all the steps active at this frame are pressed together, while for the stick the
// last active step wins.
engine::GamepadState InputScript::PadAt(int64_t frame) const
{
    engine::GamepadState pad;
    for (const ScriptStep& step : steps)
    {
        if (step.kind != ScriptStep::Kind::Pad || frame < step.first || frame > step.last)
        {
            continue;
        }
        if (step.name == "stick")
        {
            pad.m_leftStick = engine::Vector2(step.vector);
        }
        for (const auto& [name, button] : kPadButtons)
        {
            if (step.name == name)
            {
                pad.*button = true;
            }
        }
    }
    return pad;
}

// The result points into steps, so it is valid only while the script exists and its steps are not
// changed. Null means no tilt is active at this frame; the last active one wins.
const engine::Vector3* InputScript::TiltAt(int64_t frame) const
{
    const engine::Vector3* tilt = nullptr;
    for (const ScriptStep& step : steps)
    {
        if (step.kind == ScriptStep::Kind::Tilt && frame >= step.first && frame <= step.last)
        {
            tilt = &step.vector;
        }
    }
    return tilt;
}

// True on every frame of the step's range, so "frames 10-12: hop" answers true three times.
bool InputScript::HopAt(int64_t frame) const
{
    for (const ScriptStep& step : steps)
    {
        if (step.kind == ScriptStep::Kind::Hop && frame >= step.first && frame <= step.last)
        {
            return true;
        }
    }
    return false;
}

// Stops at the first bad line and then leaves out untouched, since the steps are gathered in a
// local script and moved over only at the end. error is written only on failure, and must then
// point to a string.
bool ParseInputScript(const std::string& text, const std::string& fileName, InputScript& out,
                      std::string* error)
{
    InputScript script;
    std::stringstream lines(text);
    std::string line;
    // The count goes up in the loop header, so blank and comment lines are counted and the number
    // matches what an editor shows.
    for (int number = 1; std::getline(lines, line); ++number)
    {
        // Everything from the first # is dropped, so a comment may also follow a step on its line.
        const std::string trimmed = Trim(line.substr(0, line.find('#')));
        if (trimmed.empty())
        {
            continue;
        }
        const auto fail = [&](const std::string& why) {
            *error = fileName + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        const size_t colon = trimmed.find(':');
        ScriptStep step;
        if (colon == std::string::npos || !ParseRange(Trim(trimmed.substr(0, colon)), step))
        {
            return fail("a step begins with \"frame N:\" or \"frames A-B:\" (frames from 1, A <= B)");
        }
        const std::string why = ParseAction(Trim(trimmed.substr(colon + 1)), step);
        if (!why.empty())
        {
            return fail(why);
        }
        script.steps.push_back(std::move(step));
    }
    out = std::move(script);
    return true;
}

bool LoadInputScript(const std::string& file, InputScript& out, std::string* error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        *error = file + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    // An empty file puts nothing into text, and the parse then succeeds with a script that has no
    // steps.
    text << in.rdbuf();
    return ParseInputScript(text.str(), file, out, error);
}

} // namespace app
