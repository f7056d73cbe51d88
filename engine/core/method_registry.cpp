/*
 * Finds behaviour methods by name and calls them with an argument converted to the parameter type.
 * Each registered entry pairs a name with a type test and an invoker; Call runs the newest entry
 * that fits, and SendMessage offers the call to the behaviours of one object in turn.
 */
#include "engine/core/method_registry.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

MethodRegistry& MethodRegistry::Instance()
{
    static MethodRegistry registry;
    return registry;
}

bool MethodRegistry::Call(Behaviour& behaviour, std::string_view name, const MethodArgument& argument) const
{
    // Later registrations win, so a derived type can register over its base's method.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
    {
        // The name is compared first, so the dynamic_cast inside accepts runs only for entries of
        // that name.
        if (it->name == name && it->accepts(behaviour))
        {
            it->invoker(behaviour, argument);
            return true;
        }
    }
    return false;
}

bool MethodRegistry::Has(Behaviour& behaviour, std::string_view name) const
{
    for (const auto& entry : _entries)
    {
        if (entry.name == name && entry.accepts(behaviour))
        {
            return true;
        }
    }
    return false;
}

// A float is cut towards zero, so 2.9 gives 2 and -2.9 gives -2; a string or no argument gives 0.
int MethodRegistry::AsInt(const MethodArgument& argument)
{
    if (const int* value = std::get_if<int>(&argument))
    {
        return *value;
    }
    if (const float* value = std::get_if<float>(&argument))
    {
        return static_cast<int>(*value);
    }
    return 0;
}

float MethodRegistry::AsFloat(const MethodArgument& argument)
{
    if (const float* value = std::get_if<float>(&argument))
    {
        return *value;
    }
    if (const int* value = std::get_if<int>(&argument))
    {
        return static_cast<float>(*value);
    }
    return 0.0f;
}

// Numbers are not turned into text: an int or float argument gives an empty string.
std::string MethodRegistry::AsString(const MethodArgument& argument)
{
    if (const std::string* value = std::get_if<std::string>(&argument))
    {
        return *value;
    }
    return {};
}

int SendMessage(SceneObject& object, std::string_view method, const MethodArgument& argument)
{
    int called = 0;
    const MethodRegistry& registry = MethodRegistry::Instance();
    // The count is read again on each turn, as a called method may change the component list.
    for (size_t i = 0; i < object.ComponentCount(); ++i)
    {
        if (auto* behaviour = object.ComponentAt(i).AsBehaviour())
        {
            called += registry.Call(*behaviour, method, argument) ? 1 : 0;
        }
    }
    if (called == 0)
    {
        // A string_view need not end in a null character, so its length is passed along.
        LogError("core", object.Name(), "no behaviour of the object has a method %.*s",
                 static_cast<int>(method.size()), method.data());
    }
    return called;
}

} // namespace engine
