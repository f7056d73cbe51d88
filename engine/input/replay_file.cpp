/*
 * Turns a Replay into bytes and back, and moves those bytes to and from disk. EncodeReplay writes
 * the magic, the version, the start, the frames as runs of equal ones, the state fingerprints and
 * last a checksum; DecodeReplay checks the magic, version and checksum before it parses the rest
 * in the same order. WriteFrame and ReadFrame mirror each other field by field, so a change to one
 * needs the same change in the other. Reader keeps its first failure and turns later reads into
 * zeros, which lets the parsing code read several fields and test ok afterwards.
 */
#include "engine/input/replay_file.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

constexpr std::string_view kMagic = "GRIBORPL";
// 256 MiB, tested by ReadReplayFile before it loads anything.
constexpr size_t kMaxFileBytes = 256u << 20;
// Limits only how much of an unknown input name is quoted in an error message.
constexpr size_t kMaxName = 64;
/// An hour of frames: more is damage, and would only fill the memory.
constexpr uint32_t kMaxFrames = 60 * 60 * 60;

// 64-bit FNV-1a: xor the byte in first, then multiply. Swapping the two steps gives other
// checksums, and existing files would be refused.
uint64_t Fnv1a(std::string_view bytes)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes)
    {
        // The cast keeps bytes of 128 and more from being sign-extended where char is signed.
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

class Writer
{
public:
    // Writes the lowest byte first whatever the machine's own byte order: a uint32_t of 258
    // becomes 2, 1, 0, 0. The width in the file is sizeof(T), so the argument's type is part of
    // the format.
    template <class T> void Int(T value)
    {
        using U = std::make_unsigned_t<T>;
        const auto bits = static_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i)
        {
            bytes.push_back(static_cast<char>(static_cast<uint8_t>(bits >> (8 * i))));
        }
    }
    // Stores the exact bit pattern, so a replayed value equals the recorded one to the last bit.
    void Float(float value) { Int(std::bit_cast<uint32_t>(value)); }
    void Vector(const Vector3& v)
    {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    // One length byte, then the characters without a terminator.
    void Text(std::string_view text)
    {
        Int(static_cast<uint8_t>(text.size()));
        bytes.append(text);
    }
    std::string bytes;
};

/// Every read is checked against the end; the first failure keeps its reason.
class Reader
{
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}

    // Assembles the value from its lowest byte up, the reverse of Writer::Int. On failure it
    // returns zero and does not advance.
    template <class T> T Int(const char* what)
    {
        using U = std::make_unsigned_t<T>;
        U bits = 0;
        if (!Need(sizeof(T), what))
        {
            return T{};
        }
        for (size_t i = 0; i < sizeof(T); ++i)
        {
            // The byte is widened to U before the shift; without that, shifts of 32 and more would
            // overflow an int for 64-bit values.
            bits |= static_cast<U>(static_cast<U>(static_cast<uint8_t>(_bytes[_at + i])) << (8 * i));
        }
        _at += sizeof(T);
        return static_cast<T>(bits);
    }
    float Float(const char* what)
    {
        const float value = std::bit_cast<float>(Int<uint32_t>(what));
        // Infinities and NaN are refused here, so they never reach the simulation from a file.
        if (ok && !std::isfinite(value))
        {
            Fail(std::string(what) + " is not a finite number");
        }
        return value;
    }
    Vector3 Vector(const char* what)
    {
        // Three separate statements fix the order of the reads; as constructor arguments they
        // could be evaluated in any order and swap the components.
        const float x = Float(what);
        const float y = Float(what);
        const float z = Float(what);
        return Vector3(x, y, z);
    }
    std::string Text(const char* what)
    {
        const auto size = Int<uint8_t>(what);
        // Needed besides the check inside Int: the length byte may be present while the characters
        // it promises are not.
        if (!Need(size, what))
        {
            return {};
        }
        std::string text(_bytes.substr(_at, size));
        _at += size;
        return text;
    }
    bool Need(size_t count, const char* what)
    {
        // Since _at never passes the end, the subtraction cannot wrap, whereas _at + count could
        // for a huge count. The result is also false after any earlier failure.
        if (ok && _bytes.size() - _at < count)
        {
            Fail(std::string("the file ends inside ") + what);
        }
        return ok;
    }
    void Fail(std::string why)
    {
        // Later failures usually follow from the first, so only that one is reported.
        if (ok)
        {
            ok = false;
            error = std::move(why) + " (at byte " + std::to_string(_at) + ")";
        }
    }
    size_t At() const { return _at; }
    size_t Left() const { return _bytes.size() - _at; }

    bool ok = true;
    std::string error;

private:
    std::string_view _bytes;
    size_t _at = 0;
};

