/*
 * Ties a behaviour to its engine: sequences and delayed calls are forwarded to the engine's
 * scheduler with the behaviour as their owner. The engine is reached through the owning object, so
 * these calls need a behaviour that is already attached to one.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"

namespace engine {

// Only the base is copied; the start flag, start serial and registry index take their defaults, so
// a copy is unregistered and not started.
Behaviour::Behaviour(const Behaviour& other) : Component(other)
{}

Behaviour::~Behaviour()
{
    // The engine keeps plain pointers, so a registered behaviour must leave the list. An
    // unregistered one may have no object to reach the engine through.
    if (_registryIndex != static_cast<size_t>(-1))
    {
        GetEngine().UnregisterBehaviour(*this);
    }
}

SequenceHandle Behaviour::StartSequence(Sequence sequence)
{
    return GetEngine().GetScheduler().Start(*this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle handle)
{
    GetEngine().GetScheduler().Stop(*this, handle);
}

void Behaviour::StopAllSequences()
{
    GetEngine().GetScheduler().KillSequencesOf(*this);
}

int Behaviour::RunningSequenceCount() const
{
    return GetEngine().GetScheduler().SequenceCountOf(*this);
}

void Behaviour::Invoke(std::string_view method, float delaySeconds)
{
    GetEngine().GetScheduler().Invoke(*this, method, delaySeconds);
}

void Behaviour::CancelInvoke()
{
    GetEngine().GetScheduler().CancelAllInvokes(*this);
}

void Behaviour::CancelInvoke(std::string_view method)
{
    GetEngine().GetScheduler().CancelInvoke(*this, method);
}

bool Behaviour::IsInvoking(std::string_view method) const
{
    return GetEngine().GetScheduler().IsInvoking(*this, method);
}

} // namespace engine
