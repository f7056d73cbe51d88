/*
 * Runs a shrinking block as a cycle of states in Update: idle, shrink, wait hidden, grow back,
 * idle again. Collision and trigger events, subscribed in OnEnable and dropped in OnDisable, only
 * set the state or the waiting flag; scaling, hiding and sound happen in Update.
 */
#include "game/devices/blocks/scaled_block.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace Gribo {

ScaledBlock::ScaledBlock(const Settings& settings) : _settings(settings)
{}

// Copies the progress of the cycle but not the subscriptions, whose callbacks are bound to the
// other block; the copy makes its own in OnEnable.
ScaledBlock::ScaledBlock(const ScaledBlock& other)
    : Behaviour(other), _settings(other._settings), _timer(other._timer), _isWaiting(other._isWaiting),
      _state(other._state)
{}

void ScaledBlock::OnEnable()
{
    _collisionEnter = CollisionManager::m_onCollisionEnter.Subscribe(this, &ScaledBlock::OnTouch);
    _triggerEnter = CollisionManager::m_onTriggerEnter.Subscribe(
        [this](const CollisionManager::ReturnedObject& payload) {
            if (IsMine(payload.m_collider, _settings.m_trigger))
            {
                _isWaiting = true;
            }
        },
        this);
    _triggerExit = CollisionManager::m_onTriggerExit.Subscribe(
        [this](const CollisionManager::ReturnedObject& payload) {
            if (IsMine(payload.m_collider, _settings.m_trigger))
            {
                _isWaiting = false;
            }
        },
        this);
}

void ScaledBlock::OnDisable()
{
    _collisionEnter.Reset();
    _triggerEnter.Reset();
    _triggerExit.Reset();
}

// The events are shared by all blocks, so each one must pick out its own collider. The null test
// comes first so that a missing collider on both sides does not count as a match.
bool ScaledBlock::IsMine(const engine::Collider* touched, const engine::Ref<engine::Collider>& mine) const
{
    return touched != nullptr && touched == mine.Get() && touched->GetObject().CompareTag(_settings.m_tag);
}

void ScaledBlock::OnTouch(const CollisionManager::ReturnedObject& payload)
{
    // Any state: a touch while growing back starts a new shrink from the current scale.
    if (IsMine(payload.m_collider, _settings.m_collider))
    {
        _state = State::Shrink;
    }
}

void ScaledBlock::ShowParts(bool visible)
{
    if (_settings.m_outsideGameObject)
    {
        _settings.m_outsideGameObject->SetActive(visible);
    }
    if (_settings.m_insideGameObject)
    {
        _settings.m_insideGameObject->SetActive(visible);
    }
}

void ScaledBlock::Update()
{
    engine::Transform* inside = _settings.m_insideTransform.Get();
    if (inside == nullptr)
    {
        return;
    }
    const float dt = GetTime().DeltaTime();
    switch (_state)
    {
    case State::Idle:
        break;
    case State::Shrink:
        // All three axes lose the same amount, so testing x is enough. At speed 1.5 a full block
        // is gone after about 0.67 seconds, and a last step below zero is set back to exactly 0.
        inside->SetLocalScale(inside->LocalScale() - engine::Vector3(_settings.m_speedShrink * dt));
        if (inside->LocalScale().x <= 0.0001f)
        {
            inside->SetLocalScale(engine::Vector3(0.0f));
            ShowParts(false);
            // Restarted for each disappearance, or time left from the previous wait would shorten
            // this one.
            _timer = 0.0f;
            // A player already inside does not hold the block back until it enters again.
            _isWaiting = false;
            if (_settings.m_audioSource)
            {
                _settings.m_audioSource->Play();
            }
            _state = State::WaitTime;
        }
        break;
    case State::WaitTime:
        // The timer pauses rather than restarts: if 2 of 3 seconds have passed when the volume is
        // entered, 1 second remains after it is left.
        if (_isWaiting)
        {
            break;
        }
        _timer += dt;
        if (_timer >= _settings.m_timeBeforeDilate)
        {
            // The inside is still at scale 0 here, so it reappears from nothing and starts to grow
            // in the next Update.
            ShowParts(true);
            _state = State::Dilate;
        }
        break;
    case State::Dilate:
        inside->SetLocalScale(inside->LocalScale() + engine::Vector3(_settings.m_speedDilate * dt));
        if (inside->LocalScale().x >= 0.9999f)
        {
            // Removes the overshoot of the last step, so errors do not build up over repeated
            // cycles.
            inside->SetLocalScale(engine::Vector3(1.0f));
            _state = State::Idle;
        }
        break;
    }
}

} // namespace Gribo
