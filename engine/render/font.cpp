/*
 * Draws glyphs with FreeType when they are first asked for and packs them into an atlas.
 * FontLibrary opens the two font files and hands out one FontFace per style and rounded pixel
 * size; a FontFace renders a missing codepoint, places it through Allocate and Blit, and remembers
 * the result. NextCodepoint turns UTF-8 text into the codepoints that Glyph takes. If a font
 * cannot be opened, faces still answer with estimated metrics.
 */
#include "engine/render/font.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFontFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

} // namespace

// Fills rows from left to right with one pixel between glyphs, and starts a new row below the
// tallest glyph of the current one when the width runs out. Returns false when the glyph is too
// wide or the rows would pass kMostHeight.
bool GlyphAtlas::Allocate(int w, int h, int& x, int& y)
{
    if (_cursorX + w + 1 > kWidth)
    {
        _cursorX = 1;
        _cursorY += _rowHeight + 1;
        _rowHeight = 0;
    }
    const int bottom = _cursorY + h + 1;
    if (bottom > kMostHeight || w + 2 > kWidth)
    {
        return false;
    }
    if (bottom > _height)
    {
        // Doubling keeps growth rare: a height of 256 with a bottom of 600 goes to 512, then 1024.
        // The width is fixed, so pixels already stored keep their offsets after the resize.
        while (bottom > _height)
        {
            _height *= 2;
        }
        _pixels.resize(static_cast<size_t>(kWidth) * static_cast<size_t>(_height), 0);
        ++_version;
    }
    x = _cursorX;
    y = _cursorY;
    _cursorX += w + 1;
    _rowHeight = std::max(_rowHeight, h);
    return true;
}

void GlyphAtlas::Blit(int x, int y, int w, int h, const uint8_t* source, int pitch)
{
    for (int row = 0; row < h; ++row)
    {
        // Source rows are pitch bytes apart, which can differ from w, so each row is copied by
        // itself.
        std::memcpy(&_pixels[static_cast<size_t>(y + row) * kWidth + static_cast<size_t>(x)],
                    source + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(w));
    }
    ++_version;
}

FontFace::FontFace(void* ftFace, int pixelSize) : _ftFace(ftFace), _pixelSize(pixelSize)
{
    if (_ftFace == nullptr)
    {
        // Estimates in place of font metrics: size 100 gives 76 above the baseline, 24 below and a
        // line height of 116.
        _ascender = static_cast<float>(pixelSize) * 0.76f;
        _descender = -static_cast<float>(pixelSize) * 0.24f;
        _lineHeight = static_cast<float>(pixelSize) * 1.16f;
        return;
    }
    FT_Face face = static_cast<FT_Face>(_ftFace);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // FreeType gives these metrics in 64ths of a pixel, so 832 means 13 pixels.
    _ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    _descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
    _lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
}

const GlyphInfo& FontFace::Glyph(char32_t codepoint)
{
    const auto found = _glyphs.find(codepoint);
    if (found != _glyphs.end())
    {
        return found->second;
    }
    GlyphInfo info;
    if (_ftFace == nullptr)
    {
        // Only an advance is set, so text keeps its width in a layout although nothing is drawn.
        info.m_advance = static_cast<float>(_pixelSize) * 0.55f;
        return _glyphs.emplace(codepoint, info).first->second;
    }
    FT_Face face = static_cast<FT_Face>(_ftFace);
    // Faces are shared between sizes: select this one before loading.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(_pixelSize));
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0)
    {
        const FT_GlyphSlot slot = face->glyph;
        const int w = static_cast<int>(slot->bitmap.width);
        const int h = static_cast<int>(slot->bitmap.rows);
        info.m_advance = static_cast<float>(slot->advance.x) / 64.0f;
        info.m_bearing = Vector2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
        int x = 0;
        int y = 0;
        // A space has an empty bitmap: it keeps its advance and takes no atlas room.
        if (w > 0 && h > 0 && _atlas.Allocate(w, h, x, y))
        {
            _atlas.Blit(x, y, w, h, slot->bitmap.buffer, slot->bitmap.pitch);
            info.m_size = Vector2(static_cast<float>(w), static_cast<float>(h));
            // Stored in atlas pixels, not 0..1, so these values stay right when the atlas grows
            // taller.
            info.m_uv = Vector4(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
                                static_cast<float>(y + h));
        }
        else if (w > 0 && h > 0)
        {
            LogWarning("render", "font", "glyph atlas of size %d is full; U+%04X is not drawn", _pixelSize,
                       static_cast<unsigned>(codepoint));
        }
    }
    // Failed and unplaced glyphs are remembered too, so neither the loading nor the warning
    // repeats for the same codepoint.
    return _glyphs.emplace(codepoint, info).first->second;
}

