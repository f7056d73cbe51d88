// Rolling: on the player, shapes the rolling loop by the ball's speed while it touches anything:
// the volume follows the speed between a low and a high mark, the pitch follows the volume; the
// end of any contact silences it until the next stay. It never starts or stops the loop. The
// surface under the ball picks the loop when its tag has one (a sideways touch never does).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"

#include <map>
#include <string>

namespace engine {
class AudioSource;
class Rigidbody;
} // namespace engine

namespace Gribo {

class Rolling final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// Plays a loop from the start.
        engine::Ref<engine::AudioSource> m_audioSource;
        engine::Ref<engine::Rigidbody> m_rb;
        /// Speeds (m/s) mapped to volume 0 and 1.
        float m_velocityMagnitudeMin = 0.0f;
        float m_velocityMagnitudeMax = 1.0f;
        float m_volumeMultiplier = 1.0f;
        float m_pitchOffset = 1.0f;
        float m_pitchSize = 0.0f;
        /// The loop of each floor surface, by tag; a surface not listed keeps the loop playing.
        std::map<std::string, engine::ClipPtr, std::less<>> m_surfaceLoops;
    };

    Rolling() = default;
    explicit Rolling(Settings settings);
    Rolling(const Rolling& other) = default;

    float p_volumeScale() const { return _volumeScale; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StayOn(const CollisionManager::ReturnedObject& payload);
    void OffSurface(const CollisionManager::ReturnedObject& payload);
    void FollowSurface(const CollisionManager::ReturnedObject& payload);

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::Rigidbody> _rb;
    float _velocityMagnitudeMin = 0.0f;
    float _velocityMagnitudeMax = 1.0f;
    float _volumeScale = 0.0f;
    float _volumeMultiplier = 1.0f;
    float _pitchOffset = 1.0f;
    float _pitchSize = 0.0f;
    std::map<std::string, engine::ClipPtr, std::less<>> _surfaceLoops;

    engine::Subscription _stay;
    engine::Subscription _exit;
};

} // namespace Gribo
