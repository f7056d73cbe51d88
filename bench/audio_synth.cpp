// Start-up cost of the game's sounds: the whole sound bank read from content/sound and rendered
// (all threads), and one second of a single synthesiser note for the cost per voice.
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth_sound.h"
#include "engine/core/log.h"
#include "engine/platform/content_folder.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadGameSoundBank(benchmark::State& state)
{
    engine::SetStderrLogEnabled(false);
    for (auto _ : state)
    {
        engine::SoundBank bank;
        const engine::SoundBankLoad load = bank.Load(engine::ContentPath("sound"));
        if (!load.Ok())
        {
            state.SkipWithError(load.m_errors.front().c_str());
        }
        benchmark::DoNotOptimize(bank.Size());
    }
}
BENCHMARK(BM_LoadGameSoundBank)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RenderOneSecondOfANote(benchmark::State& state)
{
    engine::synth::VoiceDesc voice;
    voice.m_oscillators = {{engine::synth::Wave::Saw, 0.5f, -7.0f}, {engine::synth::Wave::Saw, 0.5f, 7.0f}};
    voice.m_filter.m_type = engine::synth::FilterType::LowPass;
    voice.m_filter.m_cutoffHz = 1200.0f;
    voice.m_filter.m_envAmountHz = 2000.0f;
    voice.m_vibrato = {5.0f, 10.0f, 0.0f};
    engine::synth::StereoBuffer buffer;
    buffer.m_samples.assign(2 * 44100 * 2, 0.0f);
    const engine::synth::NoteEvent note = engine::synth::MakeNote(voice, 0.0, 0.8, 220.0f, 1.0f);
    for (auto _ : state)
    {
        engine::synth::RenderNote(note, buffer);
        benchmark::DoNotOptimize(buffer.m_samples.data());
    }
}
BENCHMARK(BM_RenderOneSecondOfANote)->Unit(benchmark::kMicrosecond);

} // namespace
