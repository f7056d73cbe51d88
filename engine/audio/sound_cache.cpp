/*
 * Stores rendered clips in one file and hands them back without loading their samples. Write puts
 * a hashed header (magic, key, count, one entry per clip), its checksum and then the samples into
 * a temporary file, which it renames into place. Read checks that header in the same order and
 * returns clips that share one CachedSamples, the owner of the open descriptor; MakeNow fills a
 * clip the first time its index is asked for. HashedReader and HashedWriter must handle the same
 * pieces in the same sizes, because ContentHash mixes in the length of each piece. Numbers are
 * stored in the machine's own byte order.
 */
#include "engine/audio/sound_cache.h"

#include "engine/core/log.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Eight characters with no terminating null, so sizeof gives exactly the bytes written and
// compared.
constexpr char kMagic[8] = {'G', 'R', 'S', 'N', 'D', 'B', 'K', '2'};
/// No sane clip is longer than ten minutes of stereo: a larger count means a damaged file.
constexpr uint64_t kMostSamples = 10ull * 60 * 48000 * 2;
// Read sizes a string by the stored length before the checksum is verified, so the length is
// bounded first; Write refuses longer names, which Read would reject.
constexpr uint32_t kLongestName = 256;
// Bounds the memory Read reserves for a count it has not yet verified.
constexpr uint32_t kMostClips = 4096;

// One step of the hash. The multiplication carries bits only upwards, so the shift brings high
// bits back down. The multiplier is odd and each operation can be undone, so from one state two
// different words never give the same result.
uint64_t Mix(uint64_t state, uint64_t word)
{
    state ^= word;
    state *= 0x100000001b3ull;
    return state ^ (state >> 29);
}

/// Reads the file's header in order and hashes what it reads, so a damaged byte anywhere in it
/// shows in its checksum.
class HashedReader
{
public:
    explicit HashedReader(int file) : _file(file) {}

    // Loops because read may deliver fewer bytes than asked; end of file and an error both give
    // false. A size of 0 succeeds and still enters the hash, as it does in HashedWriter, so an
    // empty name keeps the two checksums equal.
    bool Bytes(void* into, size_t size, bool hashed = true)
    {
        auto* bytes = static_cast<char*>(into);
        for (size_t done = 0; done < size;)
        {
            const ssize_t got = ::read(_file, bytes + done, size - done);
            if (got <= 0)
            {
                return false;
            }
            done += static_cast<size_t>(got);
        }
        // Counts unhashed bytes too, so that after the stored checksum the position is where the
        // samples begin.
        _position += size;
        if (hashed)
        {
            _hash.Add(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(into), size));
        }
        return true;
    }
    template <class T> bool Value(T& value) { return Bytes(&value, sizeof(T)); }
    uint64_t Position() const { return _position; }
    uint64_t Checksum() const { return _hash.Value(); }

private:
    int _file;
    uint64_t _position = 0;
    ContentHash _hash;
};

uint64_t SamplesHash(const std::vector<int16_t>& samples)
{
    ContentHash hash;
    hash.Add(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(samples.data()),
                                      samples.size() * sizeof(int16_t)));
    return hash.Value();
}

// Mirror of HashedReader: what goes through Bytes or Value is hashed in the order written. Stream
// errors are not looked at here; Write tests the stream once after closing it.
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

/// The samples of the cached clips, read from the open cache file when a clip is first needed and
/// checked then against the hash the file's checked header gives them.
class CachedSamples final : public ClipMaker
{
public:
    struct Entry
    {
        std::string name;
        int sampleRate;
        int channels;
        uint64_t sampleCount;
        uint64_t samplesHash;
        // Where the clip's samples start in the file, in bytes. Read fills it in once the whole
        // header has been read.
        off_t offset;
    };

    // Takes ownership of the descriptor; the destructor closes it.
    CachedSamples(int file, std::string path, sound_cache::RenderAgain renderAgain)
        : _file(file), _path(std::move(path)), _renderAgain(std::move(renderAgain))
    {}
    ~CachedSamples() override { ::close(_file); }
    CachedSamples(const CachedSamples&) = delete;
    CachedSamples& operator=(const CachedSamples&) = delete;

    void SetEntries(std::vector<Entry> entries)
    {
        _entries = std::move(entries);
        // One flag per entry, all starting false.
        _taken = std::make_unique<std::atomic<bool>[]>(_entries.size());
    }
    const std::vector<Entry>& Entries() const { return _entries; }
    // Must come before any clip is read, since MakeNow looks up the clip to fill by its index
    // here.
    void Adopt(std::vector<std::weak_ptr<AudioClip>> clips) { _clips = std::move(clips); }

