// The rendered sound bank cached on disk: a second load reads what the first rendered, a change of
// the sounds or any damage to the file renders again (and mends the cache), and silent stand-ins
// keep the true lengths. A deferred load gives the clips at once and renders them later, the same
// whoever renders them.
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_cache.h"

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using Source = engine::SoundBankLoad::Source;

class SoundCacheTest : public testing::Test
{
protected:
    SoundCacheTest()
    {
        std::ofstream(sounds.File("bank.json"))
            << R"({"voices": ["voices.json"], "effects": ["effects.json"]})";
        std::ofstream(sounds.File("voices.json"))
            << R"({"voices": {"beep": {"oscillators": [{"wave": "sine"}]}}})";
        WriteEffects(440);
        options.m_cacheFolder = cache.Path() + "/gribo";
    }

    void WriteEffects(int frequency)
    {
        std::ofstream(sounds.File("effects.json"))
            << R"({"sounds": [{"name": "ping", "notes": [{"voice": "beep", "freq": )" << frequency
            << R"(}]}, {"name": "pong", "channels": 2, "notes": [{"voice": "beep", "length": 0.3}]}]})";
    }

    Source Load(engine::SoundBank& bank)
    {
        testing_support::LogCapture quiet;
        const engine::SoundBankLoad load = bank.Load(sounds.Path(), options);
        EXPECT_TRUE(load.Ok()) << (load.m_errors.empty() ? "" : load.m_errors.front());
        EXPECT_EQ(load.m_soundCount, 2);
        return load.m_source;
    }

    std::string CacheFile() const { return engine::sound_cache::FilePath(options.m_cacheFolder); }

