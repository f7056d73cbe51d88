/*
 * Looks up a parameter or a layer's state by hash with a linear scan, where the first match wins
 * and -1 means not found.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

int AnimatorController::FindParameter(int32_t hash) const
{
    for (size_t i = 0; i < m_parameters.size(); ++i)
    {
        if (m_parameters[i].m_hash == hash)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(int layer, int32_t hash) const
{
    // A layer index out of range gives the same -1 as an unknown hash.
    if (layer < 0 || layer >= static_cast<int>(m_layers.size()))
    {
        return -1;
    }
    const auto& states = m_layers[layer].m_states;
    for (size_t i = 0; i < states.size(); ++i)
    {
        if (states[i].m_nameHash == hash)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
