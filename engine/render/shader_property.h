// Shader property names are turned into small integer ids once, and materials are read and written
// by id. The same name always gives the same id within a run; the properties the engine's own
// shaders read are registered first, so their ids are fixed (0 is never an id).
#pragma once

#include <string_view>

namespace engine {

/// The id of a property name, allocated on first use.
int ShaderPropertyToId(std::string_view name);

/// Properties the built-in shaders read.
namespace shader_property {
/// Base colour of lit and unlit materials.
inline constexpr std::string_view kColor = "_Color";
/// Emitted light added after lighting.
inline constexpr std::string_view kEmissionColor = "_EmissionColor";
/// 0 (matte) .. 1 (mirror-like highlights and reflections).
inline constexpr std::string_view kGlossiness = "_Glossiness";
/// 0 (plastic) .. 1 (metal: reflections take the base colour).
inline constexpr std::string_view kMetallic = "_Metallic";
/// Top and bottom colours of the gradient sky.
inline constexpr std::string_view kTop = "_Top";
inline constexpr std::string_view kBottom = "_Bottom";
/// Colour of the linear-gradient material (its alpha scales the whole gradient).
inline constexpr std::string_view kLinearGradientColor = "Color_08915fb32baa483f9216faf332859dbc";
/// Tint of the tinted-gradient material.
inline constexpr std::string_view kTintRef = "TintRef";
/// Sharpness of the sky's blend between bottom and top (1 = linear in height).
inline constexpr std::string_view kExponent = "_Exponent";
} // namespace shader_property

} // namespace engine
