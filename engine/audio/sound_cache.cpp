#include "engine/audio/sound_cache.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

constexpr char kMagic[8] = {'G', 'R', 'S', 'N', 'D', 'B', 'K', '1'};
/// No sane clip is longer than ten minutes of stereo: a larger count means a damaged file.
constexpr uint64_t kMostSamples = 10ull * 60 * 48000 * 2;
constexpr uint32_t kLongestName = 256;
constexpr uint32_t kMostClips = 4096;

uint64_t Mix(uint64_t state, uint64_t word)
{
    state ^= word;
    state *= 0x100000001b3ull;
    return state ^ (state >> 29);
}

/// Reads and hashes in one go, so a damaged byte anywhere shows in the checksum.
class HashedReader
{
public:
    explicit HashedReader(std::ifstream& in) : _in(in) {}

    bool Bytes(void* into, size_t size)
    {
        if (!_in.read(static_cast<char*>(into), static_cast<std::streamsize>(size)))
        {
            return false;
        }
        _hash.Add(std::span<const uint8_t>(static_cast<const uint8_t*>(into), size));
        return true;
    }
    template <class T> bool Value(T& value) { return Bytes(&value, sizeof(T)); }
    uint64_t Checksum() const { return _hash.Value(); }

private:
    std::ifstream& _in;
    ContentHash _hash;
};

class HashedWriter
{
public:
    explicit HashedWriter(std::ofstream& out) : _out(out) {}

    void Bytes(const void* from, size_t size)
    {
        _out.write(static_cast<const char*>(from), static_cast<std::streamsize>(size));
        _hash.Add(std::span<const uint8_t>(static_cast<const uint8_t*>(from), size));
    }
    template <class T> void Value(const T& value) { Bytes(&value, sizeof(T)); }
    uint64_t Checksum() const { return _hash.Value(); }

private:
    std::ofstream& _out;
    ContentHash _hash;
};

} // namespace

void ContentHash::Add(std::span<const uint8_t> bytes)
{
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8)
    {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        _state = Mix(_state, word);
    }
    uint64_t tail = 0;
    if (at < bytes.size())
    {
        std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
    }
    // The length goes in too, so that moving bytes between two adds changes the hash.
    _state = Mix(Mix(_state, tail), bytes.size());
}

void ContentHash::Add(std::string_view text)
{
    Add(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void ContentHash::Add(uint64_t value)
{
    _state = Mix(_state, value);
}

namespace sound_cache {

std::string DefaultFolder()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/')
    {
        return std::string(cache) + "/gribo";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
    {
        return std::string(home) + "/.cache/gribo";
    }
    return "";
}

std::string FilePath(const std::string& folder)
{
    return folder + "/sound-bank.bin";
}

std::optional<std::vector<ClipPtr>> Read(const std::string& path, uint64_t key, std::string* why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        *why = "no cached sounds yet";
        return std::nullopt;
    }
    HashedReader reader(in);
    char magic[sizeof(kMagic)];
    uint64_t storedKey = 0;
    uint32_t count = 0;
    if (!reader.Bytes(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 ||
        !reader.Value(storedKey) || !reader.Value(count) || count > kMostClips)
    {
        *why = "not a sound cache file";
        return std::nullopt;
    }
    if (storedKey != key)
    {
        *why = "made from other sounds or by another synthesiser";
        return std::nullopt;
    }
    std::vector<ClipPtr> clips;
    clips.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t nameLength = 0;
        uint32_t sampleRate = 0;
        uint32_t channels = 0;
        uint64_t sampleCount = 0;
        std::string name;
        if (!reader.Value(nameLength) || nameLength > kLongestName)
        {
            *why = "damaged";
            return std::nullopt;
        }
        name.resize(nameLength);
        if (!reader.Bytes(name.data(), nameLength) || !reader.Value(sampleRate) || !reader.Value(channels) ||
            !reader.Value(sampleCount) || sampleRate == 0 || sampleRate > 384000 ||
            (channels != 1 && channels != 2) || sampleCount > kMostSamples)
        {
            *why = "damaged";
            return std::nullopt;
        }
        std::vector<int16_t> samples(sampleCount);
        if (!reader.Bytes(samples.data(), sampleCount * sizeof(int16_t)))
        {
            *why = "cut short";
            return std::nullopt;
        }
        clips.push_back(std::make_shared<const AudioClip>(std::move(name), static_cast<int>(sampleRate),
                                                          static_cast<int>(channels), std::move(samples)));
    }
    const uint64_t expected = reader.Checksum();
    uint64_t checksum = 0;
    if (!in.read(reinterpret_cast<char*>(&checksum), sizeof(checksum)) || checksum != expected ||
        in.peek() != std::char_traits<char>::eof())
    {
        *why = "damaged";
        return std::nullopt;
    }
    return clips;
}

bool Write(const std::string& path, uint64_t key, const std::vector<ClipPtr>& clips, std::string* why)
{
    for (const ClipPtr& clip : clips)
    {
        if (clip->Name().size() > kLongestName)
        {
            *why = "a sound's name is too long to cache: " + clip->Name().substr(0, 40) + "...";
            return false;
        }
    }
    std::error_code error;
    const std::filesystem::path target(path);
    std::filesystem::create_directories(target.parent_path(), error);
    // One temporary name per process, so two runs writing at once do not mix their bytes.
    const std::string temporary = path + ".tmp" + std::to_string(static_cast<long>(::getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
        {
            *why = "cannot create " + temporary;
            return false;
        }
        HashedWriter writer(out);
        writer.Bytes(kMagic, sizeof(kMagic));
        writer.Value(key);
        writer.Value(static_cast<uint32_t>(clips.size()));
        for (const ClipPtr& clip : clips)
        {
            writer.Value(static_cast<uint32_t>(clip->Name().size()));
            writer.Bytes(clip->Name().data(), clip->Name().size());
            writer.Value(static_cast<uint32_t>(clip->SampleRate()));
            writer.Value(static_cast<uint32_t>(clip->Channels()));
            writer.Value(static_cast<uint64_t>(clip->Samples().size()));
            writer.Bytes(clip->Samples().data(), clip->Samples().size() * sizeof(int16_t));
        }
        const uint64_t checksum = writer.Checksum();
        out.write(reinterpret_cast<const char*>(&checksum), sizeof(checksum));
        out.close();
        if (!out)
        {
            *why = "cannot write " + temporary;
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error)
    {
        *why = "cannot rename " + temporary + ": " + error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace sound_cache
} // namespace engine
