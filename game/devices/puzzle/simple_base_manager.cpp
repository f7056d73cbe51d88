/*
 * Decides whether the tile puzzle is solved and tells the subclass when to act. Tiles call the
 * static CheckAllBases after a turn, which reaches the current manager through _me, set in Awake.
 * _isSoundOk remembers that the last check succeeded, so a failure is reported only on the change
 * from solved to broken.
 */
#include "game/devices/puzzle/simple_base_manager.h"

#include "engine/audio/audio_source.h"
#include "game/devices/puzzle/simple_base_turn.h"

namespace Gribo {

SimpleBaseManager* SimpleBaseManager::_me = nullptr;

SimpleBaseManager::SimpleBaseManager(const Settings& settings)
    : _allSimpleBaseTurn(settings.m_allSimpleBaseTurn), _audioSource(settings.m_audioSource),
      _audioClipVictory(settings.m_audioClipVictory), _pitchVictory(settings.m_pitchVictory),
      _audioClipFailure(settings.m_audioClipFailure), _pitchFailure(settings.m_pitchFailure)
{}

SimpleBaseManager::~SimpleBaseManager()
{
    // A destroyed manager must not be reached by the next level's tiles.
    if (_me == this)
    {
        _me = nullptr;
    }
}

void SimpleBaseManager::Awake()
{
    _me = this;
}

void SimpleBaseManager::Start()
{
    for (size_t i = 0; i < _allSimpleBaseTurn.size(); ++i)
    {
        if (_allSimpleBaseTurn[i])
        {
            _allSimpleBaseTurn[i]->m_index = static_cast<int>(i);
        }
    }
    // Tiles work out m_isOk in Awake, so a puzzle already solved at load takes effect here,
    // without a turn.
    CheckAllBases();
}

void SimpleBaseManager::CheckAllBases()
{
    if (_me != nullptr)
    {
        _me->Check();
    }
}

void SimpleBaseManager::Check()
{
    bool allOk = true;
    for (const auto& tile : _allSimpleBaseTurn)
    {
        // Empty references are passed over, and one wrong tile settles the answer.
        if (tile && !tile->m_isOk)
        {
            allOk = false;
            break;
        }
    }
    if (allOk)
    {
        DoThingWhenVictory();
        _isSoundOk = true;
        if (_audioSource)
        {
            _audioSource->SetPitch(_pitchVictory);
            _audioSource->PlayOneShot(_audioClipVictory);
        }
        return;
    }
    // A puzzle that has not been solved yet gets past here with no sound and no action.
    if (_isSoundOk)
    {
        if (_audioSource)
        {
            _audioSource->SetPitch(_pitchFailure);
            _audioSource->PlayOneShot(_audioClipFailure);
        }
        _isSoundOk = false;
        DoThingWhenFailure();
    }
}

} // namespace Gribo
