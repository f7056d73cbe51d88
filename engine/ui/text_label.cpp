/*
 * Lays out a label's text in screen pixels and adds its glyphs to the draw list, outline copies
 * first. Draw refills _glyphs on each call although it is const, so one label must not be drawn
 * from two threads at once.
 */
#include "engine/ui/text_label.h"

#include "engine/render/font.h"

#include <cmath>

namespace engine {

void TextLabel::Draw(const UiDrawContext& context) const
{
    if (_text.empty() || context.m_fonts == nullptr)
    {
        return;
    }
    const float pixels = context.m_pixelsPerUnit;
    FontFace& face = context.m_fonts->Face(m_font, m_fontSize * pixels);
    TextStyle style;
    style.m_font = m_font;
    // Takes the size the face reports rather than the one requested, so the layout matches the
    // glyphs in its atlas.
    style.m_pixelSize = static_cast<float>(face.PixelSize());
    style.m_alignment = m_alignment;
    style.m_wrap = m_wrap;
    style.m_lineSpacing = m_lineSpacing;
    const Rect& r = context.m_localRect;
    const Rect box{r.m_x * pixels, r.m_y * pixels, r.m_width * pixels, r.m_height * pixels};
    LayoutText(face, _text, style, box, _glyphs);

    // Layout ran in pixels along the element's own axes: map those back to the screen.
    Affine2 fromLayout(1.0f);
    // At 2 pixels per unit a box 100 wide is laid out 200 wide; this halves it again before
    // m_toPixels applies the real scale.
    fromLayout[0][0] = 1.0f / pixels;
    fromLayout[1][1] = 1.0f / pixels;
    const Affine2 toScreen = context.m_toPixels * fromLayout;
    const Vector2 axisRaw = Vector2(toScreen[0]);
    const float axisLength = glm::length(axisRaw);
    // The fallback avoids dividing by zero when the element is scaled to nothing.
    const Vector2 axis = axisLength > 0.0f ? axisRaw / axisLength : Vector2(1.0f, 0.0f);
    const bool upright = std::abs(axis.y) < 1e-4f;
    auto place = [&](const PlacedGlyph& glyph, const Vector2& offset, const Color& color) {
        Vector2 center = Vector2(toScreen * Vector3((glyph.m_min + glyph.m_max) * 0.5f + offset, 1.0f));
        const Vector2 half = (glyph.m_max - glyph.m_min) * 0.5f;
        if (upright)
        {
            // Whole pixels keep the bitmap sharp.
            center = glm::floor(center - half + 0.5f) + half;
        }
        context.m_list->AddGlyph(face.Atlas(), glyph.m_uv, center, half, axis, color);
    };
    const Color tint = context.m_tint;
    if (m_outlineWidth > 0.0f && m_outlineColor.w > 0.0f)
    {
        // At least one pixel, so a thin outline survives on small screens.
        const float w = std::max(1.0f, m_outlineWidth * pixels);
        // Eight shifted copies form the outline; 0.7 on the diagonals keeps them about w away,
        // like the straight ones.
        const Vector2 offsets[8] = {{w, 0},
                                    {-w, 0},
                                    {0, w},
                                    {0, -w},
                                    {w * 0.7f, w * 0.7f},
                                    {-w * 0.7f, w * 0.7f},
                                    {w * 0.7f, -w * 0.7f},
                                    {-w * 0.7f, -w * 0.7f}};
        for (const Vector2& offset : offsets)
        {
            for (const PlacedGlyph& glyph : _glyphs)
            {
                place(glyph, offset, m_outlineColor * tint);
            }
        }
    }
    // Comes last so that the text lies over its outline.
    for (const PlacedGlyph& glyph : _glyphs)
    {
        place(glyph, Vector2(0.0f), m_color * tint);
    }
}

} // namespace engine
