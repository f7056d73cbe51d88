// Speed of the player save file with 100 level records: encoding and decoding in memory, and the
// whole SaveData (atomic replace with fsync) and InitSaveFile (read and decode) on disk.
#include "game/progress/player_data.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

namespace {

// Also fixes the loop bounds in both builders below, so changing it changes the size of the file
// under test.
constexpr int kLevelCount = 100;

Gribo::PlayerSaveFile HundredLevels()
{
    // The values are matched to fields by position, so reordering PlayerSaveFile means reordering
    // them here too.
    Gribo::PlayerSaveFile record{-3.0f, -6.0f, -9.0f, 1, 1, 0, 0, 2, 42, {}};
    for (int level = 0; level < kLevelCount; ++level)
    {
        // Varies the numbers from record to record: level 7 gets 70 and 7 % 4 = 3, and the fourth
        // value cycles through 0 to 3.
        record.m_levels.push_back({level, 1, level * 10, level % 4, 0});
    }
    return record;
}

void FillPlayer(Gribo::PlayerData& player)
{
    // Starts at 1, so this makes 99 discoveries, whereas HundredLevels numbers its records from 0.
    for (int level = 1; level < kLevelCount; ++level)
    {
        player.DiscoverNewLevel(level);
        // Relies on the discovery just above, since the lookup's result is dereferenced directly.
        player.GetLevelByNumber(level)->AddToScoreCoins(level * 10);
    }
}

void BM_EncodePlayerFile100(benchmark::State& state)
{
    // Built once outside the loop, so only the encoding is timed.
    const Gribo::PlayerSaveFile record = HundredLevels();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Gribo::EncodePlayerSaveFile(record));
    }
    // One more encoding after the loop supplies the size, which the iteration count turns into a
    // total for the bytes-per-second figure.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(Gribo::EncodePlayerSaveFile(record).size()));
}
BENCHMARK(BM_EncodePlayerFile100);

void BM_DecodePlayerFile100(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = Gribo::EncodePlayerSaveFile(HundredLevels());
    for (auto _ : state)
    {
        // Declared inside the loop, so destroying the decoded record is timed as well.
        Gribo::Result<Gribo::PlayerSaveFile> record = Gribo::DecodePlayerSaveFile(bytes);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodePlayerFile100);

void BM_SaveDataToDisk100(benchmark::State& state)
{
    testing_support::TempDir folder;
    Gribo::PlayerData player;
    FillPlayer(player);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(player.SaveData(folder.Path()));
    }
}
BENCHMARK(BM_SaveDataToDisk100)->Unit(benchmark::kMicrosecond);

void BM_InitSaveFileFromDisk100(benchmark::State& state)
{
    testing_support::TempDir folder;
    {
        // The inner scope destroys the writer before timing starts; the timed loop works from what
        // is in the folder.
        Gribo::PlayerData written;
        FillPlayer(written);
        written.SaveData(folder.Path());
    }
    for (auto _ : state)
    {
        // A new player per iteration keeps one load from building on the last; its construction
        // and destruction are part of the time.
        Gribo::PlayerData player;
        player.InitSaveFile(folder.Path());
        benchmark::DoNotOptimize(player.p_levels().size());
    }
}
BENCHMARK(BM_InitSaveFileFromDisk100)->Unit(benchmark::kMicrosecond);

} // namespace
