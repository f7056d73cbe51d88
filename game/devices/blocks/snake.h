// Snake: a head that glides from block to block along a closed chain, activating each block it
// reaches, so a short trail of vanishing blocks runs around the chain forever. The head starts on
// the first block; the first block approached is the second.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "game/level/game_object_and_transform.h"

#include <vector>

namespace Gribo {

class SnakeBlock;

class Snake final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// The head's transform.
        engine::Ref<engine::Transform> m_tr;
        /// Smooth time of the head's glide, seconds.
        float m_smoothTime = 0.3f;
        /// Arrival distance.
        float m_minDistance = 0.1f;
        /// The chain, in order.
        std::vector<engine::Ref<SnakeBlock>> m_blocks;
    };

    Snake() = default;
    explicit Snake(Settings settings);
    Snake(const Snake& other) = default;

    int p_currentIndex() const { return _currentIndex; }
    const GameObjectAndTransform& p_currentTarget() const { return _currentTarget; }

protected:
    void Awake() override;
    void Update() override;

private:
    void NextTarget();

    Settings _settings;
    int _currentIndex = 0;
    GameObjectAndTransform _currentTarget;
    engine::Vector3 _velocity{0.0f};
};

} // namespace Gribo
