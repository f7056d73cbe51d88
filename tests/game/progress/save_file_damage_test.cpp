// Damaged save files: every one is refused with a message that says where and what, and none
// crashes or reads past its end.
#include "game/progress/level_played_save_file.h"
#include "game/progress/player_save_file.h"
#include "tests/game/progress/progress_test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace Gribo {
namespace {

using progress_test::LoadGolden;

/// Offsets in golden/player_n3.hex, counted from its layout.
constexpr std::size_t kPlayerClassName = 99; // length byte of "Gribo.PlayerSaveFile"
// Right after the class name: the length byte at 99 and the 20 characters of
// "Gribo.PlayerSaveFile" end at 119.
constexpr std::size_t kPlayerMemberCount = 120;
constexpr std::size_t kPlayerLevelsNameEnd = 264;    // the 'v' of "m_levels"
constexpr std::size_t kPlayerMasterVolumeType = 278; // AdditionalInfos[0]
constexpr std::size_t kPlayerLevelsClassName = 287;  // length byte of "System.Int32[][]"
// Follows "System.Int32[][]" in the same way: 287 + 1 + 16 = 304. The offsets depend on each other
// like this, so a golden file that changes in length moves all those behind the change.
constexpr std::size_t kPlayerLibraryId = 304;
constexpr std::size_t kPlayerLevelsReference = 344; // MemberReference record of m_levels
// The shape takes one byte and the rank four, which puts the rank at 355 and the array length at
// 359.
constexpr std::size_t kPlayerArrayShape = 354;
constexpr std::size_t kPlayerArrayRank = 355;
constexpr std::size_t kPlayerArrayLength = 359;
// The references to the elements take five bytes each, one for the record type and four for the
// id. The id is therefore at + 1, and the id of the second element at + 6.
constexpr std::size_t kPlayerFirstElement = 365;      // MemberReference to object 4
constexpr std::size_t kPlayerFirstRecordLength = 385; // Length of object 4
constexpr std::size_t kPlayerSecondRecordId = 411;    // ObjectId of the second level record
/// Offsets in golden/level_filled.hex.
constexpr std::size_t kLevelCoinsReference = 189;
constexpr std::size_t kLevelCoinsLength = 209;
// The element type is the byte after the four bytes of the length: 209 + 4 = 213.
constexpr std::size_t kLevelCoinsType = 213;

// Chooses which of the two decoders reads the bytes.
enum class Kind
{
    Player,
    Level,
};

// Brings both decoders to one form, the text of the error. A file that decodes gives no text, so a
// test that looks for a message in it fails.
std::string DecodeError(Kind kind, const std::vector<std::uint8_t>& bytes)
{
    if (kind == Kind::Player)
    {
        Result<PlayerSaveFile> player = DecodePlayerSaveFile(bytes);
        return player ? "" : player.Error().Describe();
    }
    Result<LevelPlayedSaveFile> level = DecodeLevelPlayedSaveFile(bytes);
    return level ? "" : level.Error().Describe();
}

// One patch on a golden file that is otherwise valid, so the refusal can only come from the
// patched bytes.
struct Damage
{
    const char* name;
    const char* golden;
    Kind kind;
    std::size_t offset;
    // Integers are stored low byte first: FF FF FF 7F is 2147483647 and 00 00 01 00 is 65536,
    // while a single 07 changes only the low byte of a small length. String lengths use seven bits
    // of each byte, low group first, so FF FF 7F is 2097151.
    std::vector<std::uint8_t> patch; ///< bytes written over the file at offset
    // Kept to the part that identifies the fault, so the rest of the message may change freely.
    const char* expected;            ///< part of the error message
    const char* reason;

    friend void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }
};

