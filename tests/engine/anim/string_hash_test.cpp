/*
 * Pins the hash of state and parameter names to fixed 32-bit values, once at compile time and then
 * for a table of names at run time.
 */
#include "engine/anim/string_hash.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Fails the build if the function stops being constexpr. The result is signed, so an unsigned
// 3277241690 appears here as -1017725606.
static_assert(engine::StringToHash("Leaving") == -1017725606, "usable as a compile-time constant");

struct HashCase
{
    const char* name;
    int32_t expected;
};

// Makes gtest show the quoted name for a failing case.
void PrintTo(const HashCase& c, std::ostream* out)
{
    *out << '"' << c.name << '"';
}

class StringToHashTest : public testing::TestWithParam<HashCase>
{};

// The identifiers the game keeps as constants; each is the zlib CRC-32 of the name, signed.
TEST_P(StringToHashTest, MatchesTheGameIdentifiers)
{
    EXPECT_EQ(engine::StringToHash(GetParam().name), GetParam().expected) << GetParam().name;
}

const HashCase kHashCases[] = {
    {"Coming", -2054269858},        {"ComingChallengeDone", -1091881224},
    {"GainPoint", -600992156},      {"ChallengeDone", 1463922838},
    {"Leaving", -1017725606},       {"Idle", 2081823275},
    {"Active", 1286797620},         {"Next", -1541554430},
    {"ComingDiscover", -624069915}, {"", 0},
};
INSTANTIATE_TEST_SUITE_P(Identifiers, StringToHashTest, testing::ValuesIn(kHashCases));

} // namespace