// One bit per button. The menus' buttons (Start, the d-pad) take a second byte, written only when
// one of them is down, so files of runs that never press them keep the one byte they always had.
constexpr uint8_t kPadA = 1, kPadB = 2, kPadX = 4, kPadY = 8, kPadLeftShoulder = 16, kPadRightShoulder = 32,
                  kPadMenuByteFollows = 64;
constexpr uint8_t kPadStart = 1, kPadUp = 2, kPadDown = 4, kPadLeft = 8, kPadRight = 16;

uint8_t Bit(bool on, uint8_t value)
{
    return on ? value : uint8_t{0};
}

uint8_t PadMenuBits(const GamepadState& pad)
{
    return static_cast<uint8_t>(Bit(pad.m_buttonStart, kPadStart) | Bit(pad.m_dpadUp, kPadUp) |
                                Bit(pad.m_dpadDown, kPadDown) | Bit(pad.m_dpadLeft, kPadLeft) |
                                Bit(pad.m_dpadRight, kPadRight));
}

// A and Start together give 1 + 64 = 65 here, and WriteFrame then adds a menu byte of 1.
uint8_t PadButtonBits(const GamepadState& pad)
{
    return static_cast<uint8_t>(
        Bit(pad.m_buttonA, kPadA) | Bit(pad.m_buttonB, kPadB) | Bit(pad.m_buttonX, kPadX) |
        Bit(pad.m_buttonY, kPadY) | Bit(pad.m_leftShoulder, kPadLeftShoulder) |
        Bit(pad.m_rightShoulder, kPadRightShoulder) | Bit(PadMenuBits(pad) != 0, kPadMenuByteFollows));
}

// Leaves the menu buttons alone; ReadFrame sets them only when their byte follows.
void SetPadButtons(GamepadState& pad, uint8_t bits)
{
    pad.m_buttonA = (bits & kPadA) != 0;
    pad.m_buttonB = (bits & kPadB) != 0;
    pad.m_buttonX = (bits & kPadX) != 0;
    pad.m_buttonY = (bits & kPadY) != 0;
    pad.m_leftShoulder = (bits & kPadLeftShoulder) != 0;
    pad.m_rightShoulder = (bits & kPadRightShoulder) != 0;
}

void SetPadMenuButtons(GamepadState& pad, uint8_t bits)
{
    pad.m_buttonStart = (bits & kPadStart) != 0;
    pad.m_dpadUp = (bits & kPadUp) != 0;
    pad.m_dpadDown = (bits & kPadDown) != 0;
    pad.m_dpadLeft = (bits & kPadLeft) != 0;
    pad.m_dpadRight = (bits & kPadRight) != 0;
}

// Compares the same nine fields that WriteFrame stores for an event. A field added there must be
// added here too, or frames that differ only in it would be merged into one run and lose the
// difference.
bool SameEvent(const PlatformEvent& a, const PlatformEvent& b)
{
    return a.type == b.type && a.key == b.key && a.repeat == b.repeat && a.mouseButton == b.mouseButton &&
           a.x == b.x && a.y == b.y && a.dx == b.dx && a.dy == b.dy && a.fingerId == b.fingerId;
}

bool SameFrame(const ReplayFrame& a, const ReplayFrame& b)
{
    // Comparing the sizes first lets the loop below index both event lists. The order of events
    // and holds counts as well.
    if (a.events.size() != b.events.size() || a.holds != b.holds || a.reading.pad != b.reading.pad ||
        a.reading.acceleration != b.reading.acceleration ||
        a.reading.userAcceleration != b.reading.userAcceleration)
    {
        return false;
    }
    for (size_t i = 0; i < a.events.size(); ++i)
    {
        if (!SameEvent(a.events[i], b.events[i]))
        {
            return false;
        }
    }
    return true;
}

