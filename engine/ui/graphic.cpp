/*
 * Draws an image as one entry in the context's draw list: the sprite if there is one, otherwise
 * the plain shape chosen by m_shape. Geometry is set up in the local rectangle and m_toPixels
 * carries it to the screen.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {

void Image::Draw(const UiDrawContext& context) const
{
    const Rect& r = context.m_localRect;
    const Color color = m_color * context.m_tint;
    if (color.w <= 0.0f || r.m_width <= 0.0f || r.m_height <= 0.0f)
    {
        return;
    }
    if (_sprite)
    {
        Rect target = r;
        // Both sides must be positive, because the aspect is used as a divisor.
        if (m_preserveAspect && _sprite->Size().x > 0.0f && _sprite->Size().y > 0.0f)
        {
            const float aspect = _sprite->Size().x / _sprite->Size().y;
            // The largest fit, centred: a square sprite in a 200 by 100 rectangle becomes 100 by
            // 100, starting 50 from the left.
            const float width = std::min(r.m_width, r.m_height * aspect);
            const float height = width / aspect;
            target =
                Rect{r.m_x + (r.m_width - width) * 0.5f, r.m_y + (r.m_height - height) * 0.5f, width, height};
        }
        // Maps the unit square onto the target: scale on the diagonal, lower left corner in the
        // last column. It is applied before m_toPixels.
        Affine2 unitToLocal(1.0f);
        unitToLocal[0][0] = target.m_width;
        unitToLocal[1][1] = target.m_height;
        unitToLocal[2] = Vector3(target.m_x, target.m_y, 1.0f);
        context.m_list->AddSprite(*_sprite, context.m_toPixels * unitToLocal, color);
        return;
    }
    ShapePrimitive shape;
    switch (m_shape)
    {
    case ImageShape::Rectangle:
        shape = ShapePrimitive::Box(r.Center(), r.Size());
        break;
    case ImageShape::RoundedRectangle:
        shape = ShapePrimitive::Box(r.Center(), r.Size(), m_cornerRadius);
        break;
    case ImageShape::Circle:
    {
        // A unit circle stretched over the rectangle.
        Affine2 unitToLocal(1.0f);
        unitToLocal[0][0] = r.m_width;
        unitToLocal[1][1] = r.m_height;
        unitToLocal[2] = Vector3(r.m_x, r.m_y, 1.0f);
        // Becomes an ellipse when the rectangle is not square.
        context.m_list->AddShape(ShapePrimitive::Circle(Vector2(0.5f), 0.5f),
                                 context.m_toPixels * unitToLocal, color);
        return;
    }
    }
    // The boxes are already in local units, so m_toPixels alone is enough.
    context.m_list->AddShape(shape, context.m_toPixels, color);
}

} // namespace engine
