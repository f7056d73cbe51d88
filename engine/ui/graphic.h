// Visible UI elements. A Graphic draws into its object's RectTransform; with m_raycastTarget it
// also catches pointer presses (the topmost one under the pointer wins, and blocks those below).
// Image draws a sprite or a plain shape (rectangle, rounded rectangle, circle) in its colour.
#pragma once

#include "engine/core/component.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/rect.h"
#include "engine/render/sprite.h"

namespace engine {

class FontLibrary;

/// What a graphic needs to draw itself: its rectangle and the way to screen pixels.
struct UiDrawContext
{
    DrawList2D* m_list = nullptr;
    FontLibrary* m_fonts = nullptr;
    /// Own space (canvas units) to screen pixels.
    Affine2 m_toPixels{1.0f};
    Rect m_localRect;
    /// Screen pixels per canvas unit of this element (scale factor times its own scale).
    float m_pixelsPerUnit = 1.0f;
    /// Multiplies the colour (pressed or disabled buttons).
    Color m_tint{1.0f};
};

class Graphic : public Component
{
public:
    Color m_color{1.0f};
    bool m_raycastTarget = true;

    virtual void Draw(const UiDrawContext& context) const = 0;
};

enum class ImageShape
{
    Rectangle,
    RoundedRectangle,
    /// The largest circle (or ellipse when stretched) in the rectangle.
    Circle,
};

class Image : public Graphic
{
public:
    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }

    ImageShape m_shape = ImageShape::Rectangle;
    /// Canvas units, for rounded rectangles.
    float m_cornerRadius = 12.0f;
    /// Fits the sprite inside the rectangle without stretching it.
    bool m_preserveAspect = true;

    void Draw(const UiDrawContext& context) const override;

private:
    SpritePtr _sprite;
};

} // namespace engine
