/*
 * Pixels are stored as bytes and handed out as floats in 0..1. Writes outside the image are
 * dropped, while reads wrap around, which lets Sample blend across the edges without special
 * cases. Writing does not touch the version: after editing an uploaded texture, call MarkChanged.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint8_t ToByte(float value)
{
    // Clamped before scaling so the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// Sizes below 1 become 1, so the buffer is never empty and GetPixel never divides by zero.
Texture::Texture(int width, int height, Color fill)
    : _width(std::max(1, width)), _height(std::max(1, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4)
{
    for (int y = 0; y < _height; ++y)
    {
        for (int x = 0; x < _width; ++x)
        {
            SetPixel(x, y, fill);
        }
    }
}

void Texture::SetPixel(int x, int y, const Color& color)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
    {
        return;
    }
    uint8_t* p =
        &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(color.x);
    p[1] = ToByte(color.y);
    p[2] = ToByte(color.z);
    p[3] = ToByte(color.w);
}

Color Texture::GetPixel(int x, int y) const
{
    // The remainder of a negative number is negative in C++, hence the second step: at width 4, -1
    // gives -1, then 3.
    x = ((x % _width) + _width) % _width;
    y = ((y % _height) + _height) % _height;
    const uint8_t* p =
        &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

Color Texture::Sample(float u, float v) const
{
    // Pixel centres lie at half steps: at width 4, u = 0.125 hits pixel 0 exactly, and u = 0
    // blends pixels 3 and 0 equally.
    const float x = u * static_cast<float>(_width) - 0.5f;
    const float y = v * static_cast<float>(_height) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const Color bottom = glm::mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
    const Color top = glm::mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
    return glm::mix(bottom, top, fy);
}

TexturePtr MakeCheckerTexture(int size, int cells, const Color& a, const Color& b)
{
    auto texture = std::make_shared<Texture>(size, size);
    // Whole pixels per square, at least one. Size 10 with 4 cells gives squares of 2, so five fit
    // across.
    const int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            texture->SetPixel(x, y, ((x / cell) + (y / cell)) % 2 == 0 ? a : b);
        }
    }
    return texture;
}

} // namespace engine
