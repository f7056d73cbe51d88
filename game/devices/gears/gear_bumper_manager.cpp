/*
 * Keeps the last reported state of each machine in a list that runs parallel to the settings'
 * list. A report updates its entry and, if all are mad, schedules one delayed check by name. That
 * check reads the list again, then either breaks the group and raises the victory event or lets a
 * later report try again.
 */
#include "game/devices/gears/gear_bumper_manager.h"

#include "engine/audio/audio_source.h"

#include <algorithm>

namespace Gribo {

engine::Event<void()> GearBumperManager::m_onVictory;
engine::Ref<GearBumperManager> GearBumperManager::_me;

GearBumperManager::GearBumperManager(Settings settings) : _settings(std::move(settings))
{}

GearBumperManager::GearBumperManager(const GearBumperManager& other)
    : Behaviour(other), _settings(other._settings)
{}

void GearBumperManager::Awake()
{
    if (_me.Get() == nullptr)
    {
        _me = this;
    }
    _values.clear();
    for (const engine::Ref<GearBumper>& gear : _settings.m_gearBumpers)
    {
        // A null entry counts as Idle, which keeps the group from being all mad.
        _values.push_back(gear.Get() != nullptr ? gear->p_state() : GearBumper::State::Idle);
    }
}

bool GearBumperManager::AllMad() const
{
    return std::all_of(_values.begin(), _values.end(),
                       [](GearBumper::State state) { return state == GearBumper::State::Mad; });
}

void GearBumperManager::CallManager(const GearBumper& gearBumper)
{
    GearBumperManager* me = _me.Get();
    if (me == nullptr)
    {
        return;
    }
    for (size_t i = 0; i < me->_settings.m_gearBumpers.size(); ++i)
    {
        if (me->_settings.m_gearBumpers[i].Get() == &gearBumper)
        {
            me->_values[i] = gearBumper.p_state();
        }
    }
    if (!me->AllMad())
    {
        return;
    }
    // One check may be pending at a time. With a delay of 1 s, a machine that settles after 0.5 s
    // makes the check fail and clears the flag; after a victory it stays set, so none follows.
    if (!me->_isCalled)
    {
        me->_isCalled = true;
        me->Invoke("SetBrokenAll", me->_settings.m_timeBeforeDisabling);
    }
}

void GearBumperManager::SetBrokenAll()
{
    if (!AllMad())
    {
        _isCalled = false;
        return;
    }
    for (const engine::Ref<GearBumper>& gear : _settings.m_gearBumpers)
    {
        if (GearBumper* machine = gear.Get())
        {
            machine->SetBroken();
        }
    }
    if (engine::AudioSource* source = _settings.m_audioSource.Get())
    {
        source->PlayOneShot(_settings.m_audioClipVictory);
    }
    m_onVictory.Raise();
    SetEnabled(false);
}

} // namespace Gribo
