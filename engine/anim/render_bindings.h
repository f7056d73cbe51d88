// Animatable properties of the rendering layer's components: material colours of mesh renderers
// (by shader property name), colours of sprites and 3D texts, particle playback and the weight of
// post-processing volumes. Colours are four channels, red, green, blue and alpha, as the materials
// and renderers store them.
#pragma once

#include "engine/anim/property_binding.h"

namespace engine {

/// MeshRenderer.material.<shader property> (the renderer's own instance of its first material),
/// SpriteRenderer.color, TextLabel3D.color, ParticleSystem.playing (0 stops, 1 plays),
/// PostProcessVolume.weight (a fade between looks).
void AddRenderBindings(BindingRegistry& registry);

} // namespace engine
