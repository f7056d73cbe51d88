// Writing pictures of frames: PNG files through stb, from RGBA rows that run from the bottom up
// (as OpenGL reads them back). Failures are logged with the file name and reported as false;
// nothing is thrown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RenderService;

/// false (and an error log naming the file) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp);
/// The last drawn frame to path; false headless or when writing fails (with a log line).
bool SaveScreenshot(RenderService& service, const std::string& path);

} // namespace engine
