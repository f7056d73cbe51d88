/*
 * Turns collision events into one-shot sounds. A contact start reaches Knock only if the surface's
 * name is not in _collidersStayedOn; contact stays add names to that list, and contact ends queue
 * their removal. A sequence started by the first contact end works through the queue each frame.
 * Awake fills the two clip tables that Knock reads.
 */
#include "game/feel/audio_at_contact.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/feel/audio_ref.h"

#include <algorithm>
#include <utility>

namespace Gribo {

AudioAtContact::AudioAtContact(Settings settings)
    : _audioAndTags(std::move(settings.m_audioAndTags)), _audioSource(settings.m_audioSource),
      _audioSourcePitch(settings.m_audioSourcePitch), _rb(settings.m_rb),
      _velocityMagnitudeMax(settings.m_velocityMagnitudeMax), _timerLimit(settings.m_timerLimit)
{}

void AudioAtContact::Awake()
{
    for (const AudioAndTags& entry : _audioAndTags)
    {
        _dicoAudioClips.try_emplace(entry.m_tagName, entry.m_audioClip);
    }
    for (AudioRef* audioRef : GetObject().GetScene().FindObjectsOfType<AudioRef>(true))
    {
        // Assignment lets the last AudioRef of a collider win, unlike the tag table above. One
        // without a collider lands under the null key, which Knock never looks up.
        _dicoAudioRefs[audioRef->p_collider()] = *audioRef;
    }
}

void AudioAtContact::OnEnable()
{
    _enter = CollisionManager::m_onCollisionEnter.Subscribe(this, &AudioAtContact::CheckKnock);
    _stay = CollisionManager::m_onCollisionStay.Subscribe(this, &AudioAtContact::RememberSurface);
    _exit = CollisionManager::m_onCollisionExit.Subscribe(this, &AudioAtContact::ForgetSurfaceLater);
}

void AudioAtContact::OnDisable()
{
    _enter.Reset();
    _stay.Reset();
    _exit.Reset();
}

// A short bounce that never produced a stay event leaves no name behind, so each such bounce
// knocks again.
void AudioAtContact::CheckKnock(const CollisionManager::ReturnedObject& payload)
{
    if (payload.m_collider == nullptr)
    {
        return;
    }
    const std::string& name = payload.m_collider->GetObject().Name();
    if (std::find(_collidersStayedOn.begin(), _collidersStayedOn.end(), name) == _collidersStayedOn.end())
    {
        Knock(*payload.m_collider);
    }
}

// The tag table goes first, so an AudioRef counts only for a collider whose tag has no entry. With
// neither, nothing plays and the last clip and volume keep their values.
void AudioAtContact::Knock(engine::Collider& collider)
{
    engine::ClipPtr clip;
    float pitchOffset = 0.0f;
    if (const auto found = _dicoAudioClips.find(collider.GetObject().Tag()); found != _dicoAudioClips.end())
    {
        clip = found->second;
    }
    else if (const auto ref = _dicoAudioRefs.find(&collider); ref != _dicoAudioRefs.end() && ref->second)
    {
        clip = ref->second->p_audioClip();
        pitchOffset = ref->second->p_pitch();
    }
    else
    {
        return;
    }
    const float speed = _rb ? glm::length(_rb->Velocity()) : 0.0f;
    // With a maximum of 6, a speed of 3 gives 0.5 and a speed of 9 gives 1.5, as nothing clamps
    // it. The maximum must not be zero. Without a rigidbody the volume is 0.
    _volumeScale = speed / _velocityMagnitudeMax;
    _lastClip = clip;
    if (_audioSource)
    {
        _audioSource->SetPitch(GetEngine().GetRandom().Range(_audioSourcePitch.x, _audioSourcePitch.y) +
                               pitchOffset);
        _audioSource->PlayOneShot(clip, _volumeScale);
    }
}

void AudioAtContact::RememberSurface(const CollisionManager::ReturnedObject& payload)
{
    if (payload.m_collider == nullptr)
    {
        return;
    }
    const std::string& name = payload.m_collider->GetObject().Name();
    // Keeps each name in the list once, so the single erase in ForgetDueSurfaces is enough to
    // forget it.
    if (std::find(_collidersStayedOn.begin(), _collidersStayedOn.end(), name) == _collidersStayedOn.end())
    {
        _collidersStayedOn.push_back(name);
    }
}

void AudioAtContact::ForgetSurfaceLater(const CollisionManager::ReturnedObject& payload)
{
    if (payload.m_collider == nullptr)
    {
        return;
    }
    if (RunningSequenceCount() == 0)
    {
        // The checking sequence was killed with the object's deactivation (or never ran in this
        // copy): what was pending was dropped with it.
        _pendingCount = 0;
        StartSequence(ForgetDueSurfacesEachFrame());
    }
    // Grows the list only when every slot is pending; otherwise a finished slot is written over.
    if (_pendingCount == _pendingForgets.size())
    {
        _pendingForgets.emplace_back();
    }
    PendingForget& pending = _pendingForgets[_pendingCount++];
    pending.m_name.assign(payload.m_collider->GetObject().Name());
    pending.m_endTime = GetEngine().GetTime().GameTime();
    pending.m_endFrame = GetEngine().GetTime().FrameCount();
}

engine::Sequence AudioAtContact::ForgetDueSurfacesEachFrame()
{
    for (;;)
    {
        // Waits before checking, so the first check comes after the frame that started the
        // sequence.
        co_await engine::NextFrame{};
        ForgetDueSurfaces();
    }
}

void AudioAtContact::ForgetDueSurfaces()
{
    // The same test, at the same point of the frame, as a wait of _timerLimit game seconds begun
    // when the contact ended.
    constexpr double kSlack = 1e-9;
    const engine::Time& time = GetEngine().GetTime();
    size_t kept = 0;
    for (size_t i = 0; i < _pendingCount; ++i)
    {
        PendingForget& pending = _pendingForgets[i];
        // A contact ended at 10.0 with a limit of 0.2 is due on the first later frame at 10.2 or
        // more; the slack absorbs rounding just below it. The frame test makes even a zero limit
        // wait one frame. Touching the surface again does not cancel the entry: the name is erased
        // when due, and the next stay adds it back.
        if (time.FrameCount() > pending.m_endFrame &&
            time.GameTime() - pending.m_endTime + kSlack >= _timerLimit)
        {
            if (const auto found =
                    std::find(_collidersStayedOn.begin(), _collidersStayedOn.end(), pending.m_name);
                found != _collidersStayedOn.end())
            {
                _collidersStayedOn.erase(found);
            }
        }
        else
        {
            if (kept != i)
            {
                // Swapping rather than copying moves finished entries behind the kept ones with
                // their string storage. With A due among A, B, C, the list becomes B, C, A and
                // kept is 2.
                std::swap(_pendingForgets[kept], pending);
            }
            ++kept;
        }
    }
    _pendingCount = kept;
}

} // namespace Gribo