    /// Rewrites the cache file as `damage` leaves its bytes.
    void DamageCacheFile(const std::function<void(std::string& bytes)>& damage) const
    {
        std::string bytes;
        {
            std::ifstream in(CacheFile(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        damage(bytes);
        std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc) << bytes;
    }

    testing_support::TempDir sounds;
    testing_support::TempDir cache;
    engine::SoundBankOptions options;
};

void ExpectSameClips(const engine::SoundBank& a, const engine::SoundBank& b)
{
    for (const char* name : {"ping", "pong"})
    {
        ASSERT_NE(a.Find(name), nullptr) << name;
        ASSERT_NE(b.Find(name), nullptr) << name;
        EXPECT_EQ(a.Find(name)->Channels(), b.Find(name)->Channels()) << name;
        EXPECT_EQ(a.Find(name)->Samples(), b.Find(name)->Samples()) << name;
    }
}

TEST_F(SoundCacheTest, TheSecondLoadReadsWhatTheFirstRendered)
{
    engine::SoundBank first;
    engine::SoundBank second;
    EXPECT_EQ(Load(first), Source::Rendered);
    EXPECT_EQ(Load(second), Source::Cache);
    ExpectSameClips(first, second);
}

TEST_F(SoundCacheTest, CachedClipsAreReadWhenNeededFromTheFileThatWasChecked)
{
    engine::SoundBank first;
    Load(first);
    engine::SoundBank cached;
    EXPECT_EQ(Load(cached), Source::Cache);
    EXPECT_FALSE(cached.Find("ping")->IsMade()) << "a clip nobody played is not read";
    // Newer sounds cached over the file the bank checked do not leak into its clips.
    WriteEffects(660);
    engine::SoundBank changed;
    EXPECT_EQ(Load(changed), Source::Rendered);
    ExpectSameClips(first, cached);
}

TEST_F(SoundCacheTest, ChangedSoundsAreRenderedAgain)
{
    engine::SoundBank first;
    Load(first);
    WriteEffects(660);
    engine::SoundBank changed;
    EXPECT_EQ(Load(changed), Source::Rendered);
    EXPECT_NE(changed.Find("ping")->Samples(), first.Find("ping")->Samples());
    engine::SoundBank again;
    EXPECT_EQ(Load(again), Source::Cache);
    ExpectSameClips(changed, again);
}

struct Damage
{
    const char* name;
    std::function<void(std::string& bytes)> apply;
};

const Damage kDamages[] = {
    {"Empty", [](std::string& bytes) { bytes.clear(); }},
    {"CutInTheSamples", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
    {"LastBytesCut", [](std::string& bytes) { bytes.resize(bytes.size() - 3); }},
    {"FlippedMagic", [](std::string& bytes) { bytes[0] ^= 1; }},
    // A letter of the first clip's name, after the header (20 bytes) and the name's length.
    {"FlippedNameByte", [](std::string& bytes) { bytes[20 + 4 + 1] ^= 1; }},
    // The first clip's sample count: after the header (20 bytes), "ping" with its length, its rate and
    // its channels.
    {"HugeSampleCount", [](std::string& bytes) { bytes.replace(20 + 8 + 8, 8, 8, '\x7f'); }},
    {"TrailingBytes", [](std::string& bytes) { bytes += "extra"; }},
};

class DamagedSoundCache : public SoundCacheTest, public testing::WithParamInterface<Damage>
{};

TEST_P(DamagedSoundCache, IsRenderedAgainAndMended)
{
    engine::SoundBank first;
    Load(first);
    DamageCacheFile(GetParam().apply);

    engine::SoundBank rendered;
    EXPECT_EQ(Load(rendered), Source::Rendered);
    ExpectSameClips(first, rendered);
    engine::SoundBank mended;
    EXPECT_EQ(Load(mended), Source::Cache);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedSoundCache, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& test) { return test.param.name; });

// Samples are checked when a clip is first read: a damaged clip still sounds as rendered (rendered
// again there and then), and the file goes, so the next load renders and caches the bank anew.
TEST_F(SoundCacheTest, AClipWithDamagedSamplesIsRenderedAgainWhenRead)
{
    engine::SoundBank first;
    Load(first);
    DamageCacheFile([](std::string& bytes) {
        bytes[bytes.size() / 2] ^= 0x40;
        bytes[bytes.size() - 2] ^= 0x40;
    });

    engine::SoundBank damaged;
    EXPECT_EQ(Load(damaged), Source::Cache) << "the header is sound";
    testing_support::LogCapture logs;
    ExpectSameClips(first, damaged);
    EXPECT_TRUE(logs.Contains("audio", "are damaged; rendering them again")) << logs.Dump();
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
    engine::SoundBank rendered;
    EXPECT_EQ(Load(rendered), Source::Rendered);
    ExpectSameClips(first, rendered);
    engine::SoundBank mended;
    EXPECT_EQ(Load(mended), Source::Cache);
}

TEST_F(SoundCacheTest, AnUnwritableCacheFolderOnlyCostsTheRendering)
{
    std::ofstream(cache.File("gribo")) << "a file where the folder should be";
    engine::SoundBank first;
    testing_support::LogCapture logs;
    EXPECT_EQ(first.Load(sounds.Path(), options).m_source, Source::Rendered);
    EXPECT_TRUE(logs.Contains("audio", "could not be cached")) << logs.Dump();
    EXPECT_NE(first.Find("pong"), nullptr);
}

TEST_F(SoundCacheTest, SilentStandInsKeepTheTrueLengthsAndTouchNoCache)
{
    engine::SoundBank rendered;
    options.m_cacheFolder.clear();
    Load(rendered);
    options.m_silent = true;
    options.m_cacheFolder = cache.Path() + "/gribo";
    engine::SoundBank silent;
    EXPECT_EQ(Load(silent), Source::Silent);
    for (const char* name : {"ping", "pong"})
    {
        EXPECT_EQ(silent.Find(name)->FrameCount(), rendered.Find(name)->FrameCount()) << name;
        EXPECT_EQ(silent.Find(name)->Channels(), rendered.Find(name)->Channels()) << name;
        for (int16_t sample : silent.Find(name)->Samples())
        {
            ASSERT_EQ(sample, 0) << name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

TEST_F(SoundCacheTest, DeferredClipsComeAtOnceAndRenderTheSameWhoeverRendersThem)
{
    engine::SoundBank now;
    options.m_cacheFolder.clear();
    Load(now);
    options.m_cacheFolder = cache.Path() + "/gribo";
    options.m_deferRendering = true;

    // Read first: the reader renders the clip itself; the worker then renders the other one.
    engine::SoundBank read;
    EXPECT_EQ(Load(read), Source::Rendered);
    for (const char* name : {"ping", "pong"})
    {
        EXPECT_FALSE(read.Find(name)->IsMade()) << name;
        EXPECT_EQ(read.Find(name)->FrameCount(), now.Find(name)->FrameCount()) << name;
        EXPECT_EQ(read.Find(name)->Channels(), now.Find(name)->Channels()) << name;
    }
    EXPECT_EQ(read.Find("pong")->Samples(), now.Find("pong")->Samples());
    EXPECT_FALSE(read.Find("ping")->IsMade());
    EXPECT_FALSE(std::filesystem::exists(CacheFile())) << "the cache waits for every sound";
    read.StartRendering();
    read.FinishRendering();
    EXPECT_TRUE(read.Find("ping")->IsMade());
    ExpectSameClips(now, read);
    engine::SoundBank cached;
    EXPECT_EQ(Load(cached), Source::Cache);
    ExpectSameClips(now, cached);
}

TEST_F(SoundCacheTest, ClipsOfABankGoneBeforeItsWorkerFinishedStillRender)
{
    engine::SoundBank now;
    options.m_cacheFolder.clear();
    Load(now);
    options.m_deferRendering = true;
    engine::ClipPtr ping;
    engine::ClipPtr pong;
    {
        engine::SoundBank gone;
        Load(gone);
        ping = gone.Find("ping");
        pong = gone.Find("pong");
        gone.StartRendering();
    }
    EXPECT_EQ(ping->Samples(), now.Find("ping")->Samples());
    EXPECT_EQ(pong->Samples(), now.Find("pong")->Samples());
}

} // namespace
