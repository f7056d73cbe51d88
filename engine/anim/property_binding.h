// What clips can animate: a registry of properties keyed by (component type, property name), each
// with a finder (the animated thing on an object: a component, its transform or the object itself),
// a getter and a setter over one to four float channels. Each layer that owns animatable components
// adds its properties with one function of its own; fill the registry before loading clips, since a
// clip that names an unknown property is refused. Bindings are never removed while clips exist.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PropertyKind
{
    /// Blended, written on every evaluation.
    Continuous,
    /// An on/off value (0 or 1): stepped, never blended, written only when it changes.
    Discrete,
};

inline constexpr int kMaxPropertyChannels = 4;

struct PropertyBinding
{
    std::string m_component;
    std::string m_property;
    /// 1..kMaxPropertyChannels.
    int m_channels = 1;
    PropertyKind m_kind = PropertyKind::Continuous;
    /// The animated thing on the object, or nullptr when the object has none.
    std::function<Handled*(SceneObject&)> m_find;
    std::function<void(Handled&, float* values)> m_get;
    std::function<void(Handled&, const float* values)> m_set;
};

class BindingRegistry
{
public:
    /// Replaces an earlier binding with the same component and property.
    void Add(PropertyBinding binding);
    /// A property of a component type T found with GetComponent<T>().
    template <class T>
    void AddComponentProperty(std::string component, std::string property, int channels, PropertyKind kind,
                              std::function<void(T&, float*)> get, std::function<void(T&, const float*)> set)
    {
        PropertyBinding binding;
        binding.m_component = std::move(component);
        binding.m_property = std::move(property);
        binding.m_channels = channels;
        binding.m_kind = kind;
        binding.m_find = [](SceneObject& object) -> Handled* { return object.GetComponent<T>(); };
        binding.m_get = [get](Handled& target, float* values) { get(static_cast<T&>(target), values); };
        binding.m_set = [set](Handled& target, const float* values) { set(static_cast<T&>(target), values); };
        Add(std::move(binding));
    }

    /// A family of properties named prefix + a free part ("material._Color", "material.TintRef"):
    /// make builds the binding for the free part when a clip first names one.
    void AddFamily(std::string component, std::string prefix,
                   std::function<PropertyBinding(std::string_view freePart)> make);

    /// nullptr when no binding or family has that component and property.
    const PropertyBinding* Find(std::string_view component, std::string_view property) const;
    /// "Transform.localPosition, Transform.localScale, ..." for error messages.
    std::string Describe() const;

private:
    struct Family
    {
        std::string m_component;
        std::string m_prefix;
        std::function<PropertyBinding(std::string_view)> m_make;
    };

    // Family members are made on first use, hence mutable; map nodes keep their addresses.
    mutable std::map<std::string, PropertyBinding, std::less<>> _bindings;
    std::vector<Family> _families;
};

/// Transform.localPosition, Transform.localEulerAngles (degrees), Transform.localScale and
/// Object.active (the object's own active flag).
void AddTransformBindings(BindingRegistry& registry);

} // namespace engine
