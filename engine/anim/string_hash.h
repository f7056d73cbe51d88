// Names to identifiers: the standard CRC-32 (the zlib one) of the UTF-8 name, read as a signed
// 32-bit integer. Animation parameters and states are addressed by these numbers, so code may keep
// them as constants: StringToHash("Leaving") is -1017725606 at compile time and at run time alike.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

namespace detail {

constexpr std::array<uint32_t, 256> MakeCrc32Table()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
        {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

inline constexpr std::array<uint32_t, 256> kCrc32Table = MakeCrc32Table();

} // namespace detail

constexpr int32_t StringToHash(std::string_view name)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : name)
    {
        crc = detail::kCrc32Table[(crc ^ static_cast<uint8_t>(c)) & 0xFFu] ^ (crc >> 8);
    }
    return static_cast<int32_t>(crc ^ 0xFFFFFFFFu);
}

} // namespace engine
