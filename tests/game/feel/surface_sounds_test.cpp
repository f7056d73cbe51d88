// The bank's sounds of the level's surfaces: each surface has its own knock and rolling loop, and
// no two of them share their spectrum's centre (they are told apart by ear).
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/sound_bank.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace feel_test {
namespace {

const char* const kSurfaces[] = {"grass", "stone", "wood", "metal", "sand", "ice"};

// The power-weighted mean frequency over log-spaced bands from 40 Hz to 16 kHz, of the first
// 8192 frames of the clip's first channel.
double SpectralCentroidHz(const engine::AudioClip& clip)
{
    const std::vector<int16_t>& samples = clip.Samples();
    const size_t frames = std::min<size_t>(clip.FrameCount(), 8192);
    const int channels = clip.Channels();
    double weighted = 0.0;
    double total = 0.0;
    for (int band = 0; band < 96; ++band)
    {
        const double hz = 40.0 * std::pow(400.0, band / 95.0);
        const double step = 2.0 * M_PI * hz / clip.SampleRate();
        double re = 0.0;
        double im = 0.0;
        for (size_t i = 0; i < frames; ++i)
        {
            const double x = samples[i * channels] / 32768.0;
            re += x * std::cos(step * static_cast<double>(i));
            im -= x * std::sin(step * static_cast<double>(i));
        }
        const double power = re * re + im * im;
        weighted += hz * power;
        total += power;
    }
    return total > 0.0 ? weighted / total : 0.0;
}

class SurfaceSoundsTest : public testing::TestWithParam<const char*>
{
protected:
    testing_support::HeadlessGame game;
};

TEST_P(SurfaceSoundsTest, EverySurfaceSoundsOnItsOwn)
{
    const engine::SoundBank& bank = game.Audio().Bank();
    std::vector<double> centroids;
    for (const char* surface : kSurfaces)
    {
        const engine::ClipPtr clip = bank.Clip(std::string(GetParam()) + surface);
        ASSERT_NE(clip, nullptr) << GetParam() << surface;
        centroids.push_back(SpectralCentroidHz(*clip));
        EXPECT_GT(centroids.back(), 0.0) << GetParam() << surface << " is not silent";
    }
    for (size_t a = 0; a < centroids.size(); ++a)
    {
        for (size_t b = a + 1; b < centroids.size(); ++b)
        {
            const double ratio = std::max(centroids[a], centroids[b]) / std::min(centroids[a], centroids[b]);
            EXPECT_GT(ratio, 1.1) << GetParam() << kSurfaces[a] << " (" << centroids[a] << " Hz) and "
                                  << GetParam() << kSurfaces[b] << " (" << centroids[b] << " Hz)";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, SurfaceSoundsTest, testing::Values("knock_", "rolling_"));

} // namespace
} // namespace feel_test