    void MakeNow(size_t index) override
    {
        // The exchange lets a single caller per index do the work, even when several threads ask
        // at once.
        if (_taken[index].exchange(true))
        {
            return;
        }
        // An expired pointer means nobody holds the clip any more, so there is nothing to fill.
        // The lock also keeps the clip alive until SetMade is done.
        const std::shared_ptr<AudioClip> clip = _clips[index].lock();
        if (!clip)
        {
            return;
        }
        const Entry& entry = _entries[index];
        std::vector<int16_t> samples(entry.sampleCount);
        const size_t bytes = samples.size() * sizeof(int16_t);
        size_t done = 0;
        while (done < bytes)
        {
            // pread takes an explicit offset and leaves the descriptor's own position alone, so
            // clips being read on different threads do not disturb each other.
            const ssize_t got = ::pread(_file, reinterpret_cast<char*>(samples.data()) + done, bytes - done,
                                        entry.offset + static_cast<off_t>(done));
            if (got <= 0)
            {
                break;
            }
            done += static_cast<size_t>(got);
        }
        // A short read leaves zeros at the end of the buffer, so the byte count is tested as well
        // as the hash.
        if (done == bytes && SamplesHash(samples) == entry.samplesHash)
        {
            clip->SetMade(std::make_shared<const AudioClip>(entry.name, entry.sampleRate, entry.channels,
                                                            std::move(samples)));
            return;
        }
        clip->SetMade(RenderedAgain(index));
    }

private:
    /// A damaged clip is rendered again, and the file removed so that the next run writes a good
    /// one (unless a newer file has taken its name).
    ClipPtr RenderedAgain(size_t index)
    {
        const Entry& entry = _entries[index];
        LogWarning("audio", _path, "the cached samples of %s are damaged; rendering them again",
                   entry.name.c_str());
        struct stat open
        {};
        struct stat named
        {};
        // An inode number is unique only within its device, so both are compared. Unlinking takes
        // away the name alone: the open descriptor still reads the other clips. A second damaged
        // clip then finds no such name, or another file under it, and removes nothing.
        if (::fstat(_file, &open) == 0 && ::stat(_path.c_str(), &named) == 0 && open.st_ino == named.st_ino &&
            open.st_dev == named.st_dev)
        {
            ::unlink(_path.c_str());
        }
        // The clip was handed out with its length and channels already stated, so a rendering is
        // accepted only if it matches: 44100 frames in 2 channels must equal an entry of 88200
        // samples.
        ClipPtr rendered = _renderAgain ? _renderAgain(index) : nullptr;
        if (rendered &&
            rendered->FrameCount() * static_cast<size_t>(rendered->Channels()) == entry.sampleCount &&
            rendered->Channels() == entry.channels)
        {
            // Called for its effect, not its result: a clip that is made on first reading is made
            // here, before it is passed on.
            rendered->Samples();
            return rendered;
        }
        // Silence of the stated length, so the clip keeps its duration when no fitting rendering
        // is to be had.
        return std::make_shared<const AudioClip>(entry.name, entry.sampleRate, entry.channels,
                                                 std::vector<int16_t>(entry.sampleCount, int16_t{0}));
    }

    int _file;
    std::string _path;
    sound_cache::RenderAgain _renderAgain;
    std::vector<Entry> _entries;
    // Weak, because the clips share ownership of this object; strong pointers back would keep
    // both, and the descriptor, alive for good.
    std::vector<std::weak_ptr<AudioClip>> _clips;
    std::unique_ptr<std::atomic<bool>[]> _taken;
};

} // namespace

// Takes eight bytes at a time, then the rest padded with zeros, then the length. Twelve bytes make
// three steps: one word, a tail of four bytes, and the number 12. Empty input still makes two
// steps.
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
    // A relative, empty or unset value is passed over in favour of HOME.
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

