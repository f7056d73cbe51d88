// Lays text out in a box: lines broken at '\n' and, with wrapping, at spaces so that no line is
// wider than the box; lines aligned horizontally and the block vertically by the anchor. Works in
// pixels with y up. The output vector keeps its memory between calls.
#pragma once

#include "engine/render/font.h"
#include "engine/render/rect.h"

#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle
{
    FontStyle m_font = FontStyle::Regular;
    /// Em size in pixels.
    float m_pixelSize = 16.0f;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wrap = true;
    /// Multiplies the font's line height.
    float m_lineSpacing = 1.0f;
};

struct PlacedGlyph
{
    /// Bitmap rectangle in pixels, y up.
    Vector2 m_min{0.0f};
    Vector2 m_max{0.0f};
    Vector4 m_uv{0.0f};
};

struct TextLayoutResult
{
    int m_lines = 0;
    /// Width of the widest line and height of the block, pixels.
    Vector2 m_size{0.0f};
};

/// A zero-sized box places the text around the box's corner by the anchor (3D labels).
TextLayoutResult LayoutText(FontFace& face, std::string_view text, const TextStyle& style, const Rect& box,
                            std::vector<PlacedGlyph>& out);

} // namespace engine
