/*
 * Turns settings text into a GameSettings and back. ReadSettingsText starts from the defaults and
 * lets ReadInput, ReadBindings and its own display and quality steps overwrite the fields that the
 * text holds. The readers add to one shared error list, and a single entry there discards the
 * whole result at the end, while values refused alone only leave a note. WriteSettingsText uses
 * the same field, source and action names, so a name changed on one side must change on the other.
 */
#include "game/settings/settings_file.h"

#include "engine/core/json_fields.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace Gribo {
namespace {

using engine::InputSource;
using Json = nlohmann::json;

// Given to the field reader as its range, so that a number outside a setting's own limits is not
// an error there and can still be clamped.
constexpr float kAnyNumber = std::numeric_limits<float>::max();
// Indexed by input source, so the order must follow the engine's. The assert below catches a
// changed count, not a changed order.
constexpr const char* kSourceNames[] = {"keys", "mouse", "gamepad", "sensors"};
static_assert(std::size(kSourceNames) == engine::kInputSourceCount);
constexpr const char* kQualities[] = {"auto", "low", "medium", "high"};

/// A number field brought into its range; missing: fallback.
float Clamped(const engine::JsonFields& fields, std::string_view key, float fallback, float lowest,
              float highest)
{
    // The clamp comes after the reading, so it holds the fallback to the same limits as a number
    // from the file.
    return std::clamp(fields.Number(key, fallback, -kAnyNumber, kAnyNumber), lowest, highest);
}

/// An array of count numbers; false (with an error) for anything else, true and untouched when missing.
bool Numbers(const engine::JsonFields& fields, std::string_view key, size_t count, float* out)
{
    // True for a missing field means "nothing wrong", not "numbers read"; a caller that must tell
    // the two apart has to ask Has itself.
    if (!fields.Has(key))
    {
        return true;
    }
    const Json& node = fields.Node().at(std::string(key));
    // The size must match exactly, since the loop below writes count floats into the caller's
    // array and reads as many from the node.
    if (!node.is_array() || node.size() != count ||
        !std::all_of(node.begin(), node.end(), [](const Json& n) { return n.is_number(); }))
    {
        fields.Error(key, "must be an array of " + std::to_string(count) + " numbers");
        return false;
    }
    for (size_t i = 0; i < count; ++i)
    {
        // Clamping as a double comes before the cast: 1e300 becomes 1000000, whereas a double
        // beyond float's range has no defined conversion to float.
        out[i] = static_cast<float>(std::clamp(node[i].get<double>(), -1e6, 1e6));
    }
    return true;
}

// Works in place: a field that is missing keeps the value tuning came in with, which is why the
// caller passes the defaults.
void ReadInput(const engine::JsonFields& input, engine::InputTuning& tuning)
{
    for (size_t i = 0; i < engine::kInputSourceCount; ++i)
    {
        const std::unique_ptr<engine::JsonFields> source = input.Child(kSourceNames[i]);
        if (source == nullptr)
        {
            continue;
        }
        engine::SourceTuning& into = tuning.m_sources[i];
        using engine::SourceTuning;
        into.m_sensitivity = Clamped(*source, "sensitivity", into.m_sensitivity,
                                     SourceTuning::kMinSensitivity, SourceTuning::kMaxSensitivity);
        into.m_smoothing = Clamped(*source, "smoothing", into.m_smoothing, 0.0f, SourceTuning::kMaxSmoothing);
        into.m_deadZone = Clamped(*source, "deadZone", into.m_deadZone, 0.0f, SourceTuning::kMaxDeadZone);
    }
    tuning.m_invertX = input.Flag("invertX", tuning.m_invertX);
    tuning.m_invertY = input.Flag("invertY", tuning.m_invertY);
    // Filled with the present offset because Numbers returns true without touching the array when
    // the field is missing; the assignment below then writes the same values back.
    float offset[2] = {tuning.m_stickOffset.x, tuning.m_stickOffset.y};
    if (Numbers(input, "stickOffset", 2, offset))
    {
        tuning.m_stickOffset = engine::Vector2(offset[0], offset[1]);
    }
    float neutral[3] = {0.0f, 0.0f, 0.0f};
    // Has is asked first because Numbers also returns true for a missing field. Without it, a file
    // that holds no tilt would set the optional to a zero vector instead of leaving it as it was.
    if (input.Has("neutralTilt") && Numbers(input, "neutralTilt", 3, neutral))
    {
        tuning.m_neutralAcceleration = engine::Vector3(neutral[0], neutral[1], neutral[2]);
    }
    // Runs last, because the offset and the tilt have so far been held only to plus or minus
    // 1000000 and not to the limits of InputTuning itself.
    tuning.Clamp();
}

// Handles each action alone. Its slots are replaced together or not at all, so one bad key name
// keeps the default for both keys of that action and leaves the other actions as read.
void ReadBindings(const engine::JsonFields& bindings, engine::InputBindings& into,
                  std::vector<std::string>& refused)
{
    if (const std::unique_ptr<engine::JsonFields> keys = bindings.Child("keys"))
    {
        for (size_t a = 0; a < engine::kKeyActionCount; ++a)
        {
            const auto action = static_cast<engine::KeyAction>(a);
            const std::string name(engine::KeyActionName(action));
            if (!keys->Has(name))
            {
                continue;
            }
            // Earlier fields may already have added errors, so only a count that grows during
            // Texts shows that this field is at fault. It is skipped without a note because any
            // error makes the whole file damaged.
            const size_t errors = keys->ErrorCount();
            const std::vector<std::string> names = keys->Texts(name);
            if (keys->ErrorCount() != errors)
            {
                continue;
            }
            std::array<engine::KeyCode, engine::kKeysPerAction> slots{};
            // The length is tested before the loop, as slots has room for kKeysPerAction keys
            // only: with three names for two slots, good starts false and the loop never runs.
            bool good = names.size() <= engine::kKeysPerAction;
            for (size_t s = 0; good && s < names.size(); ++s)
            {
                const std::optional<engine::KeyCode> key = engine::KeyFromName(names[s]);
                // An empty name is allowed and leaves its slot unbound. Any other name must be a
                // known key that is not fixed, and the first bad one ends the loop.
                good = names[s].empty() || (key && !engine::IsFixedKey(*key));
                slots[s] = names[s].empty() || !key ? engine::KeyCode::Unknown : *key;
            }
            if (!good)
            {
                refused.push_back(
                    keys->FieldPath(name) +
                    ": at most two keys the game knows and lets a player bind; kept the default");
                continue;
            }
            into.m_keys[a] = slots;
        }
    }
    if (const std::unique_ptr<engine::JsonFields> pad = bindings.Child("gamepad"))
    {
        for (size_t a = 0; a < engine::kPadActionCount; ++a)
        {
            const auto action = static_cast<engine::PadAction>(a);
            const std::string name(engine::PadActionName(action));
            if (!pad->Has(name))
            {
                continue;
            }
            const std::string button = pad->Text(name);
            const std::optional<engine::GamepadButton> found = engine::GamepadButtonFromName(button);
            // Empty text is tested before the lookup result, because it is a valid way to leave
            // the action without a button and not an unknown name.
            if (button.empty())
            {
                into.m_pad[a] = engine::GamepadButton::None;
            }
            else if (found)
            {
                into.m_pad[a] = *found;
            }
            else if (pad->IsText(name))
            {
                refused.push_back(pad->FieldPath(name) + ": no gamepad button \"" + button +
                                  "\" (A, B, X, Y, LB, RB); kept the default");
            }
        }
    }
}

/// The float as the shortest decimal that reads back as it (0.19, not 0.18999999761581421), so the
/// file stays readable to a player who opens it.
double Decimal(float value)
{
    char digits[32];
    // to_chars writes no terminating zero; the string built from digits to end supplies the one
    // that strtod needs.
    const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    return std::strtod(std::string(digits, end).c_str(), nullptr);
}

Json SourceJson(const engine::SourceTuning& source)
{
    return {{"sensitivity", Decimal(source.m_sensitivity)},
            {"smoothing", Decimal(source.m_smoothing)},
            {"deadZone", Decimal(source.m_deadZone)}};
}

} // namespace

