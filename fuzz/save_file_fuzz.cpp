// libFuzzer target of the save-file reader: any bytes must give a record or an error, never a
// crash or a read past the end; a record that reads must write back to bytes that read the same.
#include "game/progress/level_played_save_file.h"
#include "game/progress/player_save_file.h"

#include <cstdlib>

namespace {

template <class Record, class Decode, class Encode>
void CheckRoundTrip(std::span<const std::uint8_t> bytes, Decode decode, Encode encode)
{
    Gribo::Result<Record> record = decode(bytes);
    if (!record)
    {
        if (record.Error().m_what.empty())
        {
            std::abort(); // every refusal says why
        }
        return;
    }
    // Compare bytes rather than records: NaN volumes are never equal to themselves.
    const std::vector<std::uint8_t> written = encode(*record);
    Gribo::Result<Record> again = decode(written);
    if (!again || encode(*again) != written)
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    CheckRoundTrip<Gribo::PlayerSaveFile>(
        bytes, [](std::span<const std::uint8_t> in) { return Gribo::DecodePlayerSaveFile(in); },
        Gribo::EncodePlayerSaveFile);
    CheckRoundTrip<Gribo::LevelPlayedSaveFile>(
        bytes, [](std::span<const std::uint8_t> in) { return Gribo::DecodeLevelPlayedSaveFile(in); },
        Gribo::EncodeLevelPlayedSaveFile);
    return 0;
}
