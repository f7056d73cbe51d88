// Text rendering support: the DejaVu fonts through FreeType, rasterised at the exact pixel size
// they are drawn at (so text is crisp at every window size) into one 8-bit glyph atlas per size.
// Works without a GPU: layout and metrics are the same headless. When the font files are missing
// (fonts-dejavu-core not installed) an error is logged once and text takes space but shows nothing.
#pragma once

#include "engine/math/math_types.h"
#include "engine/render/resource_id.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

enum class FontStyle
{
    Regular,
    Bold,
};

/// Glyph coverage bitmaps packed in rows; 8 bits per pixel, rows from the top. The atlas starts a
/// few rows tall and doubles its height as rows fill (a face holds a few dozen glyphs), up to
/// kMostHeight; the rows already packed keep their place.
class GlyphAtlas
{
public:
    static constexpr int kWidth = 1024;
    static constexpr int kFirstHeight = 64;
    static constexpr int kMostHeight = 1024;

    int Width() const { return kWidth; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    uint64_t Version() const { return _version; }
    uint64_t Id() const { return _id.Value(); }

    /// Room for a w x h bitmap; false when the atlas is full.
    bool Allocate(int w, int h, int& x, int& y);
    void Blit(int x, int y, int w, int h, const uint8_t* source, int pitch);

private:
    int _height = kFirstHeight;
    std::vector<uint8_t> _pixels = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kFirstHeight, 0);
    int _cursorX = 1;
    int _cursorY = 1;
    int _rowHeight = 0;
    uint64_t _version = 1;
    ResourceId _id;
};

struct GlyphInfo
{
    /// Bitmap size and offset from the pen position (x right, y up to the bitmap's top), pixels.
    Vector2 m_size{0.0f};
    Vector2 m_bearing{0.0f};
    float m_advance = 0.0f;
    /// The bitmap's rectangle in the atlas (min x, min y, max x, max y), in texels from the top:
    /// the atlas grows, so whoever samples it divides by its size at that moment.
    Vector4 m_uv{0.0f};
};

/// One font style at one pixel size.
class FontFace
{
public:
    FontFace(void* ftFace, int pixelSize);

    int PixelSize() const { return _pixelSize; }
    float Ascender() const { return _ascender; }
    float Descender() const { return _descender; }
    float LineHeight() const { return _lineHeight; }
    const GlyphInfo& Glyph(char32_t codepoint);
    const GlyphAtlas& Atlas() const { return _atlas; }

private:
    void* _ftFace;
    int _pixelSize;
    float _ascender = 0.0f;
    float _descender = 0.0f;
    float _lineHeight = 0.0f;
    std::unordered_map<char32_t, GlyphInfo> _glyphs;
    GlyphAtlas _atlas;
};

class FontLibrary
{
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The face for that style and size (sizes are rounded to whole pixels, at least 4).
    FontFace& Face(FontStyle style, float pixelSize);
    bool IsLoaded() const { return _loaded; }

private:
    struct Native;
    std::unique_ptr<Native> _native;
    std::map<std::pair<int, int>, std::unique_ptr<FontFace>> _faces;
    bool _loaded = false;
};

/// The next code point of UTF-8 text at index (which advances); U+FFFD for a broken sequence.
char32_t NextCodepoint(const char* text, size_t length, size_t& index);

} // namespace engine
