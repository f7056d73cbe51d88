/*
 * Turns shapes, sprites, pictures and glyphs into primitives in target space and gathers
 * neighbours into batches. BeginGroup sets the model matrix and margin for what follows; the Add
 * methods work out geometry and hand it to Push, which picks the batch and appends. Batches are
 * consecutive ranges of one primitive array, so the order of the calls is kept. LastBackdrop later
 * reads the same array from the end.
 */
#include "engine/render/draw_list_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vector2 Apply(const Affine2& m, const Vector2& p)
{
    return Vector2(m * Vector3(p, 1.0f));
}

Vector2 ApplyDirection(const Affine2& m, const Vector2& d)
{
    // A third coordinate of 0 leaves out the translation, which must not affect axes and lengths.
    return Vector2(m * Vector3(d, 0.0f));
}

Vector2 SafeNormalize(const Vector2& v, float& length)
{
    length = glm::length(v);
    // A collapsed axis gets the x direction instead of a division by zero, while length still
    // reports the tiny value, so the item shrinks to nothing rather than turning into NaN.
    return length > 1e-12f ? v / length : Vector2(1.0f, 0.0f);
}

} // namespace

void DrawList2D::Clear()
{
    _primitives.clear();
    _batches.clear();
    // Back to the overlay's state, so that a group from the last frame does not leak its matrix or
    // margin into items added before the next BeginGroup.
    _model = Matrix4(1.0f);
    _margin = 1.5f;
    _groupStarted = false;
}

void DrawList2D::BeginGroup(const Matrix4& model, float margin)
{
    _model = model;
    _margin = margin;
    _groupStarted = true;
}

Batch2D& DrawList2D::BatchFor(const Texture* texture, const GlyphAtlas* atlas)
{
    // The model matrix is not compared; the pending flag alone forces a new batch after
    // BeginGroup, even for the same texture. Two shapes, a picture and a shape in one group give
    // three batches, starting at 0, 2 and 3.
    if (_batches.empty() || _groupStarted || _batches.back().m_texture != texture ||
        _batches.back().m_atlas != atlas)
    {
        Batch2D batch;
        batch.m_texture = texture;
        batch.m_atlas = atlas;
        batch.m_model = _model;
        // This is the index of the primitive about to be added, so the batch must be chosen before
        // Push appends.
        batch.m_first = static_cast<uint32_t>(_primitives.size());
        _batches.push_back(batch);
        _groupStarted = false;
    }
    return _batches.back();
}

void DrawList2D::Push(Primitive2D primitive, const Texture* texture, const GlyphAtlas* atlas)
{
    Batch2D& batch = BatchFor(texture, atlas);
    // Room for the smoothed edge: the quad grows by the margin on all sides while the shape's own
    // geometry in m_p0 and m_p1 stays exact.
    primitive.m_bounds += Vector4(-_margin, -_margin, _margin, _margin);
    _primitives.push_back(primitive);
    ++batch.m_count;
}

void DrawList2D::AddShape(const ShapePrimitive& shape, const Affine2& m, const Color& tint)
{
    Primitive2D p;
    p.m_color = shape.m_color * tint;
    // The square root of the area factor serves as one scale for radii and widths: a map
    // stretching 2 by 8 gives 4. The absolute value keeps mirrored maps valid.
    const float scale = std::sqrt(std::abs(glm::determinant(glm::mat2(m))));
    switch (shape.m_kind)
    {
    case ShapeKind::Box:
    {
        float lengthX = 0.0f;
        float lengthY = 0.0f;
        const Vector2 axisX = SafeNormalize(ApplyDirection(m, shape.m_c), lengthX);
        // m_c is the box's own x axis. Its perpendicular is mapped only for its length; the drawn
        // y axis is rebuilt at a right angle to axisX, so a shearing map still yields a rectangle.
        const Vector2 perp(-shape.m_c.y, shape.m_c.x);
        SafeNormalize(ApplyDirection(m, perp), lengthY);
        const Vector2 center = Apply(m, shape.m_a);
        const Vector2 half(shape.m_b.x * lengthX, shape.m_b.y * lengthY);
        const Vector2 axisY(-axisX.y, axisX.x);
        // Half size of the upright rectangle around the turned box: halves 2 and 1 at 45 degrees
        // reach (2 + 1) * 0.707, about 2.12, both ways.
        const Vector2 reach = glm::abs(axisX) * half.x + glm::abs(axisY) * half.y;
        p.m_bounds = Vector4(center - reach, center + reach);
        p.m_p0 = Vector4(center, half);
        p.m_p1 = Vector4(axisX, 0.0f, 0.0f);
        p.m_params = Vector4(Primitive2D::kBox, shape.m_radius * scale, 0.0f, 0.0f);
        break;
    }
    case ShapeKind::Circle:
    {
        const Vector2 center = Apply(m, shape.m_a);
        // The single scale keeps a circle round even when the map stretches the axes unequally.
        const float radius = shape.m_radius * scale;
        p.m_bounds = Vector4(center - Vector2(radius), center + Vector2(radius));
        p.m_p0 = Vector4(center, radius, 0.0f);
        p.m_params = Vector4(Primitive2D::kCircle, shape.m_thickness * scale, 0.0f, 0.0f);
        break;
    }
    case ShapeKind::Segment:
    {
        const Vector2 a = Apply(m, shape.m_a);
        const Vector2 b = Apply(m, shape.m_b);
        const float half = shape.m_thickness * 0.5f * scale;
        p.m_bounds = Vector4(glm::min(a, b) - Vector2(half), glm::max(a, b) + Vector2(half));
        p.m_p0 = Vector4(a, b);
        p.m_params = Vector4(Primitive2D::kSegment, 0.0f, half, 0.0f);
        break;
    }
    case ShapeKind::Triangle:
    {
        const Vector2 a = Apply(m, shape.m_a);
        const Vector2 b = Apply(m, shape.m_b);
        const Vector2 c = Apply(m, shape.m_c);
        p.m_bounds = Vector4(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)));
        p.m_p0 = Vector4(a, b);
        p.m_p1 = Vector4(c, 0.0f, 0.0f);
        p.m_params = Vector4(Primitive2D::kTriangle, 0.0f, 0.0f, 0.0f);
        break;
    }
    }
    Push(p, nullptr, nullptr);
}

