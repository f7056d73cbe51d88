// The run's settings: read from "Settings.json" in the data folder at start, applied at once to the
// input, the window and the drawing quality, and written again (atomically, as the saves are) on
// every change. It also answers F11 (fullscreen, anywhere), pauses the level in play when the
// window loses focus, and draws the fps display. A damaged file is moved aside
// ("Settings.json.damaged-N") with one warning and the run goes on from the defaults.
#pragma once

#include "engine/core/engine_service.h"
#include "game/progress/save_file_disk.h"
#include "game/settings/fps_counter.h"
#include "game/settings/game_settings.h"

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace Gribo {

class SettingsService final : public engine::EngineService
{
public:
    /// After the input service (10), so this frame's keys are read; before the UI draws (58).
    static constexpr int kPriority = 15;

    /// folder: the data folder; qualityFromFile: false when --quality chose the quality.
    SettingsService(engine::Engine& engine, std::string folder, bool qualityFromFile = true);

    /// The run's service, or nullptr (tests, tools).
    static SettingsService* Of(engine::Engine& engine);

    /// Reads the file (a missing one leaves the defaults) and applies what it holds.
    void Load();
    const GameSettings& Current() const { return _settings; }
    const std::string& Path() const { return _path; }
    /// Applies the edit at once; Change also writes the file, Preview does not (a slider held).
    void Change(const std::function<void(GameSettings&)>& edit);
    void Preview(const std::function<void(GameSettings&)>& edit);
    bool Save();
    /// The stick's and the device's present readings become level (those present); false when
    /// neither is there.
    bool Calibrate();
    /// Back to the defaults, kept and applied.
    void ResetToDefaults();

    void OnFrameStart(engine::Engine& engine) override;
    void OnRender(engine::Engine& engine) override;

private:
    void Apply();
    /// Scripted, recorded and replayed runs keep the defaults; only a live run reacts to focus.
    bool Live() const;

    engine::Engine& _engine;
    std::string _path;
    bool _qualityFromFile;
    GameSettings _settings;
    SaveFileDisk _disk;
    FpsCounter _fps;
    bool _hadFocus = true;
};

} // namespace Gribo
