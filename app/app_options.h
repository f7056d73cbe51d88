// The command line of the gribo program, parsed once at start. Every engine layer reads the
// options that concern it from here.
#pragma once

#include "app/input_script.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
struct Replay;
}

namespace app {

struct ScriptedClick
{
    int64_t frame = 0;
    /// 0..1 of the window, origin at the top left.
    float x = 0.0f;
    float y = 0.0f;
};

struct FrameScreenshot
{
    int64_t frame = 0;
    std::string file;
};

struct AppOptions
{
    bool headless = false;
    bool offscreen = false;
    /// Quit after this many frames (1 or more); 0 = not given: run until the window closes.
    int64_t frames = 0;
    uint32_t seed = 1;
    std::string dataDir;
    std::string contentDir;
    std::string scene;
    std::string dumpStateFile;
    int width = 540;
    int height = 960;
    /// "low", "medium", "high", or "auto" (chosen from the renderer and the cores).
    std::string quality = "auto";
    /// --quality was given: it wins over the settings file's quality.
    bool qualityGiven = false;

    std::string screenshotFile;
    std::vector<FrameScreenshot> screenshotsAt;
    /// Offscreen: only the frames a screenshot saves are drawn; the others run undrawn.
    bool drawOnlyScreenshots = false;
    std::vector<ScriptedClick> clicks;

    std::string audioWavFile;

    /// --hold NAME=VALUE: an input axis or button held for the whole run.
    std::vector<std::pair<std::string, float>> holds;
    std::optional<std::vector<float>> accel;
    bool mobile = false;
    bool tiltWithGamepad = false;
    bool tiltWithMouse = false;
    bool withoutGyroscope = false;
    bool withoutAccelerometer = false;

    // ---- levels, scripted runs and replays ----
    /// --level N: start level N (1 = the first level) through the normal flow; 0 = none.
    int level = 0;
    std::string scriptFile;
    std::string recordFile;
    std::string replayFile;
    /// --check-level FILE...: check these level files and exit.
    std::vector<std::string> checkLevelFiles;
    /// --write-tiled-project FOLDER: write the level editor's project files and exit.
    std::string tiledProjectFolder;
    /// Read by PrepareRunFiles before the engine starts.
    std::shared_ptr<const InputScript> script;
    std::shared_ptr<const engine::Replay> replay;
};

struct ParseResult
{
    AppOptions options;
    bool showHelp = false;
    /// Non-empty when the command line is wrong: one line for stderr (exit code 2). Outputs are
    /// checked here too, so a run never ends with a file it could not have written.
    std::string error;
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);
/// Reads the --script and --replay files; a replay's file then sets the start of the run (seed,
/// scene or level, size, device). "" when all is well, else one line for stderr (exit code 2).
std::string PrepareRunFiles(AppOptions& options);
std::string HelpText();

} // namespace app