void DrawList2D::AddSprite(const Sprite& sprite, const Affine2& unitToTarget, const Color& tint)
{
    // Shapes take precedence: a sprite that has them is drawn from them alone and its texture is
    // not touched.
    if (!sprite.Shapes().empty())
    {
        for (const ShapePrimitive& shape : sprite.Shapes())
        {
            AddShape(shape, unitToTarget, tint);
        }
        return;
    }
    float lengthX = 0.0f;
    float lengthY = 0.0f;
    const Vector2 axisX = SafeNormalize(ApplyDirection(unitToTarget, Vector2(1.0f, 0.0f)), lengthX);
    SafeNormalize(ApplyDirection(unitToTarget, Vector2(0.0f, 1.0f)), lengthY);
    // The unit square's middle (0.5, 0.5) becomes the centre, and the mapped edge lengths are
    // halved because AddImage takes half sizes.
    AddImage(sprite.GetTexture().get(), sprite.UvRect(), Apply(unitToTarget, Vector2(0.5f)),
             Vector2(lengthX, lengthY) * 0.5f, axisX, tint);
}

void DrawList2D::AddImage(const Texture* texture, const Vector4& uv, const Vector2& center,
                          const Vector2& half, const Vector2& axis, const Color& color)
{
    Primitive2D p;
    const Vector2 axisY(-axis.y, axis.x);
    const Vector2 reach = glm::abs(axis) * half.x + glm::abs(axisY) * half.y;
    p.m_bounds = Vector4(center - reach, center + reach);
    p.m_p0 = Vector4(center, half);
    p.m_p1 = Vector4(axis, 0.0f, 0.0f);
    p.m_color = color;
    p.m_uv = uv;
    // Without a texture this is a plain box with corner radius 0, which LastBackdrop can accept as
    // a backdrop.
    p.m_params = Vector4(texture != nullptr ? Primitive2D::kImage : Primitive2D::kBox, 0.0f, 0.0f, 0.0f);
    Push(p, texture, nullptr);
}

// The bounds are shrunk by the margin in advance because Push widens them by the same amount; the
// quad ends up exactly on the glyph's rectangle.
void DrawList2D::AddGlyph(const GlyphAtlas& atlas, const Vector4& uv, const Vector2& center,
                          const Vector2& half, const Vector2& axis, const Color& color)
{
    Primitive2D p;
    const Vector2 axisY(-axis.y, axis.x);
    const Vector2 reach = glm::abs(axis) * half.x + glm::abs(axisY) * half.y;
    // Glyph bitmaps carry their own smoothing: no extra border.
    p.m_bounds = Vector4(center - reach, center + reach) + Vector4(_margin, _margin, -_margin, -_margin);
    p.m_p0 = Vector4(center, half);
    p.m_p1 = Vector4(axis, 0.0f, 0.0f);
    p.m_color = color;
    p.m_uv = uv;
    p.m_params = Vector4(Primitive2D::kGlyph, 0.0f, 0.0f, 0.0f);
    Push(p, nullptr, &atlas);
}

std::optional<size_t> DrawList2D::LastBackdrop(int width, int height) const
{
    // Searching backwards finds the latest cover first. Only untextured batches with an identity
    // model qualify, since only their coordinates are in the list's own units.
    for (auto batch = _batches.rbegin(); batch != _batches.rend(); ++batch)
    {
        if (batch->m_texture != nullptr || batch->m_atlas != nullptr || batch->m_model != Matrix4(1.0f))
        {
            continue;
        }
        // The decrement happens inside the test, so the unsigned index stops at m_first without
        // wrapping below 0.
        for (size_t i = batch->m_first + batch->m_count; i-- > batch->m_first;)
        {
            const Primitive2D& p = _primitives[i];
            // Taken from centre and half size, not from m_bounds, whose margin would let a
            // slightly too small box pass. For width 540, centre 270 with half 270 gives 0 to 540
            // and just fits.
            const Vector2 low = Vector2(p.m_p0) - Vector2(p.m_p0.z, p.m_p0.w);
            const Vector2 high = Vector2(p.m_p0) + Vector2(p.m_p0.z, p.m_p0.w);
            // An upright, square-cornered box of full alpha reaching past every edge.
            if (static_cast<int>(p.m_params.x + 0.5f) == Primitive2D::kBox && p.m_params.y == 0.0f &&
                p.m_p1.x == 1.0f && p.m_p1.y == 0.0f && p.m_color.w >= 1.0f && low.x <= 0.0f &&
                low.y <= 0.0f && high.x >= static_cast<float>(width) && high.y >= static_cast<float>(height))
            {
                return i;
            }
        }
    }
    return std::nullopt;
}

} // namespace engine
