/*
 * Keeps shader properties in short lists of id and value pairs, one for colours and one for
 * floats, searched from the front. Setters overwrite or append, and getters return zeros for an id
 * that is absent, so the constructor stores defaults first. The Make functions start from those
 * defaults, replace some, and the lit and unlit ones choose blending from the colour's alpha.
 */
#include "engine/render/material.h"

#include "engine/render/shader_property.h"

#include <algorithm>

namespace engine {
namespace {

// Ids start at 1, so 0 is never handed out. The counter is a plain integer: materials must be
// created and copied by one thread at a time.
uint64_t NextMaterialId()
{
    static uint64_t next = 0;
    return ++next;
}

// The pointer leads into the vector and is good only until the next append, so callers use it at
// once.
template <class T> T* FindValue(std::vector<std::pair<int, T>>& values, int id)
{
    for (auto& [key, value] : values)
    {
        if (key == id)
        {
            return &value;
        }
    }
    return nullptr;
}

template <class T> const T* FindValue(const std::vector<std::pair<int, T>>& values, int id)
{
    for (const auto& [key, value] : values)
    {
        if (key == id)
        {
            return &value;
        }
    }
    return nullptr;
}

} // namespace

// Shader-specific defaults are stored only here. SetShader adds none, so a material switched to a
// gradient later needs its colour set by the caller.
Material::Material(std::string name, MaterialShader shader)
    : _name(std::move(name)), _shader(shader), _id(NextMaterialId())
{
    SetColor(kColorId(), Color(1.0f));
    SetFloat(ShaderPropertyToId(shader_property::kGlossiness), 0.2f);
    SetFloat(ShaderPropertyToId(shader_property::kMetallic), 0.0f);
    if (shader == MaterialShader::LinearGradient)
    {
        SetColor(ShaderPropertyToId(shader_property::kLinearGradientColor), Color(1.0f));
    }
    if (shader == MaterialShader::TintedGradient)
    {
        SetColor(ShaderPropertyToId(shader_property::kTintRef), Color(1.0f));
    }
    if (shader == MaterialShader::SkyGradient)
    {
        SetColor(ShaderPropertyToId(shader_property::kTop), Color(0.45f, 0.65f, 0.95f, 1.0f));
        SetColor(ShaderPropertyToId(shader_property::kBottom), Color(0.95f, 0.9f, 0.85f, 1.0f));
        SetFloat(ShaderPropertyToId(shader_property::kExponent), 1.0f);
    }
}

// Written out because the id must be new, or batches would mix the copy with its source. A new
// field has to be added here too, or copies lose it.
Material::Material(const Material& other)
    : _name(other._name), _shader(other._shader), _id(NextMaterialId()), _colors(other._colors),
      _floats(other._floats), _mainTexture(other._mainTexture), _mainTextureOffset(other._mainTextureOffset),
      _mainTextureScale(other._mainTextureScale), _blend(other._blend)
{
    m_doubleSided = other.m_doubleSided;
}

// The gradient shaders draw with their own property and ignore "_Color". Property ids are looked
// up once and kept in statics.
Color Material::DrawColor() const
{
    static const int gradient = ShaderPropertyToId(shader_property::kLinearGradientColor);
    static const int tint = ShaderPropertyToId(shader_property::kTintRef);
    switch (_shader)
    {
    case MaterialShader::LinearGradient:
        return GetColor(gradient);
    case MaterialShader::TintedGradient:
        return GetColor(tint);
    default:
        return GetMainColor();
    }
}

int Material::kColorId()
{
    static const int id = ShaderPropertyToId(shader_property::kColor);
    return id;
}

// Overwriting in place keeps one entry per id, which FindValue relies on because it stops at the
// first match.
void Material::SetColor(int propertyId, const Color& color)
{
    if (Color* found = FindValue(_colors, propertyId))
    {
        *found = color;
        return;
    }
    _colors.emplace_back(propertyId, color);
}

void Material::SetColor(std::string_view property, const Color& color)
{
    SetColor(ShaderPropertyToId(property), color);
}

// An unset colour also has alpha 0; HasColor tells it from one stored with that value.
Color Material::GetColor(int propertyId) const
{
    const Color* found = FindValue(_colors, propertyId);
    return found != nullptr ? *found : Color(0.0f, 0.0f, 0.0f, 0.0f);
}

bool Material::HasColor(int propertyId) const
{
    return FindValue(_colors, propertyId) != nullptr;
}

void Material::SetFloat(int propertyId, float value)
{
    if (float* found = FindValue(_floats, propertyId))
    {
        *found = value;
        return;
    }
    _floats.emplace_back(propertyId, value);
}

float Material::GetFloat(int propertyId) const
{
    const float* found = FindValue(_floats, propertyId);
    return found != nullptr ? *found : 0.0f;
}

bool Material::HasFloat(int propertyId) const
{
    return FindValue(_floats, propertyId) != nullptr;
}

MaterialPtr MakeLitMaterial(std::string name, const Color& color, float glossiness, float metallic)
{
    auto material = std::make_shared<Material>(std::move(name), MaterialShader::Lit);
    material->SetMainColor(color);
    material->SetFloat(ShaderPropertyToId(shader_property::kGlossiness), glossiness);
    material->SetFloat(ShaderPropertyToId(shader_property::kMetallic), metallic);
    // Alpha 0.5 selects alpha blending, while 1 leaves the material opaque. The test is made only
    // here: a later SetMainColor does not change the blend mode.
    if (color.w < 1.0f)
    {
        material->SetTransparent(true);
    }
    return material;
}

MaterialPtr MakeUnlitMaterial(std::string name, const Color& color)
{
    auto material = std::make_shared<Material>(std::move(name), MaterialShader::Unlit);
    material->SetMainColor(color);
    if (color.w < 1.0f)
    {
        material->SetTransparent(true);
    }
    return material;
}

// The exponent keeps the constructor's 1.0.
MaterialPtr MakeSkyMaterial(const Color& top, const Color& bottom)
{
    auto material = std::make_shared<Material>("Sky", MaterialShader::SkyGradient);
    material->SetColor(ShaderPropertyToId(shader_property::kTop), top);
    material->SetColor(ShaderPropertyToId(shader_property::kBottom), bottom);
    return material;
}

} // namespace engine
