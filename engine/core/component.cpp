/*
 * Gives components access to their object's transform, engine and clock, and turns changes of the
 * enabled flag into lifecycle hooks. The accessors go through _object without a check, so they
 * need an attached component.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/state_writer.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {

Component::Component(const Component& other) : Handled(other), _enabled(other._enabled)
{}

Component::~Component() = default;

Transform& Component::GetTransform() const
{
    return _object->GetTransform();
}

Engine& Component::GetEngine() const
{
    return _object->GetEngine();
}

const Time& Component::GetTime() const
{
    return _object->GetEngine().GetTime();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
    {
        return;
    }
    // Stored before the hooks run, so a hook sees the new value and setting the same value again
    // from inside it does nothing.
    _enabled = enabled;
    // Without an object only the flag is kept.
    if (_object == nullptr)
    {
        return;
    }
    if (enabled)
    {
        Lifecycle::RunEnable(*this);
    }
    else
    {
        Lifecycle::RunDisable(*this);
    }
}

std::string Component::TypeName() const
{
    int status = 0;
    // The demangler allocates with malloc, hence std::free. If it fails, the raw type name is
    // used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(*this).name();
    // Keeps what follows the last "::", so "engine::Rigidbody" becomes "Rigidbody".
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void Component::DescribeState(StateWriter&) const
{}

} // namespace engine
