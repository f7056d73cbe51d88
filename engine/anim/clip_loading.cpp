/*
 * Turns the JSON text of an animation clip into an immutable AnimationClip. ParseClip reads the
 * tracks, then the events, then settles the length from the latest time found in either. For each
 * track, raw keys are read first and become curves only once the whole list is known, because
 * automatic and linear tangents depend on the neighbouring keys. Problems are added to a shared
 * error list and reading mostly goes on, so one call can report several. Any new error makes the
 * result nullptr, so half-valid data built on the way does not get out.
 */
#include "engine/anim/animation_loading.h"
#include "engine/anim/json_reader.h"
#include "engine/anim/string_hash.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::anim_detail {
namespace {

constexpr float kMaxSeconds = 3600.0f;
constexpr float kMaxValue = 1.0e6f;
// A step tangent is passed on as an infinite slope. It cannot be confused with a slope from the
// file, since ReadChannels refuses values that are not finite.
constexpr float kHold = std::numeric_limits<float>::infinity();

enum class TangentMode
{
    Auto,
    Linear,
    Flat,
    Step,
    Explicit,
};

// How one side of a key gets its slope. The slopes count only in Explicit mode, one per channel.
struct TangentChoice
{
    TangentMode mode = TangentMode::Auto;
    float slopes[kMaxPropertyChannels] = {};
};

// A key as the file gives it, with all channels together and the tangents not yet turned into
// slopes.
struct RawKey
{
    float time = 0.0f;
    float values[kMaxPropertyChannels] = {};
    TangentChoice in;
    TangentChoice out;
};

// Explicit has no name here, as it is chosen by giving numbers. An unknown name leaves the output
// as it was, so callers keep their fallback.
bool ModeFromName(const std::string& name, TangentMode* mode)
{
    static const std::pair<const char*, TangentMode> kModes[] = {{"auto", TangentMode::Auto},
                                                                 {"linear", TangentMode::Linear},
                                                                 {"flat", TangentMode::Flat},
                                                                 {"step", TangentMode::Step}};
    for (const auto& [text, value] : kModes)
    {
        if (name == text)
        {
            *mode = value;
            return true;
        }
    }
    return false;
}

// A number for a one-channel property, else an array with one number per channel.
bool ReadChannels(JsonReader& key, std::string_view field, int channels, float* out)
{
    // at() throws when the field is absent, so callers check with Has first.
    const nlohmann::json& node = key.Node().at(std::string(field));
    if (node.is_number() && channels == 1)
    {
        out[0] = node.get<float>();
    }
    else if (node.is_array() && static_cast<int>(node.size()) == channels &&
             std::all_of(node.begin(), node.end(), [](const nlohmann::json& v) { return v.is_number(); }))
    {
        for (int c = 0; c < channels; ++c)
        {
            out[c] = node[c].get<float>();
        }
    }
    else
    {
        key.Error(field, channels == 1 ? "must be a number"
                                       : "must be an array of " + std::to_string(channels) + " numbers");
        return false;
    }
    // The range check runs after out has been filled, so out may hold refused values when this
    // returns false.
    for (int c = 0; c < channels; ++c)
    {
        if (!std::isfinite(out[c]) || std::fabs(out[c]) > kMaxValue)
        {
            key.Error(field, "holds a value out of range");
            return false;
        }
    }
    return true;
}

// Accepts a mode name, a slope, or one slope per channel. An absent or faulty field leaves the
// fallback mode in force.
TangentChoice ReadTangent(JsonReader& key, std::string_view field, int channels, TangentMode fallback)
{
    TangentChoice choice;
    choice.mode = fallback;
    if (!key.Has(field))
    {
        return choice;
    }
    const nlohmann::json& node = key.Node().at(std::string(field));
    if (node.is_string())
    {
        if (!ModeFromName(node.get<std::string>(), &choice.mode))
        {
            key.Error(field, "must be a slope or one of auto, linear, flat, step");
        }
        return choice;
    }
    // The mode changes only on success, so slopes that were refused stay unused.
    if (ReadChannels(key, field, channels, choice.slopes))
    {
        choice.mode = TangentMode::Explicit;
    }
    return choice;
}

// Units per second between two neighbouring keys. The times must differ, which is why ReadKeys
// demands rising ones.
float SegmentSlope(const RawKey& a, const RawKey& b, int c)
{
    return (b.values[c] - a.values[c]) / (b.time - a.time);
}

// Monotone smoothing: the slope through the neighbours, flattened at extremes and limited so that a
// segment never overshoots its two keys; flat at the ends.
float AutoSlope(const std::vector<RawKey>& keys, size_t i, int c)
{
    if (i == 0 || i + 1 >= keys.size())
    {
        return 0.0f;
    }
    const float before = SegmentSlope(keys[i - 1], keys[i], c);
    const float after = SegmentSlope(keys[i], keys[i + 1], c);
    // A sign change means the key is a peak or a valley, and a zero means a level stretch on one
    // side. Both get a flat tangent.
    if (before * after <= 0.0f)
    {
        return 0.0f;
    }
    const float slope =
        (keys[i + 1].values[c] - keys[i - 1].values[c]) / (keys[i + 1].time - keys[i - 1].time);
    // For values 0, 0.1 and 4 at 0, 1 and 2 s, the slopes are 0.1 and 3.9 and the one through the
    // neighbours is 2. The limit of 3 * 0.1 cuts it to 0.3.
    const float limit = 3.0f * std::min(std::fabs(before), std::fabs(after));
    return std::copysign(std::min(std::fabs(slope), limit), slope);
}

float ResolveTangent(const TangentChoice& choice, const std::vector<RawKey>& keys, size_t i, int c,
                     bool incoming)
{
    switch (choice.mode)
    {
    case TangentMode::Explicit:
        return choice.slopes[c];
    case TangentMode::Flat:
        return 0.0f;
    case TangentMode::Step:
        return kHold;
    case TangentMode::Linear:
        // A single key has no segment to take a slope from.
        if (keys.size() < 2)
        {
            return 0.0f;
        }
        // Each side uses the segment it borders. The first key's incoming side and the last key's
        // outgoing side have none and borrow the nearest one.
        if (incoming)
        {
            return i == 0 ? SegmentSlope(keys[0], keys[1], c) : SegmentSlope(keys[i - 1], keys[i], c);
        }
        return i + 1 >= keys.size() ? SegmentSlope(keys[i - 1], keys[i], c)
                                    : SegmentSlope(keys[i], keys[i + 1], c);
    case TangentMode::Auto:
        break;
    }
    return AutoSlope(keys, i, c);
}

std::vector<RawKey> ReadKeys(JsonReader& track, const PropertyBinding& binding, TangentMode trackMode)
{
    std::vector<RawKey> keys;
    const bool discrete = binding.m_kind == PropertyKind::Discrete;
    for (JsonReader& key : track.Items("keys"))
    {
        if (!key.RequireObject())
        {
            continue;
        }
        key.AllowOnly({"t", "v", "in", "out"});
        RawKey raw;
        raw.time = key.Number("t", 0.0f, 0.0f, kMaxSeconds);
        // Both fields must be present before going on: a missing time would pass as 0, and
        // ReadChannels would throw on a missing value.
        if (!key.Has("t") || !key.Has("v"))
        {
            key.Error(key.Has("t") ? "v" : "t", "is missing");
            continue;
        }
        if (!ReadChannels(key, "v", binding.m_channels, raw.values))
        {
            continue;
        }
        if (discrete && raw.values[0] != 0.0f && raw.values[0] != 1.0f)
        {
            key.Error("v", "must be 0 or 1 for " + binding.m_component + "." + binding.m_property);
        }
        // A key out of order is reported but kept, so the keys after it are compared with its
        // time.
        if (!keys.empty() && raw.time <= keys.back().time)
        {
            key.Error("t", "must be later than the time of the key before");
        }
        // Discrete properties default to step whatever the track's mode is, though a key's own
        // "in" or "out" still wins.
        raw.in = ReadTangent(key, "in", binding.m_channels, discrete ? TangentMode::Step : trackMode);
        raw.out = ReadTangent(key, "out", binding.m_channels, discrete ? TangentMode::Step : trackMode);
        keys.push_back(raw);
    }
    if (keys.empty())
    {
        track.Error("keys", "must hold at least one key");
    }
    return keys;
}

// Splits the keys into one curve per channel. The curves share key times and modes, but slopes are
// worked out channel by channel.
std::vector<AnimationCurve> BuildCurves(const std::vector<RawKey>& keys, int channels)
{
    std::vector<AnimationCurve> curves;
    for (int c = 0; c < channels; ++c)
    {
        std::vector<Keyframe> frames;
        for (size_t i = 0; i < keys.size(); ++i)
        {
            frames.push_back(Keyframe{keys[i].time, keys[i].values[c],
                                      ResolveTangent(keys[i].in, keys, i, c, true),
                                      ResolveTangent(keys[i].out, keys, i, c, false)});
        }
        curves.emplace_back(std::move(frames));
    }
    return curves;
}

void ReadTrack(JsonReader& track, const BindingRegistry& bindings, AnimationClip& clip, float* lastTime)
{
    if (!track.RequireObject())
    {
        return;
    }
    track.AllowOnly({"path", "component", "property", "tangents", "keys"});
    ClipTrack result;
    result.m_path = track.Text("path", "");
    const std::string component = track.RequiredText("component");
    const std::string property = track.RequiredText("property");
    TangentMode trackMode = TangentMode::Auto;
    if (!ModeFromName(track.Text("tangents", "auto"), &trackMode))
    {
        track.Error("tangents", "must be one of auto, linear, flat, step");
    }
    result.m_binding = bindings.Find(component, property);
    // Without a binding the keys cannot be read, because it supplies the channel count and whether
    // the values are discrete.
    if (result.m_binding == nullptr)
    {
        if (!component.empty() && !property.empty())
        {
            track.ErrorHere("no animatable property " + component + "." + property +
                            " (known: " + bindings.Describe() + ")");
        }
        return;
    }
    // One clip may animate a property of an object only once. Two such tracks would get the same
    // slot from SlotFor, and the later one would overwrite the earlier when sampled.
    for (const ClipTrack& other : clip.m_tracks)
    {
        if (other.m_path == result.m_path && other.m_binding == result.m_binding)
        {
            track.ErrorHere("animates " + component + "." + property + " of \"" + result.m_path +
                            "\" a second time");
            return;
        }
    }
    const std::vector<RawKey> keys = ReadKeys(track, *result.m_binding, trackMode);
    if (keys.empty())
    {
        return;
    }
    *lastTime = std::max(*lastTime, keys.back().time);
    result.m_channels = BuildCurves(keys, result.m_binding->m_channels);
    clip.m_tracks.push_back(std::move(result));
}

void ReadEvent(JsonReader& event, AnimationClip& clip)
{
    if (!event.RequireObject())
    {
        return;
    }
    event.AllowOnly({"t", "method", "int", "float", "string", "hash"});
    ClipEvent result;
    if (!event.Has("t"))
    {
        event.Error("t", "is missing");
    }
    result.m_timeSeconds = event.Number("t", 0.0f, 0.0f, kMaxSeconds);
    result.m_method = event.RequiredText("method");
    // Counts the argument fields given. Each assignment replaces the one before, so more than one
    // is reported rather than letting the last win.
    int arguments = 0;
    if (event.Has("int"))
    {
        result.m_argument =
            event.Integer("int", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ++arguments;
    }
    if (event.Has("float"))
    {
        result.m_argument = event.Number("float", 0.0f, -kMaxValue, kMaxValue);
        ++arguments;
    }
    if (event.Has("string"))
    {
        result.m_argument = event.Text("string", "");
        ++arguments;
    }
    if (event.Has("hash"))
    {
        // The identifier of a name, as code compares it: "hash": "Idle" passes StringToHash("Idle").
        result.m_argument = StringToHash(event.RequiredText("hash"));
        ++arguments;
    }
    if (arguments > 1)
    {
        event.ErrorHere("takes at most one of int, float, string, hash");
    }
    clip.m_events.push_back(std::move(result));
}

} // namespace

std::shared_ptr<const AnimationClip> ParseClip(std::string name, std::string_view text,
                                               const std::string& file, const BindingRegistry& bindings,
                                               std::vector<AnimationLoadError>& errors)
{
    // The list may already hold errors from other files, so success is judged by whether it grew
    // during this call.
    const size_t errorsBefore = errors.size();
    const nlohmann::json document = ParseJson(text, file, errors);
    if (errors.size() != errorsBefore)
    {
        return nullptr;
    }
    JsonReader root(document, "", file, errors);
    if (!root.RequireObject())
    {
        return nullptr;
    }
    root.AllowOnly({"length", "tracks", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->m_name = std::move(name);
    float lastTime = 0.0f;
    for (JsonReader& track : root.Items("tracks"))
    {
        ReadTrack(track, bindings, *clip, &lastTime);
    }
    for (JsonReader& event : root.Items("events"))
    {
        ReadEvent(event, *clip);
    }
    for (const ClipEvent& event : clip->m_events)
    {
        lastTime = std::max(lastTime, event.m_timeSeconds);
    }
    // Playback queues events in index order, so sorting makes them fire by time. The stable sort
    // keeps file order for events at the same time.
    std::stable_sort(
        clip->m_events.begin(), clip->m_events.end(),
        [](const ClipEvent& a, const ClipEvent& b) { return a.m_timeSeconds < b.m_timeSeconds; });
    // Without a length, the clip ends at its last key or event, or lasts 1 s if that time is 0.
    // The lower bound matters because playback divides by the length.
    const float length = root.Number("length", lastTime > 0.0f ? lastTime : 1.0f, 0.001f, kMaxSeconds);
    if (length < lastTime)
    {
        root.Error("length",
                   "is shorter than the clip's last key or event (" + std::to_string(lastTime) + " s)");
    }
    clip->m_lengthSeconds = length;
    if (errors.size() != errorsBefore)
    {
        return nullptr;
    }
    return clip;
}

} // namespace engine::anim_detail
