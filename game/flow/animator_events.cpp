/*
 * Both handlers look up their target when the animation event fires and quietly do nothing if it
 * no longer resolves; the pitch is drawn afresh before each play.
 */
#include "game/flow/animator_events.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace Gribo {

void AnimatorEventDisableMe::DisableMe()
{
    if (engine::SceneObject* go = _go.Get())
    {
        go->SetActive(false);
    }
}

void AnimatorEventPlayAudio::PlayAudio()
{
    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr)
    {
        return;
    }
    source->SetPitch(GetEngine().GetRandom().Range(_pitchRange.x, _pitchRange.y));
    source->Play();
}

} // namespace Gribo
