// The exposed parameters of the game's mixer, in decibels. Each member's name is the name of the
// parameter (and of the mixer group it sets); ToString gives it.
#pragma once

#include <cstdint>
#include <string>

namespace Gribo {

class AudioExposedParameters
{
public:
    enum class AudioMixerName : int32_t
    {
        Master = 0,
        Effects = 1,
        Music = 2,
        Game = 3,
        UI = 4,
    };

    /// "Master", "Effects", "Music", "Game" or "UI"; a value outside the members gives its number.
    static std::string ToString(AudioMixerName name);
};

} // namespace Gribo