std::optional<std::vector<ClipPtr>> Read(const std::string& path, uint64_t key, RenderAgain renderAgain,
                                         std::string* why)
{
    // The descriptor stays open for the clips read later, so a newer file renamed over this one
    // changes nothing they read.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
    {
        *why = "no cached sounds yet";
        return std::nullopt;
    }
    // From here the descriptor belongs to this object, so each early return below closes the file.
    auto samples = std::make_shared<CachedSamples>(file, path, std::move(renderAgain));
    HashedReader reader(file);
    char magic[sizeof(kMagic)];
    uint64_t storedKey = 0;
    uint32_t count = 0;
    // The tests run left to right: the magic is compared before anything else is read, and the
    // count is bounded before it is used to reserve memory.
    if (!reader.Bytes(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 ||
        !reader.Value(storedKey) || !reader.Value(count) || count > kMostClips)
    {
        *why = "not a sound cache file";
        return std::nullopt;
    }
    // Tested before the entries, so a stale file costs only its first 20 bytes.
    if (storedKey != key)
    {
        *why = "made from other sounds or by another synthesiser";
        return std::nullopt;
    }
    std::vector<CachedSamples::Entry> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t nameLength = 0;
        uint32_t sampleRate = 0;
        uint32_t channels = 0;
        uint64_t sampleCount = 0;
        uint64_t samplesHash = 0;
        std::string name;
        if (!reader.Value(nameLength) || nameLength > kLongestName)
        {
            *why = "damaged";
            return std::nullopt;
        }
        name.resize(nameLength);
        // The channel test stands before the remainder, which therefore never divides by zero. The
        // remainder makes samples fill whole frames: 88201 samples in 2 channels are refused.
        if (!reader.Bytes(name.data(), nameLength) || !reader.Value(sampleRate) || !reader.Value(channels) ||
            !reader.Value(sampleCount) || !reader.Value(samplesHash) || sampleRate == 0 ||
            sampleRate > 384000 || (channels != 1 && channels != 2) || sampleCount > kMostSamples ||
            sampleCount % channels != 0)
        {
            *why = "damaged";
            return std::nullopt;
        }
        entries.push_back(CachedSamples::Entry{std::move(name), static_cast<int>(sampleRate),
                                               static_cast<int>(channels), sampleCount, samplesHash, 0});
    }
    // Taken before the stored checksum is read, and that read is left out of the hash, because the
    // writer's checksum does not cover itself.
    const uint64_t expected = reader.Checksum();
    uint64_t checksum = 0;
    if (!reader.Bytes(&checksum, sizeof(checksum), false) || checksum != expected)
    {
        *why = "damaged";
        return std::nullopt;
    }
    // The samples follow the header, clip after clip; each is checked when it is read.
    uint64_t offset = reader.Position();
    // Two clips named "hit" and "step" make a header of 20 + 31 + 32 + 8 = 91 bytes. If the first
    // has 1000 samples, it starts at 91 and the second at 2091.
    for (CachedSamples::Entry& entry : entries)
    {
        entry.offset = static_cast<off_t>(offset);
        offset += entry.sampleCount * sizeof(int16_t);
    }
    struct stat status
    {};
    // The size has to match exactly: bytes left over after the last clip are refused just like
    // missing ones.
    if (::fstat(file, &status) != 0 || static_cast<uint64_t>(status.st_size) != offset)
    {
        *why = static_cast<uint64_t>(status.st_size) < offset ? "cut short" : "damaged";
        return std::nullopt;
    }
    samples->SetEntries(std::move(entries));
    std::vector<ClipPtr> clips;
    std::vector<std::weak_ptr<AudioClip>> made;
    for (size_t i = 0; i < samples->Entries().size(); ++i)
    {
        const CachedSamples::Entry& entry = samples->Entries()[i];
        // Clips count frames, the file counts samples: 88200 samples in 2 channels are 44100
        // frames. The index i is what the clip later passes to MakeNow, and what RenderAgain
        // receives, so the order of the clips must stay that of the file.
        auto clip = std::make_shared<AudioClip>(entry.name, entry.sampleRate, entry.channels,
                                                entry.sampleCount / static_cast<uint64_t>(entry.channels),
                                                samples, i);
        made.push_back(clip);
        clips.push_back(std::move(clip));
    }
    samples->Adopt(std::move(made));
    return clips;
}

// Goes over the clips twice in the same order, first for the header and then for the samples,
// since Read works out each offset by adding up the counts before it.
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
    // A failure here is not examined; it shows when the temporary file cannot be created.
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
            // Value writes as many bytes as its type has, so these casts fix the file's layout and
            // must match the types Read uses.
            writer.Value(static_cast<uint32_t>(clip->Name().size()));
            writer.Bytes(clip->Name().data(), clip->Name().size());
            writer.Value(static_cast<uint32_t>(clip->SampleRate()));
            writer.Value(static_cast<uint32_t>(clip->Channels()));
            writer.Value(static_cast<uint64_t>(clip->Samples().size()));
            writer.Value(SamplesHash(clip->Samples()));
        }
        const uint64_t checksum = writer.Checksum();
        out.write(reinterpret_cast<const char*>(&checksum), sizeof(checksum));
        for (const ClipPtr& clip : clips)
        {
            out.write(reinterpret_cast<const char*>(clip->Samples().data()),
                      static_cast<std::streamsize>(clip->Samples().size() * sizeof(int16_t)));
        }
        // Closing flushes what is still buffered, so a full disk shows in the stream's state only
        // after this.
        out.close();
        if (!out)
        {
            *why = "cannot write " + temporary;
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system and replaces the old file in one step.
    std::filesystem::rename(temporary, target, error);
    if (error)
    {
        *why = "cannot rename " + temporary + ": " + error.message();
        // Overwrites error, so the message has to be built before this.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace sound_cache
} // namespace engine