// One case per two lines reads better than one field per line.
// clang-format off
const Damage kDamages[] = {
    {"MemberCountHuge", "player_n3", Kind::Player, kPlayerMemberCount, {0xFF, 0xFF, 0xFF, 0x7F},
     "offset 120: ClassInfo.MemberCount is 2147483647, more than", "refused before allocating"},
    {"MemberCountNegative", "player_n3", Kind::Player, kPlayerMemberCount, {0xFF, 0xFF, 0xFF, 0xFF},
     "ClassInfo.MemberCount is negative", "a count is signed in the format"},
    {"NameLengthPastTheEnd", "player_n3", Kind::Player, kPlayerClassName, {0xFF, 0xFF, 0x7F},
     "the file ends inside ClassInfo.Name", "a string length larger than the file"},
    {"NameLengthOverlong", "player_n3", Kind::Player, kPlayerClassName, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
     "does not fit in 31 bits", "a length prefix has at most five bytes"},
    {"ArrayLengthHuge", "player_n3", Kind::Player, kPlayerArrayLength, {0x00, 0x00, 0x01, 0x00},
     "BinaryArray.Lengths is 65536, more than", "the outer array claims more elements than bytes"},
    {"ArrayLengthTooLong", "player_n3", Kind::Player, kPlayerArrayLength, {0x07},
     "MessageEnd (11) cannot stand as an element of array 3", "the extra elements find the end"},
    {"InnerLengthHuge", "player_n3", Kind::Player, kPlayerFirstRecordLength, {0xFF, 0xFF, 0xFF, 0x7F},
     "the file ends inside the values of array 4", "an Int32 array longer than the file"},
    {"InnerLengthNegative", "player_n3", Kind::Player, kPlayerFirstRecordLength, {0xFF, 0xFF, 0xFF, 0xFF},
     "ArraySinglePrimitive.Length is negative", "negative lengths are refused"},
    {"LevelLengthHuge", "level_filled", Kind::Level, kLevelCoinsLength, {0xFF, 0xFF, 0xFF, 0x7F},
     "the file ends inside", "the same check in the per-level file"},
    {"NotAHeader", "player_n3", Kind::Player, 0, {0x0C},
     "the stream starts with BinaryLibrary (12)", "the header must come first"},
    {"UnknownVersion", "player_n3", Kind::Player, 9, {0x02},
     "format version 2.0", "only version 1.0 exists"},
    {"UndeclaredLibrary", "player_n3", Kind::Player, kPlayerLibraryId, {0x05},
     "names library 5", "a class must name a library declared before it"},
    {"FloatDeclaredAsInt", "player_n3", Kind::Player, kPlayerMasterVolumeType, {0x08},
     "m_masterVolume: declared as Int32, expected Single", "a member of the wrong type"},
    {"BooleanMember", "player_n3", Kind::Player, kPlayerMasterVolumeType, {0x01},
     "Boolean (1) is not used", "primitive types the save files never use"},
    {"OtherArrayClass", "player_n3", Kind::Player, kPlayerLevelsClassName + 11, {'6', '4'},
     "expected \"System.Int32[][]\"", "m_levels must be an array of Int32 arrays"},
    {"MemberMissing", "player_n3", Kind::Player, kPlayerLevelsNameEnd, {'b'},
     "m_levels: the member is missing", "a renamed member leaves the record without m_levels"},
    {"NullLevels", "player_n3", Kind::Player, kPlayerLevelsReference, {0x0A},
     "ObjectNull (10) cannot stand as the value of member m_levels", "the game cannot load a null list"},
    {"DanglingReference", "player_n3", Kind::Player, kPlayerLevelsReference + 1, {0x09},
     "m_levels: object 9 is missing", "a reference to an object the file does not hold"},
    {"DanglingElement", "player_n3", Kind::Player, kPlayerFirstElement + 1, {0x63},
     "m_levels[0]: refers to object 99", "the field path names the element"},
    {"ElementIsTheRoot", "player_n3", Kind::Player, kPlayerFirstElement + 1, {0x01},
     "m_levels[0]: object 1 is not an Int32 array", "a reference to an object of the wrong kind"},
    {"SharedElement", "player_n3", Kind::Player, kPlayerFirstElement + 6, {0x04},
     "m_levels[1]: refers to object 4 again", "a shared array reads but could never be written back"},
    {"DuplicateId", "player_n3", Kind::Player, kPlayerSecondRecordId, {0x04},
     "object id 4 is used twice", "ids are unique"},
    {"RankTwo", "player_n3", Kind::Player, kPlayerArrayRank, {0x02},
     "array of rank 2", "save files use rank-1 arrays only"},
    {"RectangularArray", "player_n3", Kind::Player, kPlayerArrayShape, {0x02},
     "BinaryArrayTypeEnum 2", "rectangular arrays are not used"},
    {"SingleArrayOfCoins", "level_filled", Kind::Level, kLevelCoinsType, {0x0B},
     "array of Single (11)", "the id lists are Int32 arrays"},
    {"CoinsAreTheRoot", "level_filled", Kind::Level, kLevelCoinsReference + 1, {0x01},
     "m_grabbedCoins: object 1 is not an Int32 array", "a member pointing back at its own record"},
};
// clang-format on

class SaveFileDamageTest : public testing::TestWithParam<Damage>
{};

