/*
 * Registers the rendering components' properties as float channels. Sprite and text colours,
 * particle playback and volume weight are bound at once, while a mesh renderer's material colours
 * are a family whose members are built when Find first meets a shader property name. The accessors
 * read and write component state directly, without clamping values.
 */
#include "engine/anim/render_bindings.h"

#include "engine/render/particle_system.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_property.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

void ColorToValues(const Color& color, float* values)
{
    values[0] = color.x;
    values[1] = color.y;
    values[2] = color.z;
    values[3] = color.w;
}

Color ValuesToColor(const float* values)
{
    return Color(values[0], values[1], values[2], values[3]);
}

// Works for a component type T with a public m_color of type Color; the setter replaces all four
// channels together, alpha included.
template <class T> void AddColor(BindingRegistry& registry, const char* component)
{
    registry.AddComponentProperty<T>(
        component, "color", 4, PropertyKind::Continuous,
        [](T& renderer, float* values) { ColorToValues(renderer.m_color, values); },
        [](T& renderer, const float* values) { renderer.m_color = ValuesToColor(values); });
}

// Receives the name without its prefix, so "material._Color" arrives as "_Color". The id is looked
// up once here and captured, which spares the getter and setter a name lookup on each call.
// Component and property stay empty because BindingRegistry::Find fills them in.
PropertyBinding MaterialColor(std::string_view shaderProperty)
{
    const int id = ShaderPropertyToId(shaderProperty);
    PropertyBinding binding;
    binding.m_channels = 4;
    binding.m_find = [](SceneObject& object) -> Handled* {
        auto* renderer = object.GetComponent<MeshRenderer>();
        // A renderer without a shared material counts as having nothing to animate. The getter and
        // setter dereference GetMaterial() unchecked and rely on this test.
        return renderer != nullptr && renderer->SharedMaterial() ? renderer : nullptr;
    };
    // The renderer's own instance, so animating one object's colour leaves the shared material alone.
    binding.m_get = [id](Handled& target, float* values) {
        ColorToValues(static_cast<MeshRenderer&>(target).GetMaterial()->GetColor(id), values);
    };
    binding.m_set = [id](Handled& target, const float* values) {
        static_cast<MeshRenderer&>(target).GetMaterial()->SetColor(id, ValuesToColor(values));
    };
    return binding;
}

} // namespace

void AddRenderBindings(BindingRegistry& registry)
{
    registry.AddFamily("MeshRenderer", "material.", MaterialColor);
    AddColor<SpriteRenderer>(registry, "SpriteRenderer");
    AddColor<TextLabel3D>(registry, "TextLabel3D");
    registry.AddComponentProperty<ParticleSystem>(
        "ParticleSystem", "playing", 1, PropertyKind::Discrete,
        [](ParticleSystem& particles, float* values) { values[0] = particles.IsPlaying() ? 1.0f : 0.0f; },
        [](ParticleSystem& particles, const float* values) {
            // Play or Stop is called on each write without asking IsPlaying first. The Discrete
            // kind, written only when its value changes, is what limits these calls to real
            // switches.
            if (values[0] >= 0.5f)
            {
                particles.Play();
            }
            else
            {
                particles.Stop();
            }
        });
    registry.AddComponentProperty<PostProcessVolume>(
        "PostProcessVolume", "weight", 1, PropertyKind::Continuous,
        [](PostProcessVolume& volume, float* values) { values[0] = volume.m_weight; },
        [](PostProcessVolume& volume, const float* values) { volume.m_weight = values[0]; });
}

} // namespace engine
