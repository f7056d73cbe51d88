/*
 * Turns float samples into 16-bit PCM on disk and parses such files back into clips. Open puts
 * down a header with no frames, Write converts and appends while counting frames, and Flush and
 * Close go back to rewrite the header from that count. A refused write is not reported at once: it
 * sets _failed, which Flush and Close turn into their result. WriteWavFile runs a whole clip
 * through the same writer, and ReadWavFile loads the entire file into memory and walks its chunks.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr uint32_t kHeaderBytes = 44;

void PutU32(uint8_t* at, uint32_t value)
{
    // Lowest byte first, whatever the machine's own byte order: 0x01020304 is stored as 04 03 02
    // 01.
    for (int i = 0; i < 4; ++i)
    {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

void PutU16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint32_t GetU32(const uint8_t* at)
{
    // The top byte is widened to unsigned before the shift; as a promoted int, a value of 0x80 or
    // more would be shifted into the sign bit.
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

uint16_t GetU16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

void BuildHeader(uint8_t* header, int sampleRate, int channels, uint32_t dataBytes)
{
    std::memcpy(header, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file, so it is the 44-byte header minus 8,
    // plus the data.
    PutU32(header + 4, 36 + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    PutU32(header + 16, 16);
    PutU16(header + 20, 1);
    PutU16(header + 22, static_cast<uint16_t>(channels));
    PutU32(header + 24, static_cast<uint32_t>(sampleRate));
    PutU32(header + 28, static_cast<uint32_t>(sampleRate * channels * 2));
    PutU16(header + 32, static_cast<uint16_t>(channels * 2));
    PutU16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    PutU32(header + 40, dataBytes);
}

} // namespace

WavWriter::~WavWriter()
{
    // The result is lost here, so a caller who needs to know that the file is complete must call
    // Close itself.
    Close();
}

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string* error)
{
    // Finishes a file that is still open, so one writer can be used for several files in turn.
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (_file == nullptr)
    {
        *error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    _sampleRate = sampleRate;
    _channels = channels;
    _frames = 0;
    _clipped = 0;
    // Cleared only here: once a write fails, Flush keeps returning false until the next Open.
    _failed = false;
    WriteHeader();
    return !_failed;
}

void WavWriter::Write(const std::vector<float>& samples)
{
    if (_file == nullptr || samples.empty())
    {
        return;
    }
    _pcm.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const float value = samples[i];
        if (value > 1.0f || value < -1.0f)
        {
            ++_clipped;
        }
        // Clamping comes first because the product must fit 16 bits: 1.5 is stored as 32767, and
        // -1 as -32767, so -32768 is never produced.
        _pcm[i] = static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    if (std::fwrite(_pcm.data(), sizeof(int16_t), _pcm.size(), _file) != _pcm.size())
    {
        _failed = true;
    }
    // A frame is one sample per channel: 1024 stereo samples add 512 frames. The count feeds the
    // header's data size.
    _frames += static_cast<int64_t>(samples.size()) / _channels;
}

void WavWriter::WriteHeader()
{
    uint8_t header[kHeaderBytes];
    // The size field has 32 bits, so longer data is capped; the cap leaves room for the 36 that
    // BuildHeader adds without wrapping round.
    const auto dataBytes = static_cast<uint32_t>(std::min<int64_t>(_frames * _channels * 2, 0xffffffd0LL));
    BuildHeader(header, _sampleRate, _channels, dataBytes);
    const long end = std::ftell(_file);
    std::fseek(_file, 0, SEEK_SET);
    if (std::fwrite(header, 1, kHeaderBytes, _file) != kHeaderBytes)
    {
        _failed = true;
    }
    // Returns to the append position, or the next Write would overwrite the first samples. In a
    // new file the header itself leaves the position at byte 44, where the data begins.
    if (end > static_cast<long>(kHeaderBytes))
    {
        std::fseek(_file, end, SEEK_SET);
    }
}

bool WavWriter::Flush()
{
    if (_file == nullptr)
    {
        return false;
    }
    WriteHeader();
    std::fflush(_file);
    return !_failed;
}

bool WavWriter::Close()
{
    if (_file == nullptr)
    {
        return false;
    }
    const bool ok = Flush() && std::fclose(_file) == 0;
    _file = nullptr;
    return ok;
}

bool WriteWavFile(const std::string& path, const AudioClip& clip, std::string* error)
{
    WavWriter writer;
    if (!writer.Open(path, clip.SampleRate(), clip.Channels(), error))
    {
        return false;
    }
    std::vector<float> samples(clip.Samples().size());
    // Divides by the same 32767 that Write multiplies by, so samples come back unchanged, except
    // -32768, which falls just below -1 and is clipped to -32767.
    std::transform(clip.Samples().begin(), clip.Samples().end(), samples.begin(),
                   [](int16_t v) { return static_cast<float>(v) / 32767.0f; });
    writer.Write(samples);
    if (!writer.Close())
    {
        *error = path + ": writing failed";
        return false;
    }
    return true;
}

ClipPtr ReadWavFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened yields no bytes and is rejected here too. The length check
    // also keeps the comparisons inside the buffer.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    {
        *error = path + ": not a WAV file";
        return nullptr;
    }
    int channels = 0;
    int sampleRate = 0;
    // Chunks start after "RIFF", the size and "WAVE". Each has a 4-byte name and a 4-byte size
    // before its body; unknown ones are skipped.
    size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const uint32_t size = GetU32(bytes.data() + at + 4);
        const size_t body = at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size())
        {
            if (GetU16(bytes.data() + body) != 1 || GetU16(bytes.data() + body + 14) != 16)
            {
                *error = path + ": only 16-bit PCM is read";
                return nullptr;
            }
            channels = GetU16(bytes.data() + body + 2);
            sampleRate = static_cast<int>(GetU32(bytes.data() + body + 4));
        }
        else if (std::memcmp(bytes.data() + at, "data", 4) == 0)
        {
            if ((channels != 1 && channels != 2) || sampleRate <= 0)
            {
                *error = path + ": the data comes before a usable format";
                return nullptr;
            }
            // A data size larger than what is left, as in a file cut short, is reduced to the
            // bytes present; an odd last byte is dropped.
            const size_t count = std::min<size_t>(size, bytes.size() - body) / 2;
            std::vector<int16_t> samples(count);
            for (size_t i = 0; i < count; ++i)
            {
                samples[i] = static_cast<int16_t>(GetU16(bytes.data() + body + 2 * i));
            }
            return std::make_shared<const AudioClip>(path, sampleRate, channels, std::move(samples));
        }
        // Chunk bodies are padded to an even length: a body of 5 bytes is followed by one filler
        // byte, so the next chunk starts 6 bytes on.
        at = body + size + (size & 1U);
    }
    *error = path + ": no sound data";
    return nullptr;
}

} // namespace engine
