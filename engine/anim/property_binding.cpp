/*
 * Stores animatable properties in a map under "component.property" and looks them up for clips.
 * Plain bindings enter through Add; families only leave a prefix and a maker, and Find builds and
 * stores a member the first time its name is asked for. A binding's finder and its accessors
 * belong together: the getter and setter cast the Handled they receive to the type that the finder
 * returned.
 */
#include "engine/anim/property_binding.h"

#include "engine/core/transform.h"

#include <cassert>

namespace engine {
namespace {

std::string KeyOf(std::string_view component, std::string_view property)
{
    std::string key(component);
    key += '.';
    key += property;
    return key;
}

// Wraps a typed getter and setter as a three-channel binding, with x, y and z in channels 0 to 2.
// The kind keeps its default, Continuous. The casts hold only for the target that m_find returns.
PropertyBinding TransformVector(std::string property, std::function<Vector3(const Transform&)> get,
                                std::function<void(Transform&, const Vector3&)> set)
{
    PropertyBinding binding;
    binding.m_component = "Transform";
    binding.m_property = std::move(property);
    binding.m_channels = 3;
    binding.m_find = [](SceneObject& object) -> Handled* { return &object.GetTransform(); };
    binding.m_get = [get](Handled& target, float* values) {
        const Vector3 v = get(static_cast<Transform&>(target));
        values[0] = v.x;
        values[1] = v.y;
        values[2] = v.z;
    };
    binding.m_set = [set](Handled& target, const float* values) {
        set(static_cast<Transform&>(target), Vector3(values[0], values[1], values[2]));
    };
    return binding;
}

} // namespace

void BindingRegistry::Add(PropertyBinding binding)
{
    assert(binding.m_channels >= 1 && binding.m_channels <= kMaxPropertyChannels);
    // The key has to be built before the binding is moved into the map. Replacing an entry assigns
    // into the existing node, so a pointer that Find gave out earlier then sees the new binding.
    std::string key = KeyOf(binding.m_component, binding.m_property);
    _bindings.insert_or_assign(std::move(key), std::move(binding));
}

void BindingRegistry::AddFamily(std::string component, std::string prefix,
                                std::function<PropertyBinding(std::string_view freePart)> make)
{
    _families.push_back(Family{std::move(component), std::move(prefix), std::move(make)});
}

// Despite being const, a first lookup of a family member writes to the map, so lookups from
// several threads need outside locking. Families are tried in the order they were added, and the
// first match wins.
const PropertyBinding* BindingRegistry::Find(std::string_view component, std::string_view property) const
{
    std::string key = KeyOf(component, property);
    const auto found = _bindings.find(key);
    if (found != _bindings.end())
    {
        return &found->second;
    }
    for (const Family& family : _families)
    {
        // The size must be strictly greater, so the free part is never empty: "material." alone
        // does not match, while "material._Color" passes "_Color" to the maker.
        if (family.m_component == component && property.size() > family.m_prefix.size() &&
            property.substr(0, family.m_prefix.size()) == family.m_prefix)
        {
            // The maker must set a channel count from 1 to kMaxPropertyChannels itself, since this
            // path bypasses Add. The names are filled in below, so it may leave them empty.
            PropertyBinding binding = family.m_make(property.substr(family.m_prefix.size()));
            binding.m_component = std::string(component);
            binding.m_property = std::string(property);
            return &_bindings.emplace(std::move(key), std::move(binding)).first->second;
        }
    }
    return nullptr;
}

std::string BindingRegistry::Describe() const
{
    std::string list;
    // Entries come out in key order. A family member that has already been looked up is listed
    // here by its full name as well as through its family's "<name>" entry.
    for (const auto& [key, binding] : _bindings)
    {
        list += (list.empty() ? "" : ", ") + key;
    }
    for (const Family& family : _families)
    {
        list += (list.empty() ? "" : ", ") + family.m_component + "." + family.m_prefix + "<name>";
    }
    return list;
}

void AddTransformBindings(BindingRegistry& registry)
{
    registry.Add(TransformVector(
        "localPosition", [](const Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }));
    registry.Add(TransformVector(
        "localEulerAngles", [](const Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); }));
    registry.Add(TransformVector(
        "localScale", [](const Transform& t) { return t.LocalScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }));

    PropertyBinding active;
    active.m_component = "Object";
    active.m_property = "active";
    active.m_kind = PropertyKind::Discrete;
    active.m_find = [](SceneObject& object) -> Handled* { return &object; };
    active.m_get = [](Handled& target, float* values) {
        values[0] = static_cast<SceneObject&>(target).ActiveSelf() ? 1.0f : 0.0f;
    };
    active.m_set = [](Handled& target, const float* values) {
        // A float channel becomes a flag at one half: 0.5 activates the object, 0.49 deactivates
        // it.
        static_cast<SceneObject&>(target).SetActive(values[0] >= 0.5f);
    };
    registry.Add(std::move(active));
}

} // namespace engine