// Parsing comes first and the fields are read only if it gave no error. The caller tells success
// by an empty m_damage; notes in m_refused can come with a success.
SettingsRead ReadSettingsText(std::string_view text)
{
    SettingsRead read;
    std::vector<engine::JsonFieldError> errors;
    const Json document = engine::ParseJson(text, kSettingsFileName, errors);
    GameSettings& settings = read.m_settings;
    if (errors.empty())
    {
        // Takes errors by name so that what the readers below report ends up in the list that is
        // checked at the end.
        const engine::JsonFields root(document, "", kSettingsFileName, errors);
        if (root.RequireObject())
        {
            if (const std::unique_ptr<engine::JsonFields> input = root.Child("input"))
            {
                ReadInput(*input, settings.m_tuning);
            }
            if (const std::unique_ptr<engine::JsonFields> bindings = root.Child("bindings"))
            {
                ReadBindings(*bindings, settings.m_bindings, read.m_refused);
            }
            if (const std::unique_ptr<engine::JsonFields> display = root.Child("display"))
            {
                settings.m_fullscreen = display->Flag("fullscreen", settings.m_fullscreen);
                settings.m_vsync = display->Flag("vsync", settings.m_vsync);
                settings.m_showFps = display->Flag("showFps", settings.m_showFps);
                settings.m_pauseOnFocusLoss = display->Flag("pauseOnFocusLoss", settings.m_pauseOnFocusLoss);
            }
            // A missing quality comes back as the default "auto", which is in the list, so the
            // note below is written only for text the file really holds.
            const std::string quality = root.Text("quality", settings.m_quality);
            if (std::find(std::begin(kQualities), std::end(kQualities), quality) != std::end(kQualities))
            {
                settings.m_quality = quality;
            }
            else if (root.IsText("quality"))
            {
                read.m_refused.push_back("quality: \"" + quality +
                                         "\" is not auto, low, medium or high; kept auto");
            }
        }
    }
    // Must stay after all the reading: input may already be filled in when a display field turns
    // out to have the wrong type, and this puts every setting back to its default. The notes go
    // too, since no field was kept or refused alone.
    if (!errors.empty())
    {
        read.m_damage = errors.front().Describe();
        read.m_settings = GameSettings();
        read.m_refused.clear();
    }
    return read;
}

