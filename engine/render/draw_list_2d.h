// The list of flat shapes, pictures and glyphs drawn in one frame: the UI overlay in screen pixels
// (origin lower left), sprites and 3D text in their own object space. Shapes are drawn from their
// exact outlines with one pixel of smoothing, so they are crisp at every size. The list keeps its
// memory from frame to frame: Clear does not free.
#pragma once

#include "engine/math/math_types.h"
#include "engine/render/sprite.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class GlyphAtlas;
class Texture;

/// 2D affine map (glm column-major 3x3: the last column is the translation).
using Affine2 = glm::mat3;

/// One primitive as the back end receives it.
struct Primitive2D
{
    enum Kind : int
    {
        kBox = 0,
        kCircle = 1,
        kSegment = 2,
        kTriangle = 3,
        kImage = 4,
        kGlyph = 5,
    };
    /// Quad to cover: min x, min y, max x, max y.
    Vector4 m_bounds{0.0f};
    Vector4 m_p0{0.0f};
    Vector4 m_p1{0.0f};
    Vector4 m_color{1.0f};
    Vector4 m_uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// x kind, y corner radius or ring width, z segment half width.
    Vector4 m_params{0.0f};
};

struct Batch2D
{
    const Texture* m_texture = nullptr;
    const GlyphAtlas* m_atlas = nullptr;
    /// Object-to-world for 3D items; identity for the overlay.
    Matrix4 m_model{1.0f};
    uint32_t m_first = 0;
    uint32_t m_count = 0;
};

class DrawList2D
{
public:
    void Clear();
    /// Starts a group drawn with this model matrix; margin is the smoothing border in its units.
    void BeginGroup(const Matrix4& model, float margin);

    void AddShape(const ShapePrimitive& shape, const Affine2& toTarget, const Color& tint);
    /// The sprite's unit square mapped by unitToTarget.
    void AddSprite(const Sprite& sprite, const Affine2& unitToTarget, const Color& tint);
    /// A rectangle of texture (or a plain one without) with centre, half size and unit x axis.
    void AddImage(const Texture* texture, const Vector4& uv, const Vector2& center, const Vector2& half,
                  const Vector2& axis, const Color& color);
    void AddGlyph(const GlyphAtlas& atlas, const Vector4& uv, const Vector2& center, const Vector2& half,
                  const Vector2& axis, const Color& color);

    const std::vector<Primitive2D>& Primitives() const { return _primitives; }
    /// The last opaque, upright, square-cornered, untextured box over the whole width x height (in
    /// the list's units; a menu's backdrop, or a cover over everything): it and all drawn before it
    /// make the same pixels as a clear of its colour.
    std::optional<size_t> LastBackdrop(int width, int height) const;
    const std::vector<Batch2D>& Batches() const { return _batches; }
    bool Empty() const { return _primitives.empty(); }

private:
    Batch2D& BatchFor(const Texture* texture, const GlyphAtlas* atlas);
    void Push(Primitive2D primitive, const Texture* texture, const GlyphAtlas* atlas);

    std::vector<Primitive2D> _primitives;
    std::vector<Batch2D> _batches;
    Matrix4 _model{1.0f};
    float _margin = 1.5f;
    bool _groupStarted = false;
};

} // namespace engine
