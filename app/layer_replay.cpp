// Recording and playing back runs. --record keeps every frame's input events (as the platform
// delivered them), held inputs, gamepad and sensor readings, and the state fingerprint after every
// second of frames, and writes the replay file at the end of the run. --replay feeds a file's
// frames back in place of the devices and compares the fingerprints: the first mismatch stops the
// run with one line naming the second, and exit code 1.
#include "app/app_layer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/state_hash.h"
#include "engine/input/input_service.h"
#include "engine/input/replay_file.h"
#include "engine/platform/platform_service.h"

#include <cinttypes>
#include <cstdio>

namespace app {
namespace {

// Wraps each frame of a run from both sides. When replaying, BeforeFrame puts the stored events,
// holds and reading in place before the frame runs; when recording, the listener gathers events
// and AfterFrame packs them with the holds and reading into one entry. Fingerprints are taken
// after a frame, at the same interval in both cases, so they can be compared one to one. Shutdown
// writes the recording, and a mismatch or a failed write ends up in the exit code. Install needs
// the platform and input services to be in the engine already.
constexpr int64_t kCheckEvery = engine::Replay::kFramesPerCheck;

class ReplayLayer final : public AppLayer, public engine::PlatformEventListener
{
public:
    bool Install(engine::Engine& engine, const AppOptions& options) override
    {
        // Kept as a pointer, not a copy: the options must outlive this layer's Shutdown.
        _options = &options;
        _platform = engine.GetService<engine::PlatformService>();
        _input = engine.GetService<engine::InputService>();
        if (_platform == nullptr || _input == nullptr)
        {
            engine::LogError("app", "", "replays need the platform and input services");
            return false;
        }
        // Runs before the recording block, so a run that replays and records at once stores the
        // sensors and touches of the replayed file.
        if (options.replay)
        {
            const engine::ReplayStart& start = options.replay->start;
            _input->SetSensorsPresent(start.accelerometer, start.gyroscope);
            _input->SetTouchesFromMouse(start.touchesFromMouse);
        }
        if (!options.recordFile.empty())
        {
            engine::ReplayStart& start = _recording.start;
            start.seed = options.seed;
            start.level = options.level;
            start.startScene = options.scene;
            start.width = _platform->ScreenWidth();
            start.height = _platform->ScreenHeight();
            start.mobile = _platform->IsMobilePlatform();
            start.accelerometer = _input->HasAccelerometer();
            start.gyroscope = _input->HasGyroscope();
            start.touchesFromMouse = _input->TouchesFromMouse();
            _platform->AddListener(this);
            // Remembers that the listener was added, so that Shutdown removes it just in that
            // case.
            _listening = true;
        }
        return true;
    }

    void OnPlatformEvent(const engine::PlatformEvent& event) override
    {
        if (engine::IsRecordedInputEvent(event))
        {
            _events.push_back(event);
        }
    }

    void BeforeFrame(engine::Engine&, int64_t frame) override
    {
        // Frames count from 1 while the vector starts at 0. With 120 stored frames, frame 120
        // reads entry 119 and frame 121 feeds nothing more.
        if (!_options->replay || frame > static_cast<int64_t>(_options->replay->frames.size()))
        {
            return;
        }
        const engine::ReplayFrame& played = _options->replay->frames[static_cast<size_t>(frame - 1)];
        for (const engine::PlatformEvent& event : played.events)
        {
            _platform->QueueEvent(event);
        }
        _input->SetHolds(played.holds);
        _input->PlayReading(played.reading);
    }

    void AfterFrame(engine::Engine& engine, int64_t frame, bool) override
    {
        if (!_options->recordFile.empty())
        {
            // The events gathered since the previous AfterFrame belong to this frame.
            _recording.frames.push_back({std::move(_events), _input->Holds(), _input->LastReading()});
            // A moved-from vector has no promised content; clearing it makes sure the next frame
            // starts with no events.
            _events.clear();
            if (frame % kCheckEvery == 0)
            {
                _recording.secondHashes.push_back(engine::SimulationStateHash(engine));
            }
        }
        // The test of _exitCode keeps the report to a single mismatch, even if more frames run
        // after the quit request.
        if (_options->replay && frame % kCheckEvery == 0 && _exitCode == 0)
        {
            const auto second = static_cast<size_t>(frame / kCheckEvery);
            const std::vector<uint64_t>& hashes = _options->replay->secondHashes;
            const uint64_t now = engine::SimulationStateHash(engine);
            // Second n is stored at index n - 1: were kCheckEvery 60, frame 120 would be second 2
            // and index 1. Seconds past the end of the stored list are not compared.
            if (second <= hashes.size() && hashes[second - 1] != now)
            {
                std::fprintf(stderr,
                             "gribo: replay %s diverged at second %zu (state fingerprint %016" PRIx64
                             ", recorded %016" PRIx64 "): this build simulates differently from the one "
                             "that recorded it\n",
                             _options->replayFile.c_str(), second, now, hashes[second - 1]);
                _exitCode = 1;
                engine.RequestQuit();
            }
        }
    }

    void Shutdown(engine::Engine&) override
    {
        if (_listening)
        {
            _platform->RemoveListener(this);
            _listening = false;
        }
        if (_options->recordFile.empty())
        {
            return;
        }
        std::string error;
        // Reached however long the run was, so a run quit early still stores the frames it played.
        // A last second that was not completed has its frames in the file but no fingerprint.
        if (!engine::WriteReplayFile(_options->recordFile, _recording, &error))
        {
            engine::LogError("app", _options->recordFile, "--record: %s", error.c_str());
            _exitCode = 1;
        }
    }

    int ExitCode() const override { return _exitCode; }

private:
    const AppOptions* _options = nullptr;
    engine::PlatformService* _platform = nullptr;
    engine::InputService* _input = nullptr;
    // Grows by one entry per recorded frame and stays in memory until Shutdown writes it.
    engine::Replay _recording;
    std::vector<engine::PlatformEvent> _events;
    bool _listening = false;
    // Goes from 0 to 1 on a mismatch or a failed write and is never set back.
    int _exitCode = 0;
};

} // namespace

std::unique_ptr<AppLayer> MakeReplayLayer()
{
    return std::make_unique<ReplayLayer>();
}

} // namespace app
