/*
 * Turns the JSON text of an animator controller into an immutable AnimatorController, replacing
 * names with indices along the way. Parameters are read first, then the layers one by one, and
 * within a layer all states before any transition, since each stage looks up names from the one
 * before. Clips come from the resolver the caller passes in, and their tracks are mapped to
 * property slots shared by the whole controller. Errors gather in the caller's list while reading
 * goes on. A single new one makes ParseController return nullptr, so placeholder indices left by
 * failed lookups are not played.
 */
#include "engine/anim/animation_loading.h"
#include "engine/anim/json_reader.h"
#include "engine/anim/string_hash.h"

namespace engine::anim_detail {
namespace {

constexpr float kMaxSeconds = 3600.0f;
constexpr float kMaxSpeed = 100.0f;
constexpr float kMaxThreshold = 1.0e6f;

// On an unknown name the output keeps its value, so ReadParameters carries on with the Trigger
// default.
bool ParameterTypeFromName(const std::string& name, ParameterType* type)
{
    static const std::pair<const char*, ParameterType> kTypes[] = {{"trigger", ParameterType::Trigger},
                                                                   {"int", ParameterType::Int},
                                                                   {"bool", ParameterType::Bool},
                                                                   {"float", ParameterType::Float}};
    for (const auto& [text, value] : kTypes)
    {
        if (name == text)
        {
            *type = value;
            return true;
        }
    }
    return false;
}

bool ConditionModeFromName(const std::string& name, ConditionMode* mode)
{
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
        {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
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

// Says which tests make sense for a type. Equality is for integers only, so a float parameter can
// be compared just with greater and less.
bool ModeFits(ConditionMode mode, ParameterType type)
{
    switch (mode)
    {
    case ConditionMode::If:
    case ConditionMode::IfNot:
        return type == ParameterType::Bool || type == ParameterType::Trigger;
    case ConditionMode::Greater:
    case ConditionMode::Less:
        return type == ParameterType::Int || type == ParameterType::Float;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual:
        return type == ParameterType::Int;
    }
    return false;
}

void ReadParameters(JsonReader& root, AnimatorController& controller)
{
    for (JsonReader& entry : root.Items("parameters"))
    {
        if (!entry.RequireObject())
        {
            continue;
        }
        entry.AllowOnly({"name", "type", "default"});
        ParameterDefinition parameter;
        parameter.m_name = entry.RequiredText("name");
        parameter.m_hash = StringToHash(parameter.m_name);
        if (!ParameterTypeFromName(entry.RequiredText("type"), &parameter.m_type))
        {
            entry.Error("type", "must be one of trigger, int, bool, float");
        }
        switch (parameter.m_type)
        {
        case ParameterType::Float:
            parameter.m_default = entry.Number("default", 0.0f, -kMaxThreshold, kMaxThreshold);
            break;
        case ParameterType::Int:
            // Integers are stored as floats. A float holds whole numbers exactly up to 16777216,
            // so within this range of a million equality tests stay exact.
            parameter.m_default = static_cast<float>(entry.Integer("default", 0, -1000000, 1000000));
            break;
        case ParameterType::Bool:
            parameter.m_default = entry.Flag("default", false) ? 1.0f : 0.0f;
            break;
        case ParameterType::Trigger:
            if (entry.Has("default"))
            {
                entry.Error("default", "a trigger starts unset");
            }
            break;
        }
        // The check is by hash, as lookups are: a second entry with the same hash could not be
        // reached, because FindParameter returns the first.
        if (controller.FindParameter(parameter.m_hash) >= 0)
        {
            entry.Error("name", "\"" + parameter.m_name + "\" is declared twice");
        }
        controller.m_parameters.push_back(std::move(parameter));
    }
}

// Reads one test of a parameter. After an error it may return the default condition or one with
// index -1, which is harmless only because the load then fails.
TransitionCondition ReadCondition(JsonReader& entry, const AnimatorController& controller)
{
    TransitionCondition condition;
    if (!entry.RequireObject())
    {
        return condition;
    }
    entry.AllowOnly({"parameter", "mode", "value"});
    const std::string name = entry.RequiredText("parameter");
    condition.m_parameter = controller.FindParameter(StringToHash(name));
    if (condition.m_parameter < 0)
    {
        // An empty name gets no message here, since "no parameter named" nothing would not help.
        if (!name.empty())
        {
            entry.Error("parameter", "no parameter named \"" + name + "\"");
        }
        return condition;
    }
    const ParameterType type = controller.m_parameters[condition.m_parameter].m_type;
    const bool boolean = type == ParameterType::Bool || type == ParameterType::Trigger;
    // Booleans and triggers default to "if" and numbers to "equals". ModeFits refuses "equals" for
    // floats, so a float condition has to name "greater" or "less".
    if (!ConditionModeFromName(entry.Text("mode", boolean ? "if" : "equals"), &condition.m_mode))
    {
        entry.Error("mode", "must be one of if, ifNot, greater, less, equals, notEqual");
    }
    else if (!ModeFits(condition.m_mode, type))
    {
        entry.Error("mode", "does not apply to the parameter \"" + name + "\"");
    }
    if (boolean && entry.Has("value"))
    {
        entry.Error("value", "a boolean or trigger condition takes no value");
    }
    // Only numbers take a threshold. For booleans and triggers it stays 0 and ConditionsHold does
    // not look at it.
    if (type == ParameterType::Int)
    {
        condition.m_threshold = static_cast<float>(entry.Integer("value", 0, -1000000, 1000000));
    }
    else if (type == ParameterType::Float)
    {
        condition.m_threshold = entry.Number("value", 0.0f, -kMaxThreshold, kMaxThreshold);
    }
    return condition;
}

// The layer must already hold all its states, because the destination is stored as an index into
// them.
StateTransition ReadTransition(JsonReader& entry, const AnimatorController& controller,
                               const AnimatorLayer& layer)
{
    StateTransition transition;
    if (!entry.RequireObject())
    {
        return transition;
    }
    entry.AllowOnly({"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    const std::string to = entry.RequiredText("to");
    bool found = false;
    for (size_t i = 0; i < layer.m_states.size(); ++i)
    {
        if (layer.m_states[i].m_name == to)
        {
            transition.m_destination = static_cast<int>(i);
            found = true;
        }
    }
    // An unknown destination leaves the index at 0, and the error stops the controller from being
    // used.
    if (!found && !to.empty())
    {
        entry.Error("to", "no state named \"" + to + "\" in the layer");
    }
    for (JsonReader& condition : entry.Items("conditions"))
    {
        transition.m_conditions.push_back(ReadCondition(condition, controller));
    }
    transition.m_hasExitTime = entry.Has("exitTime");
    // Counted in lengths of the source state, so 2.5 means two and a half plays. The fallback of 1
    // has no effect, as m_hasExitTime is false when the field is absent.
    transition.m_exitTime = entry.Number("exitTime", 1.0f, 0.0f, 1000.0f);
    transition.m_durationSeconds = entry.Number("duration", 0.0f, 0.0f, kMaxSeconds);
    transition.m_offset = entry.Number("offset", 0.0f, 0.0f, 1.0f);
    transition.m_canTransitionToSelf = entry.Flag("canTransitionToSelf", false);
    // An empty condition list counts as fulfilled, so without an exit time such a transition would
    // fire as soon as its state was entered.
    if (!transition.m_hasExitTime && transition.m_conditions.empty())
    {
        entry.ErrorHere("needs a condition or an exit time");
    }
    return transition;
}

// Finds the slot for this path and property or adds one. States and layers that animate the same
// property share a slot, which is what lets WritePose blend them.
int SlotFor(AnimatorController& controller, const ClipTrack& track)
{
    for (size_t i = 0; i < controller.m_slots.size(); ++i)
    {
        if (controller.m_slots[i].m_path == track.m_path &&
            controller.m_slots[i].m_binding == track.m_binding)
        {
            return static_cast<int>(i);
        }
    }
    controller.m_slots.push_back(PropertySlot{track.m_path, track.m_binding});
    return static_cast<int>(controller.m_slots.size()) - 1;
}

// States first (transitions name them), then their transitions.
void ReadStates(JsonReader& layerEntry, std::vector<JsonReader>& stateEntries, AnimatorLayer& layer,
                AnimatorController& controller, const ClipResolver& clips,
                std::vector<AnimationLoadError>& errors)
{
    for (JsonReader& entry : stateEntries)
    {
        AnimatorState state;
        if (!entry.RequireObject())
        {
            // An empty state stands in for the faulty entry, so that layer.m_states[i] still
            // belongs to stateEntries[i] in the second loop.
            layer.m_states.push_back(state);
            continue;
        }
        entry.AllowOnly({"name", "clip", "speed", "loop", "transitions"});
        state.m_name = entry.RequiredText("name");
        state.m_nameHash = StringToHash(state.m_name);
        state.m_fullPathHash = StringToHash(layer.m_name + "." + state.m_name);
        state.m_speed = entry.Number("speed", 1.0f, 0.0f, kMaxSpeed);
        state.m_loop = entry.Flag("loop", false);
        const std::string clipName = entry.Text("clip", "");
        // A state without a clip is allowed and simply animates nothing. A clip that was named but
        // cannot be had is an error.
        if (!clipName.empty())
        {
            state.m_clip = clips(clipName, errors);
            if (state.m_clip == nullptr)
            {
                entry.Error("clip", "no usable clip named \"" + clipName + "\"");
            }
        }
        // Names must be unique within a layer, since transitions and the default state refer to
        // them. Other layers may reuse a name, and the full path hash includes the layer name to
        // tell them apart.
        for (const AnimatorState& other : layer.m_states)
        {
            if (other.m_name == state.m_name && !state.m_name.empty())
            {
                entry.Error("name", "\"" + state.m_name + "\" is used by another state of the layer");
            }
        }
        layer.m_states.push_back(std::move(state));
    }
    if (layer.m_states.empty())
    {
        layerEntry.Error("states", "must hold at least one state");
    }
    for (size_t i = 0; i < stateEntries.size(); ++i)
    {
        // The reference stays valid because no state is added during this loop.
        AnimatorState& state = layer.m_states[i];
        for (JsonReader& transition : stateEntries[i].Items("transitions"))
        {
            state.m_transitions.push_back(ReadTransition(transition, controller, layer));
        }
        if (state.m_clip)
        {
            for (const ClipTrack& track : state.m_clip->m_tracks)
            {
                // Adds one slot per track in track order. SampleState relies on both lists having
                // the same length and order.
                state.m_trackSlots.push_back(SlotFor(controller, track));
            }
        }
    }
}

void ReadLayer(JsonReader& entry, AnimatorController& controller, const ClipResolver& clips,
               std::vector<AnimationLoadError>& errors)
{
    AnimatorLayer layer;
    if (!entry.RequireObject())
    {
        return;
    }
    entry.AllowOnly({"name", "weight", "defaultState", "states", "anyState"});
    layer.m_name = entry.Text("name", "Base Layer");
    layer.m_weight = entry.Number("weight", 1.0f, 0.0f, 1.0f);
    // The entries are kept in a list because ReadStates goes over them twice.
    std::vector<JsonReader> stateEntries = entry.Items("states");
    ReadStates(entry, stateEntries, layer, controller, clips, errors);
    // Must follow ReadStates, as these transitions also name states of this layer.
    for (JsonReader& transition : entry.Items("anyState"))
    {
        layer.m_anyStateTransitions.push_back(ReadTransition(transition, controller, layer));
    }
    const std::string defaultState = entry.Text("defaultState", "");
    if (!defaultState.empty())
    {
        // Here -1 means not found yet. It is set back to 0 after the error, and 0 is also the
        // default when the field is absent or empty.
        layer.m_defaultState = -1;
        for (size_t i = 0; i < layer.m_states.size(); ++i)
        {
            layer.m_defaultState =
                layer.m_states[i].m_name == defaultState ? static_cast<int>(i) : layer.m_defaultState;
        }
        if (layer.m_defaultState < 0)
        {
            entry.Error("defaultState", "no state named \"" + defaultState + "\" in the layer");
            layer.m_defaultState = 0;
        }
    }
    controller.m_layers.push_back(std::move(layer));
}

} // namespace

std::shared_ptr<const AnimatorController> ParseController(std::string name, std::string_view text,
                                                          const std::string& file, const ClipResolver& clips,
                                                          std::vector<AnimationLoadError>& errors)
{
    // Only errors added from here on count against this controller, as the caller's list may not
    // be empty.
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
    root.AllowOnly({"parameters", "layers"});
    auto controller = std::make_shared<AnimatorController>();
    controller->m_name = std::move(name);
    // Comes before the layers because ReadCondition resolves parameter names against this list.
    // The order of the two fields in the file does not matter.
    ReadParameters(root, *controller);
    for (JsonReader& layer : root.Items("layers"))
    {
        ReadLayer(layer, *controller, clips, errors);
    }
    // Reported only when nothing else went wrong, since a layer entry that was refused also leaves
    // the list empty and already has its own error.
    if (controller->m_layers.empty() && errors.size() == errorsBefore)
    {
        root.Error("layers", "must hold at least one layer");
    }
    if (errors.size() != errorsBefore)
    {
        return nullptr;
    }
    return controller;
}

} // namespace engine::anim_detail
