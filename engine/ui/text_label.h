// UI text: DejaVu through FreeType, laid out in the element's rectangle (alignment, wrapping at
// spaces, line spacing) and rasterised at the exact pixel size it covers on screen, so it stays
// crisp whatever the window size. An optional outline is drawn around the glyphs.
#pragma once

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

#include <string>
#include <vector>

namespace engine {

class TextLabel : public Graphic
{
public:
    TextLabel() { m_raycastTarget = false; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    FontStyle m_font = FontStyle::Regular;
    /// Em size in canvas units.
    float m_fontSize = 32.0f;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    bool m_wrap = true;
    float m_lineSpacing = 1.0f;
    Color m_outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// Canvas units; 0 draws no outline.
    float m_outlineWidth = 0.0f;

    void Draw(const UiDrawContext& context) const override;

private:
    std::string _text;
    mutable std::vector<PlacedGlyph> _glyphs;
};

} // namespace engine
