/*
 * SaveScreenshot fetches the frame from the render service, makes it opaque and passes it to
 * WritePng, which flips the rows while encoding. Each failing step logs its own reason and ends
 * the chain with false.
 */
#include "engine/render/screenshot.h"

#include "engine/core/log.h"
#include "engine/render/render_service.h"

#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp)
{
    // Widening to size_t before multiplying keeps the byte count from overflowing int. A longer
    // buffer is accepted.
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() < static_cast<size_t>(width) * height * 4)
    {
        LogError("render", path, "no picture to write");
        return false;
    }
    // The last row first: PNG rows run from the top.
    const uint8_t* lastRow = rgbaBottomUp.data() + static_cast<size_t>(height - 1) * width * 4;
    // The negative stride makes stb step backwards through memory: at width 2 each following row
    // starts 8 bytes earlier.
    if (stbi_write_png(path.c_str(), width, height, 4, lastRow, -width * 4) == 0)
    {
        LogError("render", path, "cannot write the PNG file");
        return false;
    }
    return true;
}

bool SaveScreenshot(RenderService& service, const std::string& path)
{
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    if (!service.CaptureFrame(pixels, width, height))
    {
        LogError("render", path, "no frame to save: screenshots need a window or --offscreen");
        return false;
    }
    // Opaque in the file, whatever the window's alpha holds.
    for (size_t i = 3; i < pixels.size(); i += 4)
    {
        pixels[i] = 255;
    }
    return WritePng(path, width, height, pixels);
}

} // namespace engine
