/*
 * Gives a base its look when it wakes and changes that look when its character is found. Awake
 * reads the stored progress and either leaves the ground quad at its start scale or goes straight
 * to the discovered look. DiscoverCharacter swaps the material at once and sets a growing flag,
 * after which Update enlarges the quad frame by frame until it is close to its end scale. The
 * discovered flag links the two paths: once it is set, DiscoverCharacter does nothing.
 */
#include "game/player/player_base.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/flow/game_assets.h"
#include "game/progress/player_data.h"

#include <glm/geometric.hpp>

namespace Gribo {

PlayerBase::PlayerBase(const Settings& settings)
    : _isForStartingOnly(settings.m_isForStartingOnly), _isForDiscovering(settings.m_isForDiscovering),
      _tr(settings.m_tr), _playerData(settings.m_playerData), _meshRenderer(settings.m_meshRenderer),
      _colliderCenter(settings.m_colliderCenter), _materialOk(settings.m_materialOk),
      _materialElement(settings.m_materialElement), _particleSystem(settings.m_particleSystem),
      _isColorChangedAtStart(settings.m_isColorChangedAtStart), _particlesColor(settings.m_particlesColor),
      _characterToFind(settings.m_characterToFind),
      _gameObjectAndTransform(settings.m_gameObjectAndTransform), _audioClipYes(settings.m_audioClipYes),
      _isUsingQuadGround(settings.m_isUsingQuadGround), _quadTransform(settings.m_quadTransform),
      _quadScaleStart(settings.m_quadScaleStart), _quadScaleEnd(settings.m_quadScaleEnd),
      _growingSpeed(settings.m_growingSpeed)
{}

void PlayerBase::Awake()
{
    if (_isForStartingOnly)
    {
        return;
    }
    // The start scale goes on first because SetGround below may replace it with the end scale. In
    // the other order, a base found earlier would come up at its start scale.
    if (_isUsingQuadGround && _quadTransform)
    {
        _quadTransform->SetLocalScale(_quadScaleStart);
    }
    if (_isColorChangedAtStart && _particleSystem)
    {
        _particleSystem->m_main.m_startColor = engine::MinMaxColor(_particlesColor);
    }
    if (_playerData == nullptr)
    {
        _playerData = &PlayerDataAsset(GetEngine());
    }
    // Tutorial has no stored flag, so a base for it is still undiscovered after Awake.
    if (_characterToFind != State::Tutorial && FoundBefore(*_playerData))
    {
        ToggleMaterial();
        _isThisPlayerDiscovered = true;
        SetGround();
    }
}

bool PlayerBase::FoundBefore(PlayerData& playerData) const
{
    switch (_characterToFind)
    {
    case State::Harvester:
        return playerData.p_harvesterFound();
    case State::Hammer:
        return playerData.p_hammerFound();
    case State::Trigger:
        return playerData.p_triggerFound();
    case State::Super:
        return playerData.p_superFound();
    case State::Tutorial:
        break;
    }
    return false;
}

void PlayerBase::Update()
{
    if (!_isQuadGroundGrowing || !_quadTransform)
    {
        return;
    }
    const float growth = _growingSpeed * GetTime().DeltaTime();
    const engine::Vector3 scale = _quadTransform->LocalScale() + engine::Vector3(growth);
    _quadTransform->SetLocalScale(scale);
    const engine::Vector3 left = _quadScaleEnd - scale;
    // The squared distance covers three axes, so 0.001 means about 0.032 from the end scale.
    // Growing from 0 to 1 by 0.02 a frame, 0.98 leaves 3 * 0.0004 = 0.0012 and goes on; the next
    // frame reaches 1 and stops.
    if (glm::dot(left, left) <= 0.001f)
    {
        _isQuadGroundGrowing = false;
    }
}

void PlayerBase::DiscoverCharacter()
{
    if (_isThisPlayerDiscovered)
    {
        return;
    }
    ToggleMaterial();
    _isThisPlayerDiscovered = true;
    if (_isUsingQuadGround)
    {
        _isQuadGroundGrowing = true;
    }
}

void PlayerBase::PlayParticles()
{
    if (_particleSystem)
    {
        _particleSystem->Play();
    }
}

// Puts the discovered material in its slot and never switches back, so a repeated call gives the
// same look. With two slots, 0 and 1 are accepted, while 2 or -1 is logged and the renderer is
// left alone.
void PlayerBase::ToggleMaterial()
{
    if (!_meshRenderer)
    {
        return;
    }
    // This list is a local copy; the new material takes effect through the SetMaterials call
    // below.
    std::vector<engine::MaterialPtr> materials = _meshRenderer->GetMaterials();
    if (_materialElement < 0 || static_cast<size_t>(_materialElement) >= materials.size())
    {
        engine::LogError("player", GetObject().Path(),
                         "PlayerBase: material slot %d is not on the renderer (%zu slots); the base keeps "
                         "its look",
                         _materialElement, materials.size());
        return;
    }
    materials[static_cast<size_t>(_materialElement)] = _materialOk;
    _meshRenderer->SetMaterials(std::move(materials));
}

void PlayerBase::SetGround()
{
    if (_isUsingQuadGround && _quadTransform)
    {
        _quadTransform->SetLocalScale(_quadScaleEnd);
    }
}

void PlayerBase::SetBaseOk()
{
    ToggleMaterial();
    _isThisPlayerDiscovered = true;
    SetGround();
}

} // namespace Gribo
