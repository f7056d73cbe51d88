/*
 * Checks that AnimatorID::Id gives, for each row of kIds, the zlib CRC-32 of the row's name read
 * as a signed 32-bit number, and that this equals the constant in the row. The checksum is
 * computed from the text at run time, so a mistyped name, a wrong enum value or a changed constant
 * makes its own row fail.
 */
#include "game/flow/animator_id.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <ostream>

namespace {

using Gribo::AnimatorID;

struct IdCase
{
    const char* name;
    AnimatorID::parameter value;
    int32_t tableValue;

    friend std::ostream& operator<<(std::ostream& out, const IdCase& c) { return out << c.name; }
};

// The values the game's controllers were authored with.
const IdCase kIds[] = {
    {"Coming", AnimatorID::parameter::Coming, -2054269858},
    {"ComingChallengeDone", AnimatorID::parameter::ComingChallengeDone, -1091881224},
    {"GainPoint", AnimatorID::parameter::GainPoint, -600992156},
    {"ChallengeDone", AnimatorID::parameter::ChallengeDone, 1463922838},
    {"Leaving", AnimatorID::parameter::Leaving, -1017725606},
    {"Idle", AnimatorID::parameter::Idle, 2081823275},
    {"Active", AnimatorID::parameter::Active, 1286797620},
    {"Next", AnimatorID::parameter::Next, -1541554430},
    {"ComingDiscover", AnimatorID::parameter::ComingDiscover, -624069915},
};

uLong ZlibCrc32(const char* text)
{
    // zlib's CRC starts from 0, and the length leaves out the terminating null, which must not
    // enter the checksum.
    return crc32(0L, reinterpret_cast<const Bytef*>(text), static_cast<uInt>(std::strlen(text)));
}

class AnimatorIdTest : public testing::TestWithParam<IdCase>
{};

TEST_P(AnimatorIdTest, IsTheZlibCrc32OfItsNameReadAsSigned)
{
    const IdCase& c = GetParam();
    // uLong can be 64 bits wide, so the checksum is cut to 32 bits before its sign is
    // reinterpreted: for "Coming", 2240697438 becomes 2240697438 - 4294967296 = -2054269858.
    const auto crc = static_cast<uint32_t>(ZlibCrc32(c.name));
    EXPECT_EQ(AnimatorID::Id(c.value), static_cast<int32_t>(crc));
    EXPECT_EQ(AnimatorID::Id(c.value), c.tableValue);
}

INSTANTIATE_TEST_SUITE_P(Table, AnimatorIdTest, testing::ValuesIn(kIds));

} // namespace
