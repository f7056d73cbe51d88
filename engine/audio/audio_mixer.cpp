/*
 * Keeps the groups in a flat vector where each entry holds its parent's index, and works out a
 * group's gain by multiplying linear gains on the walk up to the root. A parent is looked up
 * before its child is appended, so its index is smaller than the child's and the walk ends at the
 * root's -1. Both constructors leave at least one group, so index 0 can be used as the fallback.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() : _groups{Group{"Master", -1, 0.0f}}
{}

AudioMixer::AudioMixer(const std::vector<GroupDesc>& groups)
{
    for (const GroupDesc& desc : groups)
    {
        if (FindGroup(desc.m_name) >= 0)
        {
            LogWarning("audio", desc.m_name, "mixer group listed twice; the second is ignored");
            continue;
        }
        // The first group becomes the root whatever parent it names.
        int parent = _groups.empty() ? -1 : FindGroup(desc.m_parent);
        if (!_groups.empty() && parent < 0)
        {
            LogWarning("audio", desc.m_name, "mixer group's parent \"%s\" is unknown; it hangs under \"%s\"",
                       desc.m_parent.c_str(), _groups.front().name.c_str());
            parent = 0;
        }
        _groups.push_back(
            Group{desc.m_name, parent, std::clamp(desc.m_volumeDb, kMinVolumeDb, kMaxVolumeDb)});
    }
    if (_groups.empty())
    {
        _groups.push_back(Group{"Master", -1, 0.0f});
    }
}

bool AudioMixer::SetFloat(std::string_view name, float valueDb)
{
    const int group = FindGroup(name);
    if (group < 0)
    {
        return false;
    }
    // std::clamp would let NaN through, and it would then spread to the gain of this group and its
    // descendants.
    if (std::isnan(valueDb))
    {
        LogWarning("audio", name, "mixer volume is not a number; it stays at %.2f dB",
                   _groups[static_cast<size_t>(group)].volumeDb);
        return false;
    }
    _groups[static_cast<size_t>(group)].volumeDb = std::clamp(valueDb, kMinVolumeDb, kMaxVolumeDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& valueDb) const
{
    const int group = FindGroup(name);
    if (group < 0)
    {
        return false;
    }
    valueDb = _groups[static_cast<size_t>(group)].volumeDb;
    return true;
}

int AudioMixer::FindGroup(std::string_view name) const
{
    for (size_t i = 0; i < _groups.size(); ++i)
    {
        if (_groups[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float AudioMixer::GroupGain(int group) const
{
    float gain = 1.0f;
    for (int at = group; at >= 0; at = _groups[static_cast<size_t>(at)].parent)
    {
        gain *= DecibelsToGain(_groups[static_cast<size_t>(at)].volumeDb);
    }
    return gain;
}

float AudioMixer::DecibelsToGain(float valueDb)
{
    // -20 dB gives 0.1 and +20 dB gives 10; without the cut, -80 dB would give 0.0001 instead of
    // silence.
    return valueDb <= kMinVolumeDb ? 0.0f : std::pow(10.0f, valueDb / 20.0f);
}

} // namespace engine
