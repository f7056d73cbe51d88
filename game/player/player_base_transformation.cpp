/*
 * Carries a collision from the touched collider to a change of character. Awake builds a map from
 * touch collider to base, and the subscription made in OnEnable brings collisions to
 * OnCollisionEnterBase, which looks up the base, asks CanTransform and checks the needed parts
 * before changing anything. SwapGraphics then moves the graphics and records the new base in
 * PlayerState, whose state is written afterwards. PlayerState thus holds what the next swap needs:
 * the graphics now worn and the base they return to.
 */
#include "game/player/player_base_transformation.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/level/level_manager.h"
#include "game/player/player_base.h"
#include "game/player/player_state.h"

namespace Gribo {

PlayerBaseTransformation::PlayerBaseTransformation(const Settings& settings)
    : _colliderBaseTag(settings.m_colliderBaseTag), _playerState(settings.m_playerState),
      _particleSystem(settings.m_particleSystem), _audioSource(settings.m_audioSource)
{}

// The base map and the subscription are left out on purpose: a copy fills its own map in Awake and
// subscribes for itself in OnEnable.
PlayerBaseTransformation::PlayerBaseTransformation(const PlayerBaseTransformation& other)
    : Behaviour(other), _colliderBaseTag(other._colliderBaseTag), _playerState(other._playerState),
      _particleSystem(other._particleSystem), _audioSource(other._audioSource)
{}

void PlayerBaseTransformation::SetChildOfTransform(engine::Transform& transform, engine::Transform& parent)
{
    // The parent is set first so that the zero position and rotation below are relative to the new
    // parent, not the old one.
    transform.SetParent(&parent);
    transform.SetLocalPosition(engine::Vector3(0.0f));
    transform.SetLocalRotation(engine::Euler(0.0f, 0.0f, 0.0f));
}

void PlayerBaseTransformation::Awake()
{
    for (PlayerBase* base : GetObject().GetScene().FindObjectsOfType<PlayerBase>(true))
    {
        // Starting bases stay out of the map, so FindBase returns null for their colliders and
        // touching one changes nothing.
        if (base->p_isForStartingOnly())
        {
            continue;
        }
        const engine::Collider* collider = base->p_colliderCenter();
        if (collider == nullptr)
        {
            engine::LogError("player", base->GetObject().Path(),
                             "PlayerBase has no touch collider; it cannot be touched");
            continue;
        }
        // emplace keeps an existing entry, so a second base with the same collider is reported and
        // cannot be reached by touch.
        if (!_bases.emplace(collider, base).second)
        {
            engine::LogError(
                "player", base->GetObject().Path(),
                "PlayerBase shares its touch collider with another base; the first one keeps it");
        }
    }
}

void PlayerBaseTransformation::OnEnable()
{
    _collisionEnter =
        CollisionManager::m_onCollisionEnter.Subscribe(this, &PlayerBaseTransformation::OnCollisionEnterBase);
}

void PlayerBaseTransformation::OnDisable()
{
    _collisionEnter.Reset();
}

PlayerBase* PlayerBaseTransformation::FindBase(const engine::Collider* collider) const
{
    const auto found = _bases.find(collider);
    if (found == _bases.end())
    {
        return nullptr;
    }
    // A destroyed collider's address may be reused: the base must still own this collider.
    PlayerBase* base = found->second.Get();
    return base != nullptr && base->p_colliderCenter() == collider ? base : nullptr;
}

// Refuses the character already being played, then compares two flags. An ordinary base with a
// found character gives false != true, so it works; a discovery base already used gives true !=
// true, so it does not.
bool PlayerBaseTransformation::CanTransform(const PlayerBase& base) const
{
    if (base.p_characterToFind() == _playerState->p_state())
    {
        return false;
    }
    // An ordinary base gives a character already found; a discovery base gives it once, the first time.
    return base.p_isForDiscovering() != base.p_isThisPlayerDiscovered();
}

void PlayerBaseTransformation::OnCollisionEnterBase(const CollisionManager::ReturnedObject& payload)
{
    if (payload.m_collider == nullptr || !payload.m_collider->GetObject().CompareTag(_colliderBaseTag))
    {
        return;
    }
    PlayerBase* base = FindBase(payload.m_collider);
    if (base == nullptr || !_playerState || !CanTransform(*base))
    {
        return;
    }
    // SwapGraphics dereferences these pointers without testing them again. Checking them before
    // the first change means a refusal leaves the player's present character whole.
    if (!base->p_gameObjectAndTransform().p_tr || !base->p_gameObjectAndTransform().p_go ||
        _playerState->p_playerBaseAtStart() == nullptr ||
        _playerState->p_playerBaseAtStart()->p_transform() == nullptr ||
        _playerState->p_graphicsTransform() == nullptr)
    {
        engine::LogError("player", base->GetObject().Path(),
                         "the base's graphics, the player's graphics parent or the current base is "
                         "missing; no transformation");
        return;
    }
    SwapGraphics(*base);
    // Writing the state raises m_onStateChange, so it must follow the swap: subscribers then find
    // the new graphics active and the new base recorded.
    _playerState->p_state(base->p_characterToFind());

    base->PlayParticles();
    if (_audioSource)
    {
        _audioSource->SetPitch(1.0f);
        _audioSource->PlayOneShot(base->p_audioClipYes(), 1.0f);
    }
    if (_particleSystem)
    {
        _particleSystem->m_main.m_startColor = engine::MinMaxColor(base->p_particlesColor());
        _particleSystem->Play();
    }
    if (base->p_isForDiscovering())
    {
        // This sets the discovered flag, which makes CanTransform refuse this discovery base from
        // now on.
        base->DiscoverCharacter();
        LevelManager::TriggerOnTouchedCharacterBase();
    }
}

void PlayerBaseTransformation::SwapGraphics(PlayerBase& base)
{
    // Taken by value because PlayerState's own record is overwritten below. The old graphics must
    // also be sent back before p_playerBaseAtStart changes, or they would end up under the new
    // base.
    const GameObjectAndTransform current = _playerState->p_gameObjectAndTransform();
    if (current.p_tr)
    {
        SetChildOfTransform(*current.p_tr, *_playerState->p_playerBaseAtStart()->p_transform());
    }
    if (current.p_go)
    {
        current.p_go->SetActive(false);
    }
    const GameObjectAndTransform& next = base.p_gameObjectAndTransform();
    SetChildOfTransform(*next.p_tr, *_playerState->p_graphicsTransform());
    _playerState->p_gameObjectAndTransform(next);
    // Despite its name, this field follows the player: it now holds the base that owns the worn
    // graphics, where the next swap returns them.
    _playerState->p_playerBaseAtStart(&base);
    next.p_go->SetActive(true);
}

} // namespace Gribo
