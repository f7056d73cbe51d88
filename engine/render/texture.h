// Images held on the CPU in 8-bit RGBA, sRGB-encoded like any picture. Shared between materials,
// sprites and the reflection probe; a back end uploads one again only when its version changes.
#pragma once

#include "engine/math/math_types.h"
#include "engine/render/resource_id.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture
{
public:
    Texture(int width, int height, Color fill = Color(1.0f));

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Rows from the bottom up, 4 bytes per pixel.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    /// Bilinear, wrapping, u and v in 0..1 from the lower left.
    Color Sample(float u, float v) const;
    uint64_t Version() const { return _version; }
    uint64_t Id() const { return _id.Value(); }
    void MarkChanged() { ++_version; }

    bool m_repeat = true;
    bool m_smooth = true;

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
    ResourceId _id;
};

using TexturePtr = std::shared_ptr<Texture>;

/// A checker of cells x cells squares in two colours.
TexturePtr MakeCheckerTexture(int size, int cells, const Color& a, const Color& b);

} // namespace engine
