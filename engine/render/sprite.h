// Sprites: 2D pictures for UI images and sprite renderers. A sprite is either a region of a texture
// or a vector drawing (shapes in a unit square, y up), which stays crisp at every size because it is
// drawn from its shapes, never from pixels. Sprites are shared (std::shared_ptr) and immutable.
#pragma once

#include "engine/math/math_types.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ShapeKind : uint8_t
{
    /// m_a centre, m_b half size, m_c unit x axis, m_radius corner radius.
    Box,
    /// m_a centre, m_radius radius, m_thickness ring width (0 = filled disc).
    Circle,
    /// From m_a to m_b with round ends, m_thickness wide.
    Segment,
    /// Corners m_a, m_b, m_c.
    Triangle,
};

struct ShapePrimitive
{
    ShapeKind m_kind = ShapeKind::Box;
    Vector2 m_a{0.0f};
    Vector2 m_b{0.0f};
    Vector2 m_c{1.0f, 0.0f};
    float m_radius = 0.0f;
    float m_thickness = 0.0f;
    /// Multiplied with the colour the sprite is drawn in.
    Color m_color{1.0f};

    static ShapePrimitive Box(const Vector2& center, const Vector2& size, float cornerRadius = 0.0f,
                              float angleDeg = 0.0f);
    static ShapePrimitive Circle(const Vector2& center, float radius, float ringWidth = 0.0f);
    static ShapePrimitive Segment(const Vector2& a, const Vector2& b, float width);
    static ShapePrimitive Triangle(const Vector2& a, const Vector2& b, const Vector2& c);
    ShapePrimitive Tinted(const Color& color) const;
};

class Sprite
{
public:
    /// A region of texture (pixels from the lower left); one world unit is pixelsPerUnit pixels.
    static std::shared_ptr<Sprite> FromTexture(std::string name, TexturePtr texture, const Rect& pixels,
                                               float pixelsPerUnit = 100.0f);
    /// A vector drawing in the unit square, one world unit wide.
    static std::shared_ptr<Sprite> FromShapes(std::string name, std::vector<ShapePrimitive> shapes);

    const std::string& Name() const { return _name; }
    const TexturePtr& GetTexture() const { return _texture; }
    /// Texture coordinates (min x, min y, max x, max y).
    const Vector4& UvRect() const { return _uv; }
    const std::vector<ShapePrimitive>& Shapes() const { return _shapes; }
    /// Size in world units (sprite renderers); its width over height is the aspect UI images keep.
    Vector2 Size() const { return _size; }

private:
    std::string _name;
    TexturePtr _texture;
    Vector4 _uv{0.0f, 0.0f, 1.0f, 1.0f};
    std::vector<ShapePrimitive> _shapes;
    Vector2 _size{1.0f};
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine
