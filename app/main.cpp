// The gribo program: parses the command line, puts the engine together layer by layer, loads the
// first scene and runs the frame loop (windowed, offscreen or headless).
#include "app/app_layer.h"
#include "app/app_options.h"
#include "app/scripted_input.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_service.h"
#include "engine/platform/application.h"
#include "engine/platform/content_folder.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/platform_service.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_registration.h"
#include "game/settings/settings_service.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kFirstScene = "Boot";

// The software renderer bins every frame into blocks it frees when the frame is drawn: with the
// default threshold the heap's top was handed back to the system and faulted in again each frame
// (some 500 page faults a frame, on the thread that bins). A frame's worth stays in the heap.
constexpr int kKeptHeapTop = 16 * 1024 * 1024;

engine::RunMode ModeOf(const app::AppOptions& options)
{
    if (options.headless)
    {
        return engine::RunMode::Headless;
    }
    return options.offscreen ? engine::RunMode::Offscreen : engine::RunMode::Windowed;
}

// The scene to start in: the one asked for, else the boot scene, else the first one registered.
std::string StartScene(engine::Engine& engine, const app::AppOptions& options, std::string* error)
{
    const auto names = engine.GetSceneRegistry().Names();
    if (!options.scene.empty())
    {
        if (engine.GetSceneRegistry().Find(options.scene) != nullptr)
        {
            return options.scene;
        }
        std::string known;
        for (const auto& name : names)
        {
            known += (known.empty() ? "" : ", ") + name;
        }
        *error = "unknown scene \"" + options.scene + "\" (known: " + (known.empty() ? "none" : known) + ")";
        return {};
    }
    if (engine.GetSceneRegistry().Find(kFirstScene) != nullptr || names.empty())
    {
        return names.empty() ? std::string() : std::string(kFirstScene);
    }
    return names.front();
}

/// A fresh data folder for --record and --replay without --data-dir, removed at exit.
class ScratchDataFolder
{
public:
    explicit ScratchDataFolder(const app::AppOptions& options)
    {
        if (!options.dataDir.empty() || (options.recordFile.empty() && options.replayFile.empty()))
        {
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "gribo-run-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
        {
            _path = pattern;
        }
    }
    ~ScratchDataFolder()
    {
        if (!_path.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(_path, ignored);
        }
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

bool WriteStateDump(const engine::Engine& engine, const std::string& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << engine.DumpStateJson() << '\n';
    out.close();
    if (!out)
    {
        engine::LogError("app", file, "cannot write the state dump");
        return false;
    }
    return true;
}

// A layer that refused an option exits like any other bad option; one that cannot run exits 1.
int InstallFailure(const app::AppLayer& layer)
{
    const std::string optionError = layer.OptionError();
    if (optionError.empty())
    {
        return 1;
    }
    std::fprintf(stderr, "gribo: %s\n", optionError.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    mallopt(M_TRIM_THRESHOLD, kKeptHeapTop);
    app::ParseResult parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error.empty() && !parsed.showHelp)
    {
        parsed.error = app::PrepareRunFiles(parsed.options);
    }
    if (!parsed.error.empty())
    {
        std::fprintf(stderr, "gribo: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.showHelp)
    {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    const app::AppOptions& options = parsed.options;
    engine::SetContentFolder(options.contentDir);
    if (const std::string problem = engine::ContentFolderProblem(); !problem.empty())
    {
        std::fprintf(stderr, "gribo: %s\n", problem.c_str());
        return options.contentDir.empty() ? 1 : 2;
    }
    if (!options.checkLevelFiles.empty())
    {
        return Gribo::CheckLevelFiles(options.checkLevelFiles, std::cout);
    }
    if (!options.tiledProjectFolder.empty())
    {
        return Gribo::WriteTiledProject(options.tiledProjectFolder, std::cout);
    }
    // A recorded or replayed run starts from no progress, and leaves the player's saves alone.
    const ScratchDataFolder scratch(options);

    engine::Engine engine(options.seed);
    const engine::RunMode mode = ModeOf(options);
    auto& platform = engine.AddService(std::make_unique<engine::PlatformService>(
                                           mode, !options.dataDir.empty()  ? options.dataDir
                                                 : !scratch.Path().empty() ? scratch.Path()
                                                                           : engine::DefaultDataFolder()),
                                       0);
    // One game per data folder: two would write the same save files.
    engine::DataFolderLock dataLock;
    std::string lockError;
    switch (dataLock.Acquire(platform.PersistentDataPath(), &lockError))
    {
    case engine::DataFolderLock::Outcome::Taken:
        break;
    case engine::DataFolderLock::Outcome::HeldElsewhere:
        std::fprintf(stderr, "gribo: %s; use another one with --data-dir DIR\n", lockError.c_str());
        return 1;
    case engine::DataFolderLock::Outcome::Failed:
        engine::LogWarning("app", "", "%s; playing on, but nothing can be saved", lockError.c_str());
        break;
    }
    // A run without a sensor simulates a device (a desktop run counts as the editor, where both pass).
    platform.SetMobilePlatform(options.mobile || options.withoutGyroscope || options.withoutAccelerometer);

    engine::ApplicationSettings settings;
    settings.mode = mode;
    settings.window.width = options.width;
    settings.window.height = options.height;
    settings.frameLimit = options.frames;
    settings.fixedFramesInWindow = !options.recordFile.empty() || !options.replayFile.empty();
    engine::Application application(engine, platform, settings);
    std::string error;
    if (!application.Open(&error))
    {
        engine::LogError("app", "", "%s. Without a display, run with --offscreen (drawing) or --headless.",
                         error.c_str());
        return 1;
    }

    // The game registers its scenes first, so a bad --scene is refused before the layers start.
    std::vector<std::unique_ptr<app::AppLayer>> layers;
    layers.push_back(app::MakeGameLayer());
    if (!layers.back()->Install(engine, options))
    {
        return InstallFailure(*layers.back());
    }
    const std::string startScene = StartScene(engine, options, &error);
    if (!error.empty())
    {
        std::fprintf(stderr, "gribo: %s\n", error.c_str());
        return 2;
    }
    layers.push_back(app::MakeInputLayer());
    layers.push_back(app::MakePhysicsLayer());
    layers.push_back(app::MakeAnimationLayer());
    layers.push_back(app::MakeAudioLayer());
    layers.push_back(app::MakeRenderLayer());
    layers.push_back(app::MakeReplayLayer());
    for (size_t i = 1; i < layers.size(); ++i)
    {
        if (!layers[i]->Install(engine, options))
        {
            return InstallFailure(*layers[i]);
        }
    }

    // The player's settings, from the data folder, applied before the first frame.
    engine
        .AddService(std::make_unique<Gribo::SettingsService>(engine, platform.PersistentDataPath(),
                                                             !options.qualityGiven),
                    Gribo::SettingsService::kPriority)
        .Load();

    if (!startScene.empty() && engine.LoadScene(startScene) == nullptr)
    {
        return 1;
    }
    if (engine::Scene* scene = engine.FindScene(startScene))
    {
        engine.SetActiveScene(*scene);
    }

    app::ScriptedInput script(options);
    engine::InputService* input = engine.GetService<engine::InputService>();
    application.Run(
        [&](int64_t frame) {
            script.BeforeFrame(platform, input, frame);
            for (auto& layer : layers)
            {
                layer->BeforeFrame(engine, frame);
            }
        },
        [&](int64_t frame, bool last) {
            for (auto& layer : layers)
            {
                layer->AfterFrame(engine, frame, last);
            }
        });

    int exitCode = 0;
    if (!options.dumpStateFile.empty() && !WriteStateDump(engine, options.dumpStateFile))
    {
        exitCode = 1;
    }
    for (auto& layer : layers)
    {
        layer->Shutdown(engine);
        exitCode = std::max(exitCode, layer->ExitCode());
        if (layer->OutputFailed())
        {
            exitCode = std::max(exitCode, 1);
        }
    }
    // Scenes and services go while the window and its OpenGL context still exist.
    engine.Shutdown();
    return exitCode;
}