struct FontLibrary::Native
{
    FT_Library library = nullptr;
    FT_Face faces[2] = {nullptr, nullptr};
};

FontLibrary::FontLibrary() : _native(std::make_unique<Native>())
{
    if (FT_Init_FreeType(&_native->library) != 0)
    {
        LogError("render", "font", "FreeType does not start; text is not drawn");
        return;
    }
    _loaded = true;
    for (int i = 0; i < 2; ++i)
    {
        const std::string path = std::string(kFontFolder) + kFontFiles[i];
        if (FT_New_Face(_native->library, path.c_str(), 0, &_native->faces[i]) != 0)
        {
            // Null sends FontFace to its estimates and makes the destructor skip this entry; the
            // other style remains usable.
            _native->faces[i] = nullptr;
            _loaded = false;
            LogError("render", path, "cannot open the font (install fonts-dejavu-core); text is not drawn");
        }
    }
}

FontLibrary::~FontLibrary()
{
    // FontFace objects hold raw pointers to the FreeType faces, so they go first, then the faces,
    // then the library that owns them.
    _faces.clear();
    for (FT_Face face : _native->faces)
    {
        if (face != nullptr)
        {
            FT_Done_Face(face);
        }
    }
    if (_native->library != nullptr)
    {
        FT_Done_FreeType(_native->library);
    }
}

FontFace& FontLibrary::Face(FontStyle style, float pixelSize)
{
    // Rounding lets close sizes share one face and its glyphs: 15.6 and 16.2 both use 16, and a
    // request for 2 gets 4.
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 512);
    const int styleIndex = style == FontStyle::Bold ? 1 : 0;
    auto& slot = _faces[{styleIndex, size}];
    if (!slot)
    {
        slot = std::make_unique<FontFace>(_native->faces[styleIndex], size);
    }
    return *slot;
}

// The caller must pass index below length, as the first byte is read unchecked. Every path then
// moves index forward, so a loop over the text ends even on malformed input.
char32_t NextCodepoint(const char* text, size_t length, size_t& index)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(index);
    int extra = 0;
    char32_t code = 0;
    if (first < 0x80)
    {
        ++index;
        return first;
    }
    if ((first & 0xE0) == 0xC0)
    {
        extra = 1;
        code = first & 0x1F;
    }
    else if ((first & 0xF0) == 0xE0)
    {
        extra = 2;
        code = first & 0x0F;
    }
    else if ((first & 0xF8) == 0xF0)
    {
        extra = 3;
        code = first & 0x07;
    }
    else
    {
        ++index;
        return 0xFFFD;
    }
    // The sequence is cut off by the end of the text, so the rest is consumed as one replacement
    // character.
    if (index + static_cast<size_t>(extra) >= length)
    {
        index = length;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i)
    {
        const unsigned char next = byte(index + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80)
        {
            // Stops on the offending byte without consuming it, because it may begin the next
            // character.
            index += static_cast<size_t>(i);
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3, and (3 << 6) | 0x29 gives
        // U+00E9.
        code = (code << 6) | (next & 0x3F);
    }
    index += static_cast<size_t>(extra) + 1;
    return code;
}

} // namespace engine
