// File helpers of the progress tests: the hand-written golden files, and raw bytes on disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace progress_test {

/// The bytes of golden/<name>.hex; the test fails on a malformed token.
std::vector<std::uint8_t> LoadGolden(const std::string& name);

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace progress_test