void WriteFrame(Writer& out, const ReplayFrame& frame)
{
    out.Int(static_cast<uint16_t>(frame.events.size()));
    for (const PlatformEvent& event : frame.events)
    {
        // Four fields of one byte, the finger id and four floats. The id is written without a
        // cast, so its declared type sets its width, and ReadFrame expects eight bytes.
        out.Int(static_cast<uint8_t>(event.type));
        out.Int(static_cast<uint8_t>(event.key));
        out.Int(static_cast<uint8_t>(event.repeat ? 1 : 0));
        out.Int(static_cast<int8_t>(event.mouseButton));
        out.Int(event.fingerId);
        out.Float(event.x);
        out.Float(event.y);
        out.Float(event.dx);
        out.Float(event.dy);
    }
    out.Int(static_cast<uint8_t>(frame.holds.size()));
    for (const auto& [name, value] : frame.holds)
    {
        out.Text(name);
        out.Float(value);
    }
    out.Float(frame.reading.pad.m_leftStick.x);
    out.Float(frame.reading.pad.m_leftStick.y);
    out.Int(PadButtonBits(frame.reading.pad));
    if (PadMenuBits(frame.reading.pad) != 0)
    {
        // Written only when PadButtonBits has set kPadMenuByteFollows; both depend on PadMenuBits
        // being non-zero, so the flag and the byte cannot disagree.
        out.Int(PadMenuBits(frame.reading.pad));
    }
    out.Vector(frame.reading.acceleration);
    out.Vector(frame.reading.userAcceleration);
}

// On damaged data the frame comes back partly filled with in.ok false, and the caller must test
// that before using it.
ReplayFrame ReadFrame(Reader& in)
{
    ReplayFrame frame;
    const auto eventCount = in.Int<uint16_t>("an event count");
    // 28 bytes per event: a count the rest of the file cannot hold is damage, not a reason to allocate.
    if (!in.Need(static_cast<size_t>(eventCount) * 28, "the events of a frame"))
    {
        return frame;
    }
    for (uint16_t i = 0; i < eventCount && in.ok; ++i)
    {
        PlatformEvent event;
        const auto type = in.Int<uint8_t>("an event");
        const auto key = in.Int<uint8_t>("an event");
        event.repeat = in.Int<uint8_t>("an event") != 0;
        event.mouseButton = in.Int<int8_t>("an event");
        event.fingerId = in.Int<int64_t>("an event");
        event.x = in.Float("an event");
        event.y = in.Float("an event");
        event.dx = in.Float("an event");
        event.dy = in.Float("an event");
        event.type = static_cast<PlatformEvent::Type>(type);
        event.key = static_cast<KeyCode>(key);
        // Type and key are raw bytes cast to enums, so both are checked before the event counts as
        // valid. IsRecordedInputEvent returns false for numbers that match no enumerator.
        if (key >= static_cast<uint8_t>(KeyCode::Count) || !IsRecordedInputEvent(event))
        {
            in.Fail("an event of unknown kind");
        }
        frame.events.push_back(event);
    }
    const auto holdCount = in.Int<uint8_t>("a hold count");
    for (uint8_t i = 0; i < holdCount && in.ok; ++i)
    {
        std::string name = in.Text("a held input");
        const float value = in.Float("a held input");
        // Testing ok first keeps an empty name from a failed read out of the lookup.
        if (in.ok && !InputService::IsKnownInput(name))
        {
            in.Fail("a held input of unknown name \"" + name.substr(0, kMaxName) + "\"");
        }
        frame.holds.emplace_back(std::move(name), value);
    }
    frame.reading.pad.m_leftStick.x = in.Float("a gamepad reading");
    frame.reading.pad.m_leftStick.y = in.Float("a gamepad reading");
    const auto buttons = in.Int<uint8_t>("a gamepad reading");
    SetPadButtons(frame.reading.pad, buttons);
    if ((buttons & kPadMenuByteFollows) != 0)
    {
        SetPadMenuButtons(frame.reading.pad, in.Int<uint8_t>("a gamepad reading"));
    }
    frame.reading.acceleration = in.Vector("a sensor reading");
    frame.reading.userAcceleration = in.Vector("a sensor reading");
    return frame;
}

} // namespace

