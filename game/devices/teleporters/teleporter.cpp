/*
 * Sends the player to a target teleporter when the trigger is touched as the Trigger or the Super.
 * Entry freezes the body and schedules Repos, which moves it to the target's player position and
 * frees it. m_isActive is set on both ends, which keeps the arrival from starting a trip back, and
 * Exit clears it on the device being left. The contact events are static, so each enabled
 * teleporter also hears touches of other triggers and must compare colliders.
 */
#include "game/devices/teleporters/teleporter.h"

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/flow/game_assets.h"
#include "game/progress/player_data.h"

namespace Gribo {

Teleporter::Teleporter(const Settings& settings)
    : _playerData(settings.m_playerData), _materialOk(settings.m_materialOk), _renderer(settings.m_renderer),
      _trigger(settings.m_trigger), _timeBeforeReposition(settings.m_timeBeforeReposition),
      _playerPosition(settings.m_playerPosition), _particlesSystem(settings.m_particlesSystem),
      _audioSource(settings.m_audioSource), _audioContact(settings.m_audioContact),
      _audioGo(settings.m_audioGo), _playerState(settings.m_playerState),
      _targetTeleporter(settings.m_targetTeleporter)
{}

Teleporter::Teleporter(const Teleporter& other)
    : Behaviour(other), m_isActive(other.m_isActive), _playerData(other._playerData),
      _materialOk(other._materialOk), _renderer(other._renderer), _trigger(other._trigger),
      _playerRb(other._playerRb), _timeBeforeReposition(other._timeBeforeReposition),
      _playerPosition(other._playerPosition), _particlesSystem(other._particlesSystem),
      _audioSource(other._audioSource), _audioContact(other._audioContact), _audioGo(other._audioGo),
      _playerState(other._playerState), _targetTeleporter(other._targetTeleporter)
{}

void Teleporter::Awake()
{
    if (_playerData == nullptr)
    {
        _playerData = &PlayerDataAsset(GetEngine());
    }
    // Until the Trigger has been found the device turns itself off and keeps the materials it was
    // built with.
    if (!_playerData->p_triggerFound())
    {
        SetEnabled(false);
        return;
    }
    if (_renderer)
    {
        std::vector<engine::MaterialPtr> materials = _renderer->GetMaterials();
        // A renderer with too few materials is left alone, since writing the slot would go past
        // the end of the list.
        if (materials.size() > static_cast<size_t>(kMaterialOkSlot))
        {
            materials[kMaterialOkSlot] = _materialOk;
            _renderer->SetMaterials(std::move(materials));
        }
    }
}

void Teleporter::OnEnable()
{
    _triggerEnter = CollisionManager::m_onTriggerEnter.Subscribe(this, &Teleporter::Entry);
    _triggerExit = CollisionManager::m_onTriggerExit.Subscribe(this, &Teleporter::Exit);
    _stateChange = PlayerState::m_onStateChange.Subscribe(
        [this](PlayerState::State state) { _playerState = state; }, this);
    // A teleporter shown during the play missed the changes before it: ask the current character.
    if (PlayerState::m_onGetState.HasSubscribers())
    {
        // Asked just when there is a subscriber to answer; otherwise _playerState keeps its value.
        _playerState = PlayerState::m_onGetState.Raise();
    }
}

void Teleporter::OnDisable()
{
    _triggerEnter.Reset();
    _triggerExit.Reset();
    _stateChange.Reset();
}

bool Teleporter::Sends(PlayerState::State state)
{
    return state == PlayerState::State::Trigger || state == PlayerState::State::Super;
}

void Teleporter::Entry(const CollisionManager::ReturnedObject& contact)
{
    if (!Sends(_playerState))
    {
        return;
    }
    if (!_playerRb)
    {
        _playerRb = contact.m_playerRB;
    }
    // m_isActive is already true on the device the player is being sent to, so the contact made by
    // arriving is ignored.
    if (m_isActive || !_trigger || contact.m_collider != _trigger.Get())
    {
        return;
    }
    if (_targetTeleporter)
    {
        // Set before the move, because the target's Entry must already be blocked when the player
        // appears there.
        _targetTeleporter->m_isActive = true;
    }
    if (_playerRb)
    {
        // Physics no longer drives the body during the delay; Repos gives both settings back.
        _playerRb->SetKinematic(true);
        _playerRb->SetUseGravity(false);
    }
    if (_particlesSystem)
    {
        _particlesSystem->Play();
    }
    if (_audioSource && !_audioSource->IsPlaying())
    {
        _audioSource->PlayOneShot(_audioContact);
    }
    Invoke("Repos", _timeBeforeReposition);
    m_isActive = true;
}

void Teleporter::Repos()
{
    if (!_playerRb || !_targetTeleporter || _targetTeleporter->p_playerPosition() == nullptr)
    {
        return;
    }
    engine::Transform& body = _playerRb->GetTransform();
    body.SetPosition(_targetTeleporter->p_playerPosition()->Position());
    // A fixed rotation replaces whatever turn the body came in with.
    body.SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    _playerRb->SetKinematic(false);
    _playerRb->SetUseGravity(true);
    // Arrive still: the speed the ball came in with does not carry through.
    _playerRb->SetVelocity(engine::Vector3(0.0f));
    _playerRb->SetAngularVelocity(engine::Vector3(0.0f));
    // The arrival clip is skipped while the contact clip is still playing on this source.
    if (_audioSource && !_audioSource->IsPlaying())
    {
        _audioSource->PlayOneShot(_audioGo);
    }
}

void Teleporter::Exit(const CollisionManager::ReturnedObject& contact)
{
    if (Sends(_playerState) && _trigger && contact.m_collider == _trigger.Get())
    {
        // Leaving the trigger arms the device again: after an arrival the player has to step out
        // before it can send.
        m_isActive = false;
    }
}

} // namespace Gribo
