// SnakeBlock: one block of the snake's chain. Activated by the snake's head, it shrinks away at
// once, hides and waits, then shows its parts again and deactivates itself until the head comes
// back. Only the inside part's transform is scaled.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class SnakeBlock final : public engine::Behaviour
{
public:
    enum class State
    {
        Shrink = 0,
        WaitTime = 1,
        End = 2,
    };

    struct Settings
    {
        engine::Ref<engine::Transform> m_insideTransform;
        /// Scale units lost per second.
        float m_speedShrink = 1.0f;
        /// Seconds hidden before the reset.
        float m_timeEnd = 1.0f;
        engine::Ref<engine::SceneObject> m_outsideGameObject;
        engine::Ref<engine::SceneObject> m_insideGameObject;
        /// Played when the block vanishes.
        engine::Ref<engine::AudioSource> m_audioSource;
    };

    SnakeBlock() = default;
    explicit SnakeBlock(const Settings& settings);
    SnakeBlock(const SnakeBlock& other) = default;

    /// The block's own scene object (inactive between passes) and transform (the head's waypoint).
    engine::SceneObject& m_go() { return GetObject(); }
    engine::Transform& m_tr() { return GetTransform(); }
    State p_state() const { return _state; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowParts(bool visible);

    Settings _settings;
    float _timer = 0.0f;
    State _state = State::End;
};

} // namespace Gribo