// EncodeReplay does not filter with this, but ReadFrame refuses events that fail it, so whoever
// records frames must leave such events out.
bool IsRecordedInputEvent(const PlatformEvent& event)
{
    using Type = PlatformEvent::Type;
    // There is no default case, so compilers that check enum switches can point out a new event
    // type that is not sorted into either group.
    switch (event.type)
    {
    case Type::KeyDown:
    case Type::KeyUp:
    case Type::MouseMotion:
    case Type::MouseButtonDown:
    case Type::MouseButtonUp:
    case Type::FingerDown:
    case Type::FingerMotion:
    case Type::FingerUp:
        return true;
    case Type::ControllerAdded:
    case Type::ControllerRemoved:
    case Type::WindowResized:
    case Type::Quit:
    case Type::FocusLost:
    case Type::FocusGained:
        return false;
    }
    // Reached for values outside the enum, such as a damaged type byte cast by ReadFrame.
    return false;
}

std::string EncodeReplay(const Replay& replay)
{
    Writer out;
    out.bytes.append(kMagic);
    out.Int(Replay::kVersion);
    const ReplayStart& start = replay.start;
    out.Int(start.seed);
    out.Int(start.level);
    out.Text(start.startScene);
    out.Int(start.width);
    out.Int(start.height);
    // One bit per flag: a mobile device with a gyroscope gives 1 + 4 = 5.
    out.Int(static_cast<uint8_t>((start.mobile ? 1 : 0) | (start.accelerometer ? 2 : 0) |
                                 (start.gyroscope ? 4 : 0) | (start.touchesFromMouse ? 8 : 0)));
    out.Int(static_cast<uint32_t>(replay.frames.size()));
    // Runs of equal frames: a scripted run holds the same input for long stretches.
    for (size_t i = 0; i < replay.frames.size();)
    {
        // Starting at 1 makes the outer loop advance even when the next frame differs. Frames A,
        // A, A, B are written as 3, A, 1, B after a total count of 4.
        size_t run = 1;
        while (i + run < replay.frames.size() && SameFrame(replay.frames[i], replay.frames[i + run]))
        {
            ++run;
        }
        out.Int(static_cast<uint32_t>(run));
        WriteFrame(out, replay.frames[i]);
        i += run;
    }
    out.Int(static_cast<uint32_t>(replay.secondHashes.size()));
    for (const uint64_t hash : replay.secondHashes)
    {
        out.Int(hash);
    }
    // The hash is computed before Int appends it, so the checksum does not cover itself.
    out.Int(Fnv1a(out.bytes));
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // buffer would be copied.
    return std::move(out.bytes);
}

