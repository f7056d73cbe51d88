// Replay files: what is written is read back exactly, and damage of any kind is refused with a
// reason, never half read.
#include "engine/input/replay_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::PlatformEvent;
using engine::Replay;
using engine::ReplayFrame;

// 130 frames alike except for number 70, which has events and a device reading. That gives the
// encoder a long run, a single odd frame and another long run.
Replay SampleReplay()
{
    Replay replay;
    replay.start.seed = 42;
    replay.start.startScene = "Sandbox";
    replay.start.width = 320;
    replay.start.height = 640;
    replay.start.accelerometer = true;
    replay.start.gyroscope = true;
    ReplayFrame still;
    still.holds = {{"Horizontal", 0.6f}};
    // Copied from the still frame, so the hold is the same in both and the difference lies in the
    // events and the reading.
    ReplayFrame clicked = still;
    PlatformEvent press;
    press.type = PlatformEvent::Type::MouseButtonDown;
    press.x = 160.5f;
    press.y = 400.25f;
    clicked.events = {press, press};
    // The second event is a copy of the press with its type changed, which makes a press and
    // release at one spot within a single frame.
    clicked.events[1].type = PlatformEvent::Type::MouseButtonUp;
    clicked.reading.acceleration = engine::Vector3(0.3f, 0.1f, -0.95f);
    clicked.reading.pad.m_buttonB = true;
    clicked.reading.pad.m_buttonStart = true;
    clicked.reading.pad.m_dpadLeft = true;
    for (int i = 0; i < 130; ++i)
    {
        replay.frames.push_back(i == 70 ? clicked : still);
    }
    // One hash for each full second: 130 frames at 60 per second hold two, and the last 10 frames
    // have none. The decoder refuses a count that does not fit the frames.
    replay.secondHashes = {0x0123456789abcdefull, 0xfedcba9876543210ull};
    return replay;
}

TEST(ReplayFile, ReadsBackWhatWasWritten)
{
    const Replay written = SampleReplay();
    const std::string bytes = engine::EncodeReplay(written);
    EXPECT_LT(bytes.size(), 400u) << "runs of equal frames are stored once";
    Replay read;
    std::string error;
    ASSERT_TRUE(engine::DecodeReplay(bytes, read, &error)) << error;
    EXPECT_EQ(read.start.seed, 42u);
    EXPECT_EQ(read.start.startScene, "Sandbox");
    EXPECT_EQ(read.start.width, 320);
    EXPECT_TRUE(read.start.gyroscope);
    // The sample leaves this flag alone, so it must come back with its default.
    EXPECT_FALSE(read.start.mobile);
    ASSERT_EQ(read.frames.size(), 130u);
    EXPECT_EQ(read.secondHashes, written.secondHashes);
    const ReplayFrame& clicked = read.frames[70];
    ASSERT_EQ(clicked.events.size(), 2u);
    EXPECT_EQ(clicked.events[1].type, PlatformEvent::Type::MouseButtonUp);
    EXPECT_EQ(clicked.events[0].y, 400.25f);
    EXPECT_EQ(clicked.reading.acceleration, engine::Vector3(0.3f, 0.1f, -0.95f));
    EXPECT_EQ(clicked.reading.pad, written.frames[70].reading.pad) << "every button of the pad";
    // The frame after the click checks that the pad and events of frame 70 do not spill into the
    // run that follows.
    EXPECT_EQ(read.frames[71].reading.pad, engine::GamepadState{});
    EXPECT_EQ(read.frames[71].holds, written.frames[71].holds);
    EXPECT_TRUE(read.frames[71].events.empty());
    // Writing the decoded replay again must give the same bytes, which also covers written fields
    // that are not compared one by one above.
    EXPECT_EQ(engine::EncodeReplay(read), bytes);
}

// Every cut and every changed byte is refused; the target keeps what it had.
TEST(ReplayFile, RefusesEveryTruncationAndEveryChangedByte)
{
    const std::string bytes = engine::EncodeReplay(SampleReplay());
    Replay untouched;
    // A marker: a decoder that wrote into its target before it had accepted the file would
    // overwrite the 9.
    untouched.start.seed = 9;
    std::string error;
    // Starts at an empty string and stops one byte short of the whole file, which would be
    // accepted.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        ASSERT_FALSE(engine::DecodeReplay(bytes.substr(0, size), untouched, &error)) << size;
        EXPECT_FALSE(error.empty());
    }
    for (size_t at = 0; at < bytes.size(); ++at)
    {
        std::string damaged = bytes;
        // XOR with a value other than zero changes the byte whatever it was, so no round tests an
        // undamaged file.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        ASSERT_FALSE(engine::DecodeReplay(damaged, untouched, &error)) << at;
    }
    EXPECT_EQ(untouched.start.seed, 9u);
    EXPECT_TRUE(untouched.frames.empty());
}

