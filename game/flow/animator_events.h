// Two receivers of animation events: AnimatorEventDisableMe deactivates an object at the end of an
// animation (a button's leaving, for instance), AnimatorEventPlayAudio plays a sound with a random
// pitch at a chosen frame. Both sit on the animated object, whose clips name their methods.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace engine {
class AudioSource;
class SceneObject;
} // namespace engine

namespace Gribo {

class AnimatorEventDisableMe final : public engine::Behaviour
{
public:
    AnimatorEventDisableMe() = default;
    explicit AnimatorEventDisableMe(engine::Ref<engine::SceneObject> go) : _go(go) {}
    AnimatorEventDisableMe(const AnimatorEventDisableMe& other) : Behaviour(other), _go(other._go) {}

    void DisableMe();

private:
    engine::Ref<engine::SceneObject> _go;
};

class AnimatorEventPlayAudio final : public engine::Behaviour
{
public:
    AnimatorEventPlayAudio() = default;
    /// pitchRange: x the lowest pitch, y the highest, both included.
    AnimatorEventPlayAudio(engine::Ref<engine::AudioSource> audioSource, engine::Vector2 pitchRange)
        : _audioSource(audioSource), _pitchRange(pitchRange)
    {}
    AnimatorEventPlayAudio(const AnimatorEventPlayAudio& other)
        : Behaviour(other), _audioSource(other._audioSource), _pitchRange(other._pitchRange)
    {}

    void PlayAudio();

private:
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Vector2 _pitchRange{1.0f, 1.0f};
};

} // namespace Gribo