bool DecodeReplay(std::string_view bytes, Replay& out, std::string* error)
{
    // Returns false so that each refusal is a single return statement. A null error is allowed and
    // drops the reason.
    const auto refuse = [error](std::string why) {
        if (error != nullptr)
        {
            *error = std::move(why);
        }
        return false;
    };
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic)
    {
        return refuse("not a replay file (it does not begin with " + std::string(kMagic) + ")");
    }
    Reader in(bytes.substr(kMagic.size()));
    const auto version = in.Int<uint32_t>("the version");
    // Tested before the checksum, so a file of another version is reported as that and not as
    // damaged. A file too short to hold a version falls through to the size check below.
    if (in.ok && version != Replay::kVersion)
    {
        return refuse("replay format version " + std::to_string(version) + ", this build reads version " +
                      std::to_string(Replay::kVersion));
    }
    // 12 is the 4-byte version plus the 8-byte checksum. With at least that much, the body still
    // reaches past the version, and the substr calls below cannot throw.
    if (bytes.size() < kMagic.size() + 12)
    {
        return refuse("the file is too short to be a replay");
    }
    // The checksum covers everything before it: the hashes are checked as part of the file too.
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader tail(bytes.substr(bytes.size() - 8));
    if (tail.Int<uint64_t>("the checksum") != Fnv1a(body))
    {
        return refuse("the file is damaged (its checksum does not match)");
    }
    in = Reader(body.substr(kMagic.size() + 4));

    // Parsed into a local value and moved to out only at the very end, which leaves out untouched
    // on failure.
    Replay replay;
    ReplayStart& start = replay.start;
    start.seed = in.Int<uint32_t>("the start");
    start.level = in.Int<int32_t>("the start");
    start.startScene = in.Text("the start scene");
    start.width = in.Int<int32_t>("the screen size");
    start.height = in.Int<int32_t>("the screen size");
    const auto flags = in.Int<uint8_t>("the device flags");
    start.mobile = (flags & 1) != 0;
    start.accelerometer = (flags & 2) != 0;
    start.gyroscope = (flags & 4) != 0;
    start.touchesFromMouse = (flags & 8) != 0;
    // Flags above 15 carry bits that have no meaning in this version.
    if (in.ok && (start.level < 0 || start.width < 16 || start.height < 16 || start.width > 8192 ||
                  start.height > 8192 || flags > 15))
    {
        in.Fail("the start of the run is out of range");
    }
    const auto frameCount = in.Int<uint32_t>("the frame count");
    if (in.ok && frameCount > kMaxFrames)
    {
        in.Fail("more than an hour of frames");
    }
    while (in.ok && replay.frames.size() < frameCount)
    {
        const auto run = in.Int<uint32_t>("a run of frames");
        // A run of 0 would add nothing and keep the loop going. The subtraction avoids an overflow
        // that adding to run could cause: with 4 frames announced and 3 read, a run of 2 is
        // refused.
        if (in.ok && (run == 0 || run > frameCount - replay.frames.size()))
        {
            in.Fail("a run of frames goes past the frame count");
        }
        const ReplayFrame frame = ReadFrame(in);
        // If ReadFrame has failed, ok is already false and the partial frame is not added.
        for (uint32_t i = 0; i < run && in.ok; ++i)
        {
            replay.frames.push_back(frame);
        }
    }
    const auto hashCount = in.Int<uint32_t>("the state fingerprints");
    // Whole seconds only: 150 frames need 150 / 60 = 2 fingerprints, and the last 30 frames have
    // none.
    if (in.ok && hashCount != frameCount / Replay::kFramesPerCheck)
    {
        in.Fail("the file holds " + std::to_string(hashCount) + " state fingerprints for " +
                std::to_string(frameCount) + " frames");
    }
    for (uint32_t i = 0; i < hashCount && in.ok; ++i)
    {
        replay.secondHashes.push_back(in.Int<uint64_t>("the state fingerprints"));
    }
    if (in.ok && in.Left() != 0)
    {
        in.Fail("unexpected bytes after the state fingerprints");
    }
    if (!in.ok)
    {
        return refuse("the file is damaged: " + in.error);
    }
    out = std::move(replay);
    return true;
}

bool ReadReplayFile(const std::string& file, Replay& out, std::string* error)
{
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec))
    {
        *error = "cannot read it (no such file)";
        return false;
    }
    if (size > kMaxFileBytes)
    {
        *error = "it is too large to be a replay";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Catches a file that could not be opened. An empty file sets the fail bit on bytes, not on
    // in, so it goes on to DecodeReplay and is refused there for its missing magic.
    if (!in)
    {
        *error = "cannot read it";
        return false;
    }
    // The temporary string lives until the call returns, and DecodeReplay copies what it keeps, so
    // no view outlives it.
    return DecodeReplay(bytes.str(), out, error);
}

bool WriteReplayFile(const std::string& file, const Replay& replay, std::string* error)
{
    // In the same directory as the target, so the rename normally stays within one file system.
    const std::string temporary = file + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string bytes = EncodeReplay(replay);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so an error such as a full disk may show only now; the test
        // must come after it.
        out.close();
        if (!out)
        {
            std::remove(temporary.c_str());
            *error = "cannot write it";
            return false;
        }
    }
    std::error_code ec;
    // Until this succeeds, a replay already stored under the target name stays as it was.
    std::filesystem::rename(temporary, file, ec);
    if (ec)
    {
        std::remove(temporary.c_str());
        *error = "cannot write it: " + ec.message();
        return false;
    }
    return true;
}

} // namespace engine
