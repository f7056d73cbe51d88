// Materials: which built-in shader draws a surface, and its properties (colours and floats by
// shader property id, a main texture with offset and scale, the blend mode). Renderers share
// materials through std::shared_ptr; a renderer's own instance is a copy taken on first request,
// so changing it leaves every other renderer alone. Colours are display (sRGB) values, as picked;
// the shaders convert them to linear light before lighting.
#pragma once

#include "engine/math/math_types.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class MaterialShader
{
    /// Sun, sky ambient, soft shadows, highlights and probe reflections.
    Lit,
    /// Colour times texture, no lighting.
    Unlit,
    /// The sky: a vertical blend from "_Bottom" to "_Top".
    SkyGradient,
    /// Unlit: the colour of shader_property::kLinearGradientColor times the mesh's vertex colours,
    /// whose alpha carries the gradient (a glow fading out from the mesh's core).
    LinearGradient,
    /// The same, tinted by shader_property::kTintRef.
    TintedGradient,
};

enum class BlendMode
{
    Opaque,
    /// Alpha blending, drawn after opaque surfaces, back to front.
    Transparent,
    Additive,
};

class Material
{
public:
    explicit Material(std::string name = "Material", MaterialShader shader = MaterialShader::Lit);
    /// A copy is a new material (new id) with the same properties.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& Name() const { return _name; }
    MaterialShader Shader() const { return _shader; }
    void SetShader(MaterialShader shader) { _shader = shader; }
    /// Unique per material object; batches are grouped by it.
    uint64_t Id() const { return _id; }

    void SetColor(int propertyId, const Color& color);
    void SetColor(std::string_view property, const Color& color);
    /// Black when the property was never set.
    Color GetColor(int propertyId) const;
    bool HasColor(int propertyId) const;
    void SetFloat(int propertyId, float value);
    float GetFloat(int propertyId) const;
    bool HasFloat(int propertyId) const;

    /// "_Color".
    Color GetMainColor() const { return GetColor(kColorId()); }
    /// The colour the shader multiplies the surface by: "_Color", or the gradient shaders' own.
    Color DrawColor() const;
    void SetMainColor(const Color& color) { SetColor(kColorId(), color); }

    const TexturePtr& MainTexture() const { return _mainTexture; }
    void SetMainTexture(TexturePtr texture) { _mainTexture = std::move(texture); }
    Vector2 MainTextureOffset() const { return _mainTextureOffset; }
    void SetMainTextureOffset(const Vector2& offset) { _mainTextureOffset = offset; }
    Vector2 MainTextureScale() const { return _mainTextureScale; }
    void SetMainTextureScale(const Vector2& scale) { _mainTextureScale = scale; }

    BlendMode GetBlendMode() const { return _blend; }
    void SetBlendMode(BlendMode blend) { _blend = blend; }
    bool IsTransparent() const { return _blend != BlendMode::Opaque; }
    void SetTransparent(bool transparent)
    {
        _blend = transparent ? BlendMode::Transparent : BlendMode::Opaque;
    }
    /// Draw both sides of each triangle (thin glass, leaves).
    bool m_doubleSided = false;

private:
    static int kColorId();

    std::string _name;
    MaterialShader _shader;
    uint64_t _id;
    std::vector<std::pair<int, Color>> _colors;
    std::vector<std::pair<int, float>> _floats;
    TexturePtr _mainTexture;
    Vector2 _mainTextureOffset{0.0f};
    Vector2 _mainTextureScale{1.0f};
    BlendMode _blend = BlendMode::Opaque;
};

using MaterialPtr = std::shared_ptr<Material>;

/// A lit material of that colour; glossiness 0..1.
MaterialPtr MakeLitMaterial(std::string name, const Color& color, float glossiness = 0.2f,
                            float metallic = 0.0f);
MaterialPtr MakeUnlitMaterial(std::string name, const Color& color);
MaterialPtr MakeSkyMaterial(const Color& top, const Color& bottom);

} // namespace engine
