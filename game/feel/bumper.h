// Bumper: one bumper of the level. BumperControl, on the player, recognises its collider and
// kicks the ball along the up axis of m_tr with m_force, plays its sound and its Active trigger.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Transform;
} // namespace engine

namespace Gribo {

class Bumper final : public engine::Behaviour
{
public:
    Bumper() = default;
    Bumper(const Bumper& other) = default;

    /// Its up axis is the push direction.
    engine::Ref<engine::Transform> m_tr;
    engine::Ref<engine::Collider> m_collider;
    /// Impulse of the push, N*s.
    float m_force = 1.0f;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::AudioSource> m_audioSource;
};

} // namespace Gribo
