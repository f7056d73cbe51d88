/*
 * LayoutText runs BreakLines twice over the same text with the same settings: once to measure the
 * block, once to place glyphs. Both passes must break identically, or the vertical placement would
 * not match the lines drawn. Breaking works on byte offsets into the text, and NextCodepoint moves
 * the offset past each character it decodes.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Line
{
    // A half-open byte range: the newline or space that ended the line is not part of it.
    size_t m_begin = 0;
    size_t m_end = 0;
    float m_width = 0.0f;
};

float Advance(FontFace& face, std::string_view text, size_t begin, size_t end)
{
    float width = 0.0f;
    size_t i = begin;
    while (i < end)
    {
        width += face.Glyph(NextCodepoint(text.data(), end, i)).m_advance;
    }
    return width;
}

// Splits at newlines and, when wrapping, at the last space that keeps the line inside maxWidth.
template <class Emit>
void BreakLines(FontFace& face, std::string_view text, bool wrap, float maxWidth, Emit emit)
{
    size_t lineStart = 0;
    size_t i = 0;
    size_t lastSpace = std::string_view::npos;
    float width = 0.0f;
    while (i < text.size())
    {
        const size_t at = i;
        const char32_t code = NextCodepoint(text.data(), text.size(), i);
        if (code == '\n')
        {
            emit(lineStart, at, width);
            lineStart = i;
            width = 0.0f;
            lastSpace = std::string_view::npos;
            continue;
        }
        const float advance = face.Glyph(code).m_advance;
        // A space never starts a new line itself, so it may hang over the edge. Requiring a
        // character already on the line guarantees progress: a glyph wider than the box still gets
        // a line of its own.
        if (wrap && code != ' ' && width + advance > maxWidth && at > lineStart)
        {
            if (lastSpace != std::string_view::npos)
            {
                // Measured afresh, because width already includes the part of the word after the
                // space.
                emit(lineStart, lastSpace, Advance(face, text, lineStart, lastSpace));
                lineStart = lastSpace + 1;
            }
            else
            {
                // A single word longer than the line is split before the character that did not
                // fit.
                emit(lineStart, at, width);
                lineStart = at;
            }
            lastSpace = std::string_view::npos;
            // The current character is already consumed, so the new line's width runs from its
            // start through that character.
            width = Advance(face, text, lineStart, i);
            continue;
        }
        if (code == ' ')
        {
            lastSpace = at;
        }
        width += advance;
    }
    // Emitted even when empty: empty text counts as one line, and a trailing newline adds a blank
    // last line.
    emit(lineStart, text.size(), width);
}

} // namespace

TextLayoutResult LayoutText(FontFace& face, std::string_view text, const TextStyle& style, const Rect& box,
                            std::vector<PlacedGlyph>& out)
{
    out.clear();
    // A box without width turns wrapping off; otherwise words would be split into single
    // characters.
    const bool wrap = style.m_wrap && box.m_width > 0.0f;
    const float lineHeight = face.LineHeight() * style.m_lineSpacing;
    // Relies on the order of TextAnchor, three columns per row: MiddleRight is 5, so column 2 and
    // row 1.
    const int anchor = static_cast<int>(style.m_alignment);
    const int column = anchor % 3;
    const int row = anchor / 3;

    // First pass counts the lines for the vertical placement; the second places the glyphs.
    TextLayoutResult result;
    BreakLines(face, text, wrap, box.m_width, [&](size_t, size_t, float width) {
        ++result.m_lines;
        result.m_size.x = std::max(result.m_size.x, width);
    });
    result.m_size.y = static_cast<float>(result.m_lines) * lineHeight;

    // The top edge of the block, y up. Centring a block 40 high in a box from 0 to 100 gives 50 +
    // 20 = 70.
    const float blockTop = row == 0   ? box.m_y + box.m_height
                           : row == 1 ? box.m_y + box.m_height * 0.5f + result.m_size.y * 0.5f
                                      : box.m_y + result.m_size.y;
    int lineIndex = 0;
    BreakLines(face, text, wrap, box.m_width, [&](size_t begin, size_t end, float width) {
        const float left = column == 0   ? box.m_x
                           : column == 1 ? box.m_x + (box.m_width - width) * 0.5f
                                         : box.m_x + box.m_width - width;
        const float baseline = blockTop - face.Ascender() - static_cast<float>(lineIndex) * lineHeight;
        float pen = std::round(left);
        size_t i = begin;
        while (i < end)
        {
            const GlyphInfo& glyph = face.Glyph(NextCodepoint(text.data(), end, i));
            if (glyph.m_size.x > 0.0f)
            {
                PlacedGlyph placed;
                // Only the drawn position is rounded; the pen keeps its fractions, so rounding
                // errors do not add up along the line.
                placed.m_min = Vector2(std::round(pen) + glyph.m_bearing.x,
                                       std::round(baseline) + glyph.m_bearing.y - glyph.m_size.y);
                placed.m_max = placed.m_min + glyph.m_size;
                placed.m_uv = glyph.m_uv;
                out.push_back(placed);
            }
            pen += glyph.m_advance;
        }
        ++lineIndex;
    });
    return result;
}

} // namespace engine
