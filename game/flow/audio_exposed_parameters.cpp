/*
 * Turns a mixer parameter's enum value into its name by a plain switch; a number cast from outside
 * the members, say 7, comes back as "7".
 */
#include "game/flow/audio_exposed_parameters.h"

namespace Gribo {

std::string AudioExposedParameters::ToString(AudioMixerName name)
{
    switch (name)
    {
    case AudioMixerName::Master:
        return "Master";
    case AudioMixerName::Effects:
        return "Effects";
    case AudioMixerName::Music:
        return "Music";
    case AudioMixerName::Game:
        return "Game";
    case AudioMixerName::UI:
        return "UI";
    }
    return std::to_string(static_cast<int32_t>(name));
}

} // namespace Gribo