/// Puts a right checksum on changed bytes, so the damage reaches the reader behind it.
std::string Restamped(std::string bytes)
{
    // This is the 64-bit FNV-1a hash and has to match the one the encoder writes; if that changes,
    // the damaged files would fail at the checksum and not reach the reader.
    uint64_t hash = 0xcbf29ce484222325ull;
    // The last 8 bytes are the checksum itself and stay out of the sum. Adding 8 to i, and not
    // subtracting it from the size, keeps the unsigned arithmetic from wrapping on a short string.
    for (size_t i = 0; i + 8 < bytes.size(); ++i)
    {
        // char may be signed; without the cast a byte from 0x80 up would be sign-extended and flip
        // the upper bits of the hash.
        hash ^= static_cast<uint8_t>(bytes[i]);
        hash *= 0x100000001b3ull;
    }
    for (size_t i = 0; i < 8; ++i)
    {
        // Stored with the lowest byte first. The string needs at least 8 bytes for this index to
        // be valid.
        bytes[bytes.size() - 8 + i] = static_cast<char>(static_cast<uint8_t>(hash >> (8 * i)));
    }
    return bytes;
}

// Damage behind a good checksum: every byte after the version set to a few telling values. Whatever is read
// must be a replay that writes itself back the same way, and nothing may crash or allocate wildly.
TEST(ReplayFile, ReaderSurvivesDamageBehindAGoodChecksum)
{
    const std::string bytes = engine::EncodeReplay(SampleReplay());
    int refused = 0;
    // Starts behind the version field at bytes 8 to 11 and stops before the checksum, which
    // Restamped writes anew.
    for (size_t at = 12; at + 8 < bytes.size(); ++at)
    {
        for (const uint8_t value : {0x00, 0x01, 0x7f, 0x80, 0xff})
        {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(value);
            Replay read;
            std::string error;
            // Damage may still decode, for instance when the value equals the byte already there
            // or lands in plain data such as the seed. Then the result must survive another round
            // of writing and reading.
            if (engine::DecodeReplay(Restamped(damaged), read, &error))
            {
                Replay again;
                EXPECT_TRUE(engine::DecodeReplay(engine::EncodeReplay(read), again, &error))
                    << at << ": " << error;
            }
            else
            {
                ++refused;
                EXPECT_NE(error.find("damaged"), std::string::npos) << error;
            }
        }
    }
    // Guards the loop itself: if nothing were refused, the checks on the error text would not have
    // run.
    EXPECT_GT(refused, 0);
}

// The file's bytes and a part of the message expected for them. Matching a part leaves the rest of
// the wording free.
struct Refusal
{
    const char* name;
    std::string bytes;
    const char* reason;
};

class ReplayRefusal : public ::testing::TestWithParam<Refusal>
{};

TEST_P(ReplayRefusal, SaysWhy)
{
    Replay read;
    std::string error;
    ASSERT_FALSE(engine::DecodeReplay(GetParam().bytes, read, &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Changes the lowest byte of the version and leaves the checksum stale. The refusal still has to
// name the version, so the version must be looked at before the checksum.
std::string WithVersion(uint8_t version)
{
    std::string bytes = engine::EncodeReplay(SampleReplay());
    bytes[8] = static_cast<char>(version);
    return bytes;
}

const Refusal kRefusals[] = {
    {"Empty", "", "not a replay file"},
    {"OtherFile", "PK\x03\x04 a zip archive", "not a replay file"},
    {"NewerVersion", WithVersion(2), "version 2, this build reads version 1"},
    {"FingerprintsForOtherFrames",
     [] {
         std::string bytes = engine::EncodeReplay(SampleReplay());
         // Counted from the end: 8 bytes of checksum, 16 for the two hashes, then the 4 bytes of
         // their count, lowest first. This turns the count from 2 into 3.
         bytes[bytes.size() - 8 - 16 - 4] = 3;
         // The checksum has to be right again, or the file would be refused for that before the
         // count is compared with the frames.
         return Restamped(bytes);
     }(),
     "3 state fingerprints for 130 frames"},
    {"ChangedFingerprint",
     [] {
         std::string bytes = engine::EncodeReplay(SampleReplay());
         // The byte just before the checksum is the last one of the second hash. It is not
         // restamped, so the checksum is what gives the change away.
         bytes[bytes.size() - 9] ^= 1;
         return bytes;
     }(),
     "checksum"},
};

INSTANTIATE_TEST_SUITE_P(Damage, ReplayRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
