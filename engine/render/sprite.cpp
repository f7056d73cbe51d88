/*
 * Builds the two sorts of sprite and the shapes that vector sprites are made of. Each shape
 * factory fills only the fields its kind uses and leaves the rest at their defaults, including a
 * white colour that Tinted can replace in a copy.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShapePrimitive ShapePrimitive::Box(const Vector2& center, const Vector2& size, float cornerRadius,
                                   float angleDeg)
{
    ShapePrimitive shape;
    shape.m_kind = ShapeKind::Box;
    shape.m_a = center;
    // Kept as half extents, measured from the centre.
    shape.m_b = size * 0.5f;
    // The box's own x axis after turning: 0 degrees gives (1, 0), 90 degrees gives (0, 1).
    shape.m_c = Vector2(std::cos(angleDeg * kDegToRad), std::sin(angleDeg * kDegToRad));
    // A radius beyond half the shorter side would make the corners overlap: a 10 by 4 box asked
    // for 3 gets 2.
    shape.m_radius = std::min(cornerRadius, std::min(size.x, size.y) * 0.5f);
    return shape;
}

ShapePrimitive ShapePrimitive::Circle(const Vector2& center, float radius, float ringWidth)
{
    ShapePrimitive shape;
    shape.m_kind = ShapeKind::Circle;
    shape.m_a = center;
    shape.m_radius = radius;
    shape.m_thickness = ringWidth;
    return shape;
}

ShapePrimitive ShapePrimitive::Segment(const Vector2& a, const Vector2& b, float width)
{
    ShapePrimitive shape;
    shape.m_kind = ShapeKind::Segment;
    shape.m_a = a;
    shape.m_b = b;
    shape.m_thickness = width;
    return shape;
}

ShapePrimitive ShapePrimitive::Triangle(const Vector2& a, const Vector2& b, const Vector2& c)
{
    ShapePrimitive shape;
    shape.m_kind = ShapeKind::Triangle;
    shape.m_a = a;
    shape.m_b = b;
    shape.m_c = c;
    return shape;
}

ShapePrimitive ShapePrimitive::Tinted(const Color& color) const
{
    ShapePrimitive copy = *this;
    // Replaces the colour, so tinting twice keeps only the second tint.
    copy.m_color = color;
    return copy;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, TexturePtr texture, const Rect& pixels,
                                            float pixelsPerUnit)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->_name = std::move(name);
    // Without a texture the coordinates stay at the full 0..1 range. This has to run before the
    // pointer is moved away below.
    if (texture)
    {
        const float w = static_cast<float>(texture->Width());
        const float h = static_cast<float>(texture->Height());
        sprite->_uv = Vector4(pixels.m_x / w, pixels.m_y / h, (pixels.m_x + pixels.m_width) / w,
                              (pixels.m_y + pixels.m_height) / h);
    }
    sprite->_texture = std::move(texture);
    // The lower limit prevents division by zero. A region 200 pixels wide at 100 pixels per unit
    // is 2 units wide.
    sprite->_size = pixels.Size() / std::max(pixelsPerUnit, 1e-3f);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromShapes(std::string name, std::vector<ShapePrimitive> shapes)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->_name = std::move(name);
    sprite->_shapes = std::move(shapes);
    return sprite;
}

} // namespace engine