TEST_P(SaveFileDamageTest, IsRefusedWithItsReason)
{
    const Damage& damage = GetParam();
    std::vector<std::uint8_t> bytes = LoadGolden(damage.golden);
    // Guards the copy below, which writes over existing bytes and would run past the vector if a
    // golden file became shorter.
    ASSERT_LE(damage.offset + damage.patch.size(), bytes.size());
    // The patch replaces bytes and inserts none, so the size and the offsets behind it stay as
    // they were.
    std::copy(damage.patch.begin(), damage.patch.end(), bytes.begin() + static_cast<long>(damage.offset));
    const std::string error = DecodeError(damage.kind, bytes);
    // Searches for a part of the message. A file that is accepted, or refused for another reason,
    // does not contain it and fails here.
    EXPECT_NE(error.find(damage.expected), std::string::npos)
        << damage.reason << "\nexpected \"" << damage.expected << "\" in \"" << error << "\"";
}

INSTANTIATE_TEST_SUITE_P(Patches, SaveFileDamageTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// A valid file and its kind. Both truncation tests run on each of the files listed below.
struct GoldenFile
{
    const char* golden;
    Kind kind;

    friend void PrintTo(const GoldenFile& c, std::ostream* out) { *out << c.golden; }
};

class SaveFileTruncationTest : public testing::TestWithParam<GoldenFile>
{};

TEST_P(SaveFileTruncationTest, EveryPrefixIsRefusedAtAnOffsetWithinIt)
{
    const std::vector<std::uint8_t> whole = LoadGolden(GetParam().golden);
    // Runs from the empty file to the file less its last byte. The whole length is left out
    // because that file is valid.
    for (std::size_t length = 0; length < whole.size(); ++length)
    {
        // A copy of its own, so the bytes cut off are not in the buffer that the decoder gets.
        const std::vector<std::uint8_t> prefix(whole.begin(), whole.begin() + static_cast<long>(length));
        const std::string error = DecodeError(GetParam().kind, prefix);
        // rfind with position 0 matches only at the start, so this asks whether the message begins
        // with "offset ". It must stop the test, because std::stoul below throws when no number
        // follows.
        ASSERT_EQ(error.rfind("offset ", 0), 0u) << "length " << length << ": \"" << error << "\"";
        // Skips the seven characters of "offset "; std::stoul then stops at the colon, so "offset
        // 120: ..." gives 120. An offset equal to the length is allowed: it is the place where the
        // next byte is missing.
        EXPECT_LE(std::stoul(error.substr(7)), length) << error;
    }
}

TEST_P(SaveFileTruncationTest, ABytePastMessageEndIsRefused)
{
    std::vector<std::uint8_t> bytes = LoadGolden(GetParam().golden);
    // The extra byte is the code of MessageEnd itself (11), so even a second end record counts as
    // data after the end.
    bytes.push_back(0x0B);
    EXPECT_NE(DecodeError(GetParam().kind, bytes).find("data follows MessageEnd (1 bytes)"),
              std::string::npos);
}

// The golden names also become the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Golden, SaveFileTruncationTest,
    testing::Values(GoldenFile{"player_n0", Kind::Player}, GoldenFile{"player_n3", Kind::Player},
                    GoldenFile{"level_empty", Kind::Level}, GoldenFile{"level_filled", Kind::Level}),
    [](const testing::TestParamInfo<GoldenFile>& caseInfo) { return std::string(caseInfo.param.golden); });

// Both files are well formed, so the refusal has to come from the class name of the root record
// and not from a broken structure.
TEST(SaveFileRootTest, EachFileIsRefusedAsTheOtherKind)
{
    EXPECT_NE(
        DecodeError(Kind::Player, LoadGolden("level_filled"))
            .find("the root record is \"Gribo.LevelPlayedSaveFile\", expected \"Gribo.PlayerSaveFile\""),
        std::string::npos);
    EXPECT_NE(
        DecodeError(Kind::Level, LoadGolden("player_n3"))
            .find("the root record is \"Gribo.PlayerSaveFile\", expected \"Gribo.LevelPlayedSaveFile\""),
        std::string::npos);
}

TEST(SaveFileRootTest, RootIdNamingNoObjectIsRefused)
{
    std::vector<std::uint8_t> bytes = LoadGolden("level_empty");
    // Byte 0 is the type of the header record and the root id starts at byte 1, low byte first.
    // Changing this one byte leaves every object in place and only makes the header point to an id
    // that none of them has.
    bytes[1] = 0x07; // RootId 7
    EXPECT_NE(DecodeError(Kind::Level, bytes).find("root: the header names object 7"), std::string::npos);
}

} // namespace
} // namespace Gribo
