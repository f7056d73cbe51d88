// PlayerBase: a transformation pad holding the graphics of one character. On creation it shows
// whether its character was found in an earlier play (discovered material, full-size ground quad);
// a starting base only holds the starting graphics and does nothing. DiscoverCharacter marks a
// base discovered in this play and grows its ground quad.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/math_types.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "game/level/game_object_and_transform.h"
#include "game/player/player_state.h"

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
class Transform;
} // namespace engine

namespace Gribo {

class PlayerData;

class PlayerBase final : public engine::Behaviour
{
public:
    using State = PlayerState::State;

    /// What the scene sets up.
    struct Settings
    {
        /// Holds the starting graphics; cannot be touched to transform.
        bool m_isForStartingOnly = false;
        /// The place where the level's character is found the first time.
        bool m_isForDiscovering = false;
        /// Parent of the base's graphics while they are not in use.
        engine::Ref<engine::Transform> m_tr;
        /// Null: the run's shared player progress store.
        PlayerData* m_playerData = nullptr;
        engine::Ref<engine::MeshRenderer> m_meshRenderer;
        /// The collider the player touches (tagged kBaseTag).
        engine::Ref<engine::Collider> m_colliderCenter;
        /// Shows the base's character as discovered.
        engine::MaterialPtr m_materialOk;
        /// Slot of the renderer's material list that m_materialOk replaces.
        int m_materialElement = 0;
        /// Played at each transformation on this base.
        engine::Ref<engine::ParticleSystem> m_particleSystem;
        /// When set, the base's particles take m_particlesColor on creation.
        bool m_isColorChangedAtStart = false;
        /// The character's colour.
        engine::Color m_particlesColor{1.0f};
        State m_characterToFind = State::Tutorial;
        /// The character's graphics, inactive under m_tr.
        GameObjectAndTransform m_gameObjectAndTransform;
        /// Sound of a transformation on this base.
        engine::ClipPtr m_audioClipYes;
        bool m_isUsingQuadGround = false;
        engine::Ref<engine::Transform> m_quadTransform;
        /// Local scale of the ground quad while undiscovered, then once discovered.
        engine::Vector3 m_quadScaleStart{0.0f};
        engine::Vector3 m_quadScaleEnd{1.0f};
        /// Growth of each scale component, per second; equal growth on the three axes must pass
        /// within 0.03 of m_quadScaleEnd, where the growth stops.
        float m_growingSpeed = 1.0f;
    };
    PlayerBase() = default;
    explicit PlayerBase(const Settings& settings);
    PlayerBase(const PlayerBase& other) = default;

    /// Discovered material and growing ground quad; nothing when already discovered.
    void DiscoverCharacter();
    void PlayParticles();
    /// Discovered material, marked discovered, full-size ground quad.
    void SetBaseOk();
    void PlayerIsDiscovered() { _isThisPlayerDiscovered = true; }

    bool p_isForStartingOnly() const { return _isForStartingOnly; }
    bool p_isForDiscovering() const { return _isForDiscovering; }
    engine::Transform* p_transform() const { return _tr.Get(); }
    engine::Collider* p_colliderCenter() const { return _colliderCenter.Get(); }
    const engine::Color& p_particlesColor() const { return _particlesColor; }
    State p_characterToFind() const { return _characterToFind; }
    bool p_isThisPlayerDiscovered() const { return _isThisPlayerDiscovered; }
    const GameObjectAndTransform& p_gameObjectAndTransform() const { return _gameObjectAndTransform; }
    void p_gameObjectAndTransform(const GameObjectAndTransform& graphics)
    {
        _gameObjectAndTransform = graphics;
    }
    const engine::ClipPtr& p_audioClipYes() const { return _audioClipYes; }
    bool p_isQuadGroundGrowing() const { return _isQuadGroundGrowing; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ToggleMaterial();
    void SetGround();
    bool FoundBefore(PlayerData& playerData) const;

    bool _isForStartingOnly = false;
    bool _isForDiscovering = false;
    engine::Ref<engine::Transform> _tr;
    PlayerData* _playerData = nullptr;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::Collider> _colliderCenter;
    engine::MaterialPtr _materialOk;
    int _materialElement = 0;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    bool _isColorChangedAtStart = false;
    engine::Color _particlesColor{1.0f};
    State _characterToFind = State::Tutorial;
    bool _isThisPlayerDiscovered = false;
    GameObjectAndTransform _gameObjectAndTransform;
    engine::ClipPtr _audioClipYes;
    bool _isUsingQuadGround = false;
    bool _isQuadGroundGrowing = false;
    engine::Ref<engine::Transform> _quadTransform;
    engine::Vector3 _quadScaleStart{0.0f};
    engine::Vector3 _quadScaleEnd{1.0f};
    float _growingSpeed = 1.0f;
};

} // namespace Gribo
