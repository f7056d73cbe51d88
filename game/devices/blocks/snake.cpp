/*
 * Moves a head transform towards a cached target and activates each block's object on arrival.
 * Awake picks the first target; from then on Update and NextTarget work through _currentTarget,
 * while _velocity carries the damping from frame to frame. An empty target stops all movement.
 */
#include "game/devices/blocks/snake.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/smooth_damp.h"
#include "game/devices/blocks/snake_block.h"

#include <glm/geometric.hpp>

namespace Gribo {

Snake::Snake(Settings settings) : _settings(std::move(settings))
{}

void Snake::Awake()
{
    if (!_settings.m_tr || _settings.m_blocks.empty() || !_settings.m_blocks.front())
    {
        engine::LogError("devices", GetObject().Path(), "Snake: no head or no blocks; the snake stays still");
        // NextTarget is not called on this path, so the target stays empty and Update returns
        // early.
        _settings.m_blocks.clear();
        return;
    }
    _settings.m_tr->SetPosition(_settings.m_blocks.front()->m_tr().Position());
    NextTarget();
}

void Snake::NextTarget()
{
    // Needs a non-empty list. The modulo closes the chain: with three blocks the index runs 1, 2,
    // 0, 1, and a lone block follows itself.
    _currentIndex = (_currentIndex + 1) % static_cast<int>(_settings.m_blocks.size());
    SnakeBlock* block = _settings.m_blocks[static_cast<size_t>(_currentIndex)].Get();
    _currentTarget =
        block != nullptr ? GameObjectAndTransform{block->m_go(), block->m_tr()} : GameObjectAndTransform{};
}

void Snake::Update()
{
    engine::Transform* head = _settings.m_tr.Get();
    engine::Transform* target = _currentTarget.p_tr.Get();
    if (head == nullptr || target == nullptr)
    {
        return;
    }
    head->SetPosition(engine::SmoothDamp(head->Position(), target->Position(), _velocity,
                                         _settings.m_smoothTime, engine::kNoSpeedLimit,
                                         GetTime().DeltaTime()));
    if (glm::distance(head->Position(), target->Position()) < _settings.m_minDistance)
    {
        // Already active while still hidden from the last pass: it finishes that cycle first.
        if (_currentTarget.p_go)
        {
            _currentTarget.p_go->SetActive(true);
        }
        NextTarget();
    }
}

} // namespace Gribo
