// PlayerBaseTransformation: on the player, turns a touch of a transformation base into a change of
// character. An ordinary base gives only a character already found; a discovery base works once,
// for the first find, which it reports to the level controller. The old graphics go back to their
// base, the new ones come onto the player, then the new state is announced, then the base's and the
// player's particles and the base's sound play.
#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"

#include <map>
#include <string>

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class Transform;
} // namespace engine

namespace Gribo {

class PlayerBase;
class PlayerState;

class PlayerBaseTransformation final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// The tag of every base's touch collider.
        std::string m_colliderBaseTag;
        engine::Ref<PlayerState> m_playerState;
        /// The transformation burst on the player, coloured by the base.
        engine::Ref<engine::ParticleSystem> m_particleSystem;
        engine::Ref<engine::AudioSource> m_audioSource;
    };

    PlayerBaseTransformation() = default;
    explicit PlayerBaseTransformation(const Settings& settings);
    PlayerBaseTransformation(const PlayerBaseTransformation& other);

    /// Puts transform under parent at zero local position and rotation.
    static void SetChildOfTransform(engine::Transform& transform, engine::Transform& parent);

    /// The touchable bases, by touch collider.
    size_t p_baseCount() const { return _bases.size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCollisionEnterBase(const CollisionManager::ReturnedObject& payload);
    PlayerBase* FindBase(const engine::Collider* collider) const;
    bool CanTransform(const PlayerBase& base) const;
    void SwapGraphics(PlayerBase& base);

    std::string _colliderBaseTag;
    engine::Ref<PlayerState> _playerState;
    std::map<const engine::Collider*, engine::Ref<PlayerBase>> _bases;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::AudioSource> _audioSource;

    engine::Subscription _collisionEnter;
};

} // namespace Gribo