std::string WriteSettingsText(const GameSettings& settings)
{
    const engine::InputTuning& tuning = settings.m_tuning;
    Json input = Json::object();
    for (size_t i = 0; i < engine::kInputSourceCount; ++i)
    {
        input[kSourceNames[i]] = SourceJson(tuning.m_sources[i]);
    }
    input["invertX"] = tuning.m_invertX;
    input["invertY"] = tuning.m_invertY;
    // Two numbers in braces become a JSON array, whereas a list made up of pairs that start with a
    // string, as in SourceJson, becomes an object.
    input["stickOffset"] = {Decimal(tuning.m_stickOffset.x), Decimal(tuning.m_stickOffset.y)};
    // Left out while no neutral reading is set, so that reading the text back leaves the optional
    // unset as well.
    if (tuning.m_neutralAcceleration)
    {
        const engine::Vector3& n = *tuning.m_neutralAcceleration;
        input["neutralTilt"] = {Decimal(n.x), Decimal(n.y), Decimal(n.z)};
    }
    Json keys = Json::object();
    for (size_t a = 0; a < engine::kKeyActionCount; ++a)
    {
        Json names = Json::array();
        // Writes one name per slot in slot order, so each key comes back in the place it had.
        for (engine::KeyCode key : settings.m_bindings.m_keys[a])
        {
            names.push_back(std::string(engine::KeyName(key)));
        }
        keys[std::string(engine::KeyActionName(static_cast<engine::KeyAction>(a)))] = names;
    }
    Json pad = Json::object();
    for (size_t a = 0; a < engine::kPadActionCount; ++a)
    {
        pad[std::string(engine::PadActionName(static_cast<engine::PadAction>(a)))] =
            std::string(engine::GamepadButtonName(settings.m_bindings.m_pad[a]));
    }
    const Json document = {{"input", input},
                           {"bindings", {{"keys", keys}, {"gamepad", pad}}},
                           {"display",
                            {{"fullscreen", settings.m_fullscreen},
                             {"vsync", settings.m_vsync},
                             {"showFps", settings.m_showFps},
                             {"pauseOnFocusLoss", settings.m_pauseOnFocusLoss}}},
                           {"quality", settings.m_quality}};
    return document.dump(2) + "\n";
}

} // namespace Gribo
