// The mixer: a tree of groups, each with a volume in decibels exposed under the group's name.
// A source routed to a group is heard at its volume times the linear gain of the group and of each
// of its ancestors; a group at -80 dB (the floor) or below is exactly silent. Volumes are clamped
// to -80..+20 dB. Set and Get by an unknown name return false and change nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer
{
public:
    static constexpr float kMinVolumeDb = -80.0f;
    static constexpr float kMaxVolumeDb = 20.0f;

    struct GroupDesc
    {
        std::string m_name;
        /// Empty for the root (the first group); otherwise the name of a group listed before.
        std::string m_parent;
        float m_volumeDb = 0.0f;
    };

    /// A mixer with the single group "Master".
    AudioMixer();
    /// Groups must be listed parents first; the first one is the root. A group whose parent is
    /// unknown hangs under the root (with a warning).
    explicit AudioMixer(const std::vector<GroupDesc>& groups);

    /// Sets the exposed parameter (a group's volume). A value that is not a number is refused.
    bool SetFloat(std::string_view name, float valueDb);
    /// Reads the exposed parameter into valueDb; leaves it alone and returns false when unknown.
    bool GetFloat(std::string_view name, float& valueDb) const;

    /// Index of the group, -1 when unknown. Index 0 is the root.
    int FindGroup(std::string_view name) const;
    /// Linear gain of the group and its ancestors (0 when any of them is at the floor).
    float GroupGain(int group) const;
    int GroupCount() const { return static_cast<int>(_groups.size()); }
    const std::string& GroupName(int group) const { return _groups[static_cast<size_t>(group)].name; }

    /// 10^(dB / 20), with the floor and below mapped to exactly 0.
    static float DecibelsToGain(float valueDb);

private:
    struct Group
    {
        std::string name;
        int parent = -1;
        float volumeDb = 0.0f;
    };
    std::vector<Group> _groups;
};

} // namespace engine
