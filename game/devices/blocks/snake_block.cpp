/*
 * Runs one vanish cycle per activation: OnEnable enters Shrink, Update moves on to WaitTime and
 * then End, where the block switches its own object off. Scale and parts are restored before that,
 * so the next activation starts from a whole block.
 */
#include "game/devices/blocks/snake_block.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Gribo {

SnakeBlock::SnakeBlock(const Settings& settings) : _settings(settings)
{}

void SnakeBlock::OnEnable()
{
    _state = State::Shrink;
}

void SnakeBlock::ShowParts(bool visible)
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

void SnakeBlock::Update()
{
    engine::Transform* inside = _settings.m_insideTransform.Get();
    if (inside == nullptr)
    {
        return;
    }
    const float dt = GetTime().DeltaTime();
    switch (_state)
    {
    case State::Shrink:
        inside->SetLocalScale(inside->LocalScale() - engine::Vector3(_settings.m_speedShrink * dt));
        // All three axes lose the same amount, so x stands for a uniform scale; an overshoot below
        // zero is replaced at once by full size.
        if (inside->LocalScale().x <= 0.0001f)
        {
            // Full size again, ready for the next pass.
            inside->SetLocalScale(engine::Vector3(1.0f));
            ShowParts(false);
            _timer = 0.0f;
            if (_settings.m_audioSource)
            {
                _settings.m_audioSource->Play();
            }
            _state = State::WaitTime;
        }
        break;
    case State::WaitTime:
        _timer += dt;
        if (_timer >= _settings.m_timeEnd)
        {
            ShowParts(true);
            _state = State::End;
            // Comes last, once the parts are shown and End is set; the next OnEnable replaces End
            // with Shrink.
            GetObject().SetActive(false);
        }
        break;
    case State::End:
        break;
    }
}

} // namespace Gribo
