/*
 * Ties registration with the audio service to the time the listener is enabled. The service found
 * on enabling is kept until disabling, so the listener leaves the same one it joined.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

void AudioListener::OnEnable()
{
    _service = GetEngine().GetService<AudioService>();
    if (_service == nullptr)
    {
        LogWarning("audio", GetObject().Path(), "audio listener without an audio service hears nothing");
        return;
    }
    _service->Register(*this);
}

void AudioListener::OnDisable()
{
    if (_service != nullptr)
    {
        _service->Unregister(*this);
    }
    _service = nullptr;
}

} // namespace engine
