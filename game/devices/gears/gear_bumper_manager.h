// GearBumperManager: the level's group of gear bumpers. When every machine of the group has last
// reported itself mad, a confirmation runs a short delay later; if they all still are, every machine
// breaks for good, the victory sound plays and m_onVictory opens the group's cage.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/devices/gears/gear_bumper.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace Gribo {

class GearBumperManager final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// Seconds between the group turning all mad and the confirmation.
        float m_timeBeforeDisabling = 1.0f;
        std::vector<engine::Ref<GearBumper>> m_gearBumpers;
        engine::ClipPtr m_audioClipVictory;
        engine::Ref<engine::AudioSource> m_audioSource;
    };

    /// Raised when the group breaks.
    static engine::Event<void()> m_onVictory;

    GearBumperManager() = default;
    explicit GearBumperManager(Settings settings);
    GearBumperManager(const GearBumperManager& other);

    /// Records the machine's new state in the level's manager and checks the group.
    static void CallManager(const GearBumper& gearBumper);
    /// The level's manager, or null.
    static GearBumperManager* p_me() { return _me.Get(); }

    /// Called by name, the delay after the whole group was reported mad.
    void SetBrokenAll();

    const std::vector<GearBumper::State>& p_values() const { return _values; }
    bool p_isCalled() const { return _isCalled; }

protected:
    void Awake() override;

private:
    bool AllMad() const;

    static engine::Ref<GearBumperManager> _me;
    Settings _settings;
    std::vector<GearBumper::State> _values;
    bool _isCalled = false;
};

} // namespace Gribo
