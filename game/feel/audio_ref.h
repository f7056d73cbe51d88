// AudioRef: gives one collider its own knock, for surfaces whose tag has none in the player's
// table (AudioAtContact). The pitch is added to the knock's random pitch.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Collider;
}

namespace Gribo {

class AudioRef final : public engine::Behaviour
{
public:
    struct Settings
    {
        engine::Ref<engine::Collider> m_collider;
        engine::ClipPtr m_audioClip;
        /// Added to the knock's random pitch.
        float m_pitch = 0.0f;
    };

    AudioRef() = default;
    explicit AudioRef(Settings settings)
        : _collider(settings.m_collider), _audioClip(std::move(settings.m_audioClip)),
          _pitch(settings.m_pitch)
    {}
    AudioRef(const AudioRef& other) = default;

    engine::Collider* p_collider() const { return _collider.Get(); }
    const engine::ClipPtr& p_audioClip() const { return _audioClip; }
    float p_pitch() const { return _pitch; }

private:
    engine::Ref<engine::Collider> _collider;
    engine::ClipPtr _audioClip;
    float _pitch = 0.0f;
};

} // namespace Gribo
