// The audio layer of the program: the audio service with the best back end the run allows, the
// game's sound bank (rendered on a worker thread from the first frame on), and the recording of the mixer's
// output to a WAV file.
#include "app/app_layer.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/sound_cache.h"
#include "engine/audio/wav_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/content_folder.h"

#include <chrono>

namespace app {
namespace {

constexpr int64_t kFlushEveryFrames = 60;

class AudioLayer final : public AppLayer
{
public:
    bool Install(engine::Engine& engine, const AppOptions& options) override
    {
        // Only a plain windowed run plays on the sound card; recordings mix on the loopback device,
        // in step with the frames. Headless and offscreen runs that record nothing are never heard:
        // the silent back end keeps every voice's timing without OpenAL's mixer and its 8 MB of
        // voices.
        const bool windowed = !options.headless && !options.offscreen;
        const bool recording = !options.audioWavFile.empty();
        auto& service = engine.AddService(std::make_unique<engine::AudioService>(
                                              windowed || recording
                                                  ? engine::AudioService::OpenBackend(windowed && !recording)
                                                  : engine::MakeSilentBackend()),
                                          engine::AudioService::kPriority);
        _service = &service;
        // A headless run that records nothing is never heard: silent clips of the true lengths
        // keep every source's timing without waiting for the synthesiser.
        engine::SoundBankOptions bank;
        bank.m_cacheFolder = engine::sound_cache::DefaultFolder();
        bank.m_silent = options.headless && options.audioWavFile.empty();
        // The first frame does not wait for the synthesiser: the sounds render on a worker thread
        // once it is drawn, and a sound played before its turn renders when played, so every run
        // hears and times the same sounds whatever the worker's progress.
        bank.m_deferRendering = true;
        LoadBank(service, bank);
        if (!options.audioWavFile.empty() && !StartRecording(service, options))
        {
            return false;
        }
        return true;
    }

    void AfterFrame(engine::Engine&, int64_t frame, bool lastFrame) override
    {
        if (!lastFrame && !_renderingStarted)
        {
            _service->Bank().StartRendering();
            _renderingStarted = true;
        }
        if (!_writer.IsOpen())
        {
            return;
        }
        if (lastFrame)
        {
            StopRecording();
        }
        else if (frame % kFlushEveryFrames == 0)
        {
            _writer.Flush();
        }
    }

    void Shutdown(engine::Engine&) override
    {
        StopRecording();
        // A run quit while the sounds render waits for them, so that the next start reads them
        // from the cache; a run of a single frame never started and leaves at once.
        if (_renderingStarted)
        {
            _service->Bank().FinishRendering();
        }
    }
    bool OutputFailed() const override { return _outputFailed; }

private:
    static void LoadBank(engine::AudioService& service, const engine::SoundBankOptions& options)
    {
        const auto started = std::chrono::steady_clock::now();
        const engine::SoundBankLoad load = service.Bank().Load(engine::ContentPath("sound"), options);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (!load.m_mixerGroups.empty())
        {
            service.SetMixer(engine::AudioMixer(load.m_mixerGroups));
        }
        const char* how = load.m_source == engine::SoundBankLoad::Source::Cache ? "read from the cache"
                          : load.m_source == engine::SoundBankLoad::Source::Silent
                              ? "stood in by silence"
                              : "to render after the first frame";
        engine::LogInfo("audio", "sound bank", "%d sounds %s in %.0f ms%s", load.m_soundCount, how, ms,
                        load.Ok() ? "" : " (some were left out, see above)");
    }

    bool StartRecording(engine::AudioService& service, const AppOptions& options)
    {
        std::string error;
        if (!_writer.Open(options.audioWavFile, service.Backend().SampleRate(), 2, &error))
        {
            engine::LogError("audio", options.audioWavFile, "%s", error.c_str());
            return false;
        }
        _file = options.audioWavFile;
        service.SetOutputTap([this](const std::vector<float>& stereo, int) { _writer.Write(stereo); });
        if (!options.headless && !options.offscreen)
        {
            engine::LogInfo("audio", _file, "recording: the sound goes to the file, not to the speakers");
        }
        return true;
    }

    void StopRecording()
    {
        if (!_writer.IsOpen())
        {
            return;
        }
        _service->SetOutputTap(nullptr);
        const double seconds =
            static_cast<double>(_writer.FramesWritten()) / _service->Backend().SampleRate();
        const long long clipped = _writer.ClippedSamples();
        if (_writer.Close())
        {
            engine::LogInfo("audio", _file, "recorded %.2f s of sound (%lld samples clipped)", seconds,
                            clipped);
        }
        else
        {
            engine::LogError("audio", _file, "the recording could not be written completely");
            _outputFailed = true;
        }
    }

    engine::AudioService* _service = nullptr;
    engine::WavWriter _writer;
    std::string _file;
    bool _outputFailed = false;
    bool _renderingStarted = false;
};

} // namespace

std::unique_ptr<AppLayer> MakeAudioLayer()
{
    return std::make_unique<AudioLayer>();
}

} // namespace app
