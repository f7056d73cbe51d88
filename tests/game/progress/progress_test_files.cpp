/*
 * Turns hand-written hex text into bytes and moves raw bytes between disk and memory, so that
 * tests can compare and patch save files byte by byte. LoadGolden walks each line from token to
 * token with HexDigit as its check, while the other two functions copy bytes in binary mode
 * without looking at them. Problems are reported as failures of the running test, not as
 * exceptions.
 */
#include "tests/game/progress/progress_test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace progress_test {
namespace {

// Gives -1 for anything that is not a hex digit, so that callers can test a character and convert
// it with the same function.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

std::vector<std::uint8_t> LoadGolden(const std::string& name)
{
    const std::string path = std::string(GRIBO_SOURCE_DIR) + "/tests/game/progress/golden/" + name + ".hex";
    std::ifstream file(path);
    EXPECT_TRUE(file.is_open()) << "cannot open " << path;
    std::vector<std::uint8_t> bytes;
    std::string line;
    for (int lineNumber = 1; std::getline(file, line); ++lineNumber)
    {
        for (std::size_t i = 0; i < line.size();)
        {
            const char c = line[i];
            if (c == '#')
            {
                break;
            }
            if (c == ' ' || c == '\t' || c == '\r')
            {
                ++i;
            }
            else if (c == '"')
            {
                // The closing quote must be on the same line. There are no escapes, so a quoted
                // text cannot contain a quote.
                const std::size_t end = line.find('"', i + 1);
                EXPECT_NE(end, std::string::npos) << path << ":" << lineNumber << ": unterminated text";
                if (end == std::string::npos)
                {
                    return {};
                }
                // Copies only what stands between the quotes: "ab" adds the two bytes 0x61 and
                // 0x62, with no length and no final zero.
                bytes.insert(bytes.end(), line.begin() + static_cast<long>(i) + 1,
                             line.begin() + static_cast<long>(end));
                i = end + 1;
            }
            else
            {
                // A pair must end at a blank, a tab or the end of the line, so a run such as 0A1B
                // is refused instead of being split.
                const bool pair = i + 1 < line.size() && HexDigit(c) >= 0 && HexDigit(line[i + 1]) >= 0 &&
                                  (i + 2 == line.size() || line[i + 2] == ' ' || line[i + 2] == '\t');
                EXPECT_TRUE(pair) << path << ":" << lineNumber << ": bad token at column " << i + 1;
                if (!pair)
                {
                    return {};
                }
                // The first digit is the high one: 1F gives 1 * 16 + 15 = 31.
                bytes.push_back(static_cast<std::uint8_t>(HexDigit(c) * 16 + HexDigit(line[i + 1])));
                i += 2;
            }
        }
    }
    return bytes;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << "cannot open " << path;
    // A file that could not be opened gives an empty vector, after the failure above is recorded.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // ASSERT_TRUE returns from this function only. The calling test goes on, marked as failed.
    ASSERT_TRUE(file.is_open()) << "cannot create " << path;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace progress_test
