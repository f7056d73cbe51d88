// An animation controller: parameters (trigger, integer, boolean, float) and layers of states, each
// state playing one clip at a speed, looping or not, with transitions to other states (from the
// state, or from any state of the layer) on conditions over the parameters and an optional exit
// time, blending the animated properties over the transition's duration. Parameters and states are
// addressed by StringToHash of their names. Controllers are shared, immutable assets: every
// animator that uses one keeps its own state and parameter values.
#pragma once

#include "engine/anim/animation_clip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ParameterType
{
    Float,
    Int,
    Bool,
    /// A boolean set by SetTrigger and held until a transition that tests it fires (or a reset).
    Trigger,
};

struct ParameterDefinition
{
    std::string m_name;
    int32_t m_hash = 0;
    ParameterType m_type = ParameterType::Trigger;
    /// The value at start and after a reset; booleans and triggers use 0 or 1.
    float m_default = 0.0f;
};

enum class ConditionMode
{
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEqual,
};

struct TransitionCondition
{
    /// Index into the controller's parameters.
    int m_parameter = 0;
    ConditionMode m_mode = ConditionMode::If;
    float m_threshold = 0.0f;
};

struct StateTransition
{
    /// Index of the destination state in the layer.
    int m_destination = 0;
    std::vector<TransitionCondition> m_conditions;
    bool m_hasExitTime = false;
    /// Normalized time of the source state from which the transition may fire.
    float m_exitTime = 1.0f;
    /// Seconds over which the two states are blended; 0 switches at once.
    float m_durationSeconds = 0.0f;
    /// Normalized time at which the destination starts.
    float m_offset = 0.0f;
    /// Whether a transition from any state may restart the state it would leave.
    bool m_canTransitionToSelf = false;
};

struct AnimatorState
{
    std::string m_name;
    int32_t m_nameHash = 0;
    /// StringToHash("LayerName.StateName").
    int32_t m_fullPathHash = 0;
    /// nullptr for a state that animates nothing (it lasts one second).
    std::shared_ptr<const AnimationClip> m_clip;
    /// Multiplies the time; 0 holds the state, never negative.
    float m_speed = 1.0f;
    bool m_loop = false;
    std::vector<StateTransition> m_transitions;
    /// For each track of the clip, the controller's property slot it writes.
    std::vector<int> m_trackSlots;

    float LengthSeconds() const { return m_clip ? m_clip->m_lengthSeconds : 1.0f; }
};

struct AnimatorLayer
{
    std::string m_name;
    /// 0..1; a layer overrides the layers below it by this weight (the first layer's is ignored).
    float m_weight = 1.0f;
    int m_defaultState = 0;
    std::vector<AnimatorState> m_states;
    std::vector<StateTransition> m_anyStateTransitions;
};

/// One animated property of one object, shared by every clip of the controller that animates it.
struct PropertySlot
{
    std::string m_path;
    const PropertyBinding* m_binding = nullptr;
};

struct AnimatorController
{
    std::string m_name;
    std::vector<ParameterDefinition> m_parameters;
    std::vector<AnimatorLayer> m_layers;
    std::vector<PropertySlot> m_slots;

    /// Index of the parameter with that hash, or -1.
    int FindParameter(int32_t hash) const;
    /// Index of the state with that short name hash in the layer, or -1.
    int FindState(int layer, int32_t hash) const;
};

} // namespace engine
