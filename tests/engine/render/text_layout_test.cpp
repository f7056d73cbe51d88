/*
 * Checks the path from text to glyphs: decoding UTF-8, breaking and aligning lines in a box, and
 * packing glyph bitmaps into an atlas. The layout tests share one font library and measure the
 * glyph rectangles that LayoutText writes into the fixture's vector. The atlas and decoder tests
 * stand alone and need no font.
 */
#include "engine/render/font.h"
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class TextLayoutTest : public ::testing::Test
{
protected:
    // Built on first use and kept until the program ends, so the fonts are set up once for the
    // whole run and the face reference below outlives each fixture.
    static engine::FontLibrary& Fonts()
    {
        static engine::FontLibrary fonts;
        return fonts;
    }
    engine::FontFace& face = Fonts().Face(engine::FontStyle::Regular, 20.0f);
    std::vector<engine::PlacedGlyph> glyphs;
};

TEST_F(TextLayoutTest, WrappingKeepsEveryLineInsideTheBox)
{
    // Checked first, because the measurements below mean nothing without real glyphs.
    ASSERT_TRUE(Fonts().IsLoaded()) << "the DejaVu fonts (fonts-dejavu-core) are needed";
    const engine::Rect box{0.0f, 0.0f, 120.0f, 400.0f};
    engine::TextStyle style;
    style.m_pixelSize = 20.0f;
    const auto result = engine::LayoutText(face, "Le niveau est terminé, bravo à toi !", style, box, glyphs);
    EXPECT_GE(result.m_lines, 3);
    EXPECT_LE(result.m_size.x, box.m_width);
    for (const auto& glyph : glyphs)
    {
        // One pixel of slack on both sides lets a glyph's drawn shape overhang slightly, while the
        // measured line width above must fit exactly.
        EXPECT_LE(glyph.m_max.x, box.m_width + 1.0f);
        EXPECT_GE(glyph.m_min.x, -1.0f);
    }
}

TEST_F(TextLayoutTest, AWordLongerThanTheBoxIsCutRatherThanLost)
{
    engine::TextStyle style;
    const auto result =
        engine::LayoutText(face, "abcdefghijklmnopqrstuvwxyz", style, engine::Rect{0, 0, 60, 400}, glyphs);
    EXPECT_GT(result.m_lines, 1);
    // One glyph per letter: the cut drops none and adds no hyphen.
    EXPECT_EQ(glyphs.size(), 26u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox)
{
    const engine::Rect box{100.0f, 100.0f, 300.0f, 200.0f};
    engine::TextStyle style;
    style.m_wrap = false;
    // Lays the same text out again for the given anchor and returns the smallest rectangle around
    // its glyphs. It reads the whole vector, so it needs LayoutText to leave just the newest
    // layout there.
    auto extent = [&](engine::TextAnchor anchor) {
        style.m_alignment = anchor;
        engine::LayoutText(face, "Menu\nRéglages", style, box, glyphs);
        // Starts inside out, so the first glyph sets both corners. With no glyphs it stays that
        // way and the checks fail.
        engine::Vector2 min(1e9f);
        engine::Vector2 max(-1e9f);
        for (const auto& glyph : glyphs)
        {
            min = glm::min(min, glyph.m_min);
            max = glm::max(max, glyph.m_max);
        }
        return std::pair{min, max};
    };
    // The y axis points up: the lower anchor is tested against y = 100 and the upper one against
    // 100 + 200 = 300.
    const auto [lowLeftMin, lowLeftMax] = extent(engine::TextAnchor::LowerLeft);
    EXPECT_NEAR(lowLeftMin.x, box.m_x, 3.0f);
    EXPECT_NEAR(lowLeftMin.y, box.m_y, 8.0f) << "the descent stays inside the box";
    const auto [upRightMin, upRightMax] = extent(engine::TextAnchor::UpperRight);
    EXPECT_NEAR(upRightMax.x, box.m_x + box.m_width, 3.0f);
    EXPECT_NEAR(upRightMax.y, box.m_y + box.m_height, 6.0f);
    const auto [midMin, midMax] = extent(engine::TextAnchor::MiddleCenter);
    EXPECT_NEAR((midMin.x + midMax.x) * 0.5f, box.Center().x, 3.0f);
    EXPECT_NEAR((midMin.y + midMax.y) * 0.5f, box.Center().y, 6.0f);
}

// The atlas starts small and doubles its height as rows fill; a glyph packed early keeps its
// texels through every growth, and the atlas refuses a bitmap only at its full height.
TEST(GlyphAtlasTest, GrowsTallerAsRowsFillAndKeepsWhatItHolds)
{
    constexpr int kGlyph = 40;
    engine::GlyphAtlas atlas;
    EXPECT_EQ(atlas.Height(), engine::GlyphAtlas::kFirstHeight);
    int firstX = 0, firstY = 0;
    ASSERT_TRUE(atlas.Allocate(kGlyph, kGlyph, firstX, firstY));
    // A value other than 0, so that cleared or moved texels can be told from the glyph's own.
    const std::vector<uint8_t> solid(static_cast<size_t>(kGlyph * kGlyph), 200);
    atlas.Blit(firstX, firstY, kGlyph, kGlyph, solid.data(), kGlyph);

    int x = 0, y = 0, packed = 1, lowest = 0;
    // Runs until the atlas refuses a bitmap, which makes it pass through every growth on the way.
    while (atlas.Allocate(kGlyph, kGlyph, x, y))
    {
        ++packed;
        lowest = std::max(lowest, y + kGlyph);
        ASSERT_LE(lowest, atlas.Height()) << "a bitmap packed below the atlas";
        // The pixel buffer must grow together with the height, at one byte per texel, or a later
        // Blit would write past its end.
        ASSERT_EQ(atlas.Pixels().size(), static_cast<size_t>(atlas.Width()) * atlas.Height());
    }
    EXPECT_EQ(atlas.Height(), engine::GlyphAtlas::kMostHeight);
    EXPECT_GT(packed, 500) << "the full atlas holds as many bitmaps as a fixed one of that size";
    for (int row = 0; row < kGlyph; ++row)
    {
        // Growth adds rows but must not change the width, since the offset y * width + x of a
        // stored texel depends on it. Both ends of each row are compared to catch a sideways
        // shift.
        const size_t at = static_cast<size_t>(firstY + row) * atlas.Width() + static_cast<size_t>(firstX);
        ASSERT_EQ(atlas.Pixels()[at], 200) << "row " << row << " of the first glyph moved";
        ASSERT_EQ(atlas.Pixels()[at + kGlyph - 1], 200) << "row " << row << " of the first glyph moved";
    }
}

TEST(Utf8Test, DecodesAccentsAndReplacesBrokenSequences)
{
    // Two bytes for the accent, three for the euro sign and a lone lead byte whose continuation is
    // absent. The index therefore goes 0, 2, 5, 6.
    const std::string text = "é\xE2\x82\xAC\xC3";
    size_t i = 0;
    EXPECT_EQ(engine::NextCodepoint(text.data(), text.size(), i), U'é');
    EXPECT_EQ(engine::NextCodepoint(text.data(), text.size(), i), U'€');
    EXPECT_EQ(engine::NextCodepoint(text.data(), text.size(), i), U'\uFFFD') << "a cut sequence at the end";
    // A broken sequence must still move the index on, or a loop over the text would never end.
    EXPECT_EQ(i, text.size());
}

} // namespace
