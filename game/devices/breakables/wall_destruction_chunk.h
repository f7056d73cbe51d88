// WallDestructionChunk: a chunk of a smashed wall or cube that changes scale every frame and hides
// once it has shrunk below a hundredth.
#pragma once

#include "engine/core/behaviour.h"
#include "game/level/game_object_and_transform.h"

namespace Gribo {

class WallDestructionChunk final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// Scale change per second; negative to shrink.
        float m_speedScale = -0.5f;
        /// The chunk; null parts mean the behaviour's own object.
        GameObjectAndTransform m_goAndTr;
    };

    WallDestructionChunk() = default;
    explicit WallDestructionChunk(const Settings& settings) : _settings(settings) {}
    WallDestructionChunk(const WallDestructionChunk& other) = default;

protected:
    void Awake() override;
    void Update() override;

private:
    Settings _settings;
};

} // namespace Gribo
