// Methods callable by name: delayed calls (Behaviour::Invoke) and animation events reach behaviour
// methods through this table. Each subsystem registers its methods once per behaviour type from its
// registration function; a method registered on a base type serves every type derived from it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Behaviour;
class SceneObject;

/// The single optional argument of a by-name call (animation events carry one).
using MethodArgument = std::variant<std::monostate, int, float, std::string>;

class MethodRegistry
{
public:
    static MethodRegistry& Instance();

    template <class T> void Register(std::string name, void (T::*method)())
    {
        Add<T>(std::move(name), [method](T& target, const MethodArgument&) { (target.*method)(); });
    }
    template <class T> void Register(std::string name, void (T::*method)(int))
    {
        Add<T>(std::move(name), [method](T& target, const MethodArgument& a) { (target.*method)(AsInt(a)); });
    }
    template <class T> void Register(std::string name, void (T::*method)(float))
    {
        Add<T>(std::move(name),
               [method](T& target, const MethodArgument& a) { (target.*method)(AsFloat(a)); });
    }
    template <class T> void Register(std::string name, void (T::*method)(const std::string&))
    {
        Add<T>(std::move(name),
               [method](T& target, const MethodArgument& a) { (target.*method)(AsString(a)); });
    }

    /// Calls the method on the behaviour if its type has one of that name; false otherwise.
    bool Call(Behaviour& behaviour, std::string_view name, const MethodArgument& argument = {}) const;
    bool Has(Behaviour& behaviour, std::string_view name) const;

    static int AsInt(const MethodArgument& argument);
    static float AsFloat(const MethodArgument& argument);
    static std::string AsString(const MethodArgument& argument);

private:
    using Accepts = bool (*)(Behaviour&);
    using Invoker = std::function<void(Behaviour&, const MethodArgument&)>;

    template <class T, class Call> void Add(std::string name, Call call)
    {
        _entries.push_back(
            Entry{std::move(name), [](Behaviour& b) { return dynamic_cast<T*>(&b) != nullptr; },
                  [call](Behaviour& b, const MethodArgument& a) { call(static_cast<T&>(b), a); }});
    }

    struct Entry
    {
        std::string name;
        Accepts accepts;
        Invoker invoker;
    };
    std::vector<Entry> _entries;
};

template <class T, class Method> void RegisterMethod(std::string name, Method method)
{
    MethodRegistry::Instance().Register<T>(std::move(name), method);
}

/// Calls the method on every behaviour of the object that has it, disabled ones included.
/// Logs an error naming the object when none has it. Returns how many were called.
int SendMessage(SceneObject& object, std::string_view method, const MethodArgument& argument = {});

} // namespace engine
