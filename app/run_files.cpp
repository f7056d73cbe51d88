// The files that shape a run, read before the engine starts so a bad one stops the program with
// one line: the --script steps, and the --replay file whose start replaces the command line's.
#include "app/app_options.h"

#include "engine/input/replay_file.h"

namespace app {

std::string PrepareRunFiles(AppOptions& options)
{
    if (!options.scriptFile.empty())
    {
        auto script = std::make_shared<InputScript>();
        std::string error;
        if (!LoadInputScript(options.scriptFile, *script, &error))
        {
            return "--script " + error;
        }
        options.script = std::move(script);
    }
    if (options.replayFile.empty())
    {
        return {};
    }
    auto replay = std::make_shared<engine::Replay>();
    std::string error;
    if (!engine::ReadReplayFile(options.replayFile, *replay, &error))
    {
        return "--replay " + options.replayFile + ": " + error;
    }
    const engine::ReplayStart& start = replay->start;
    // --level may name the replay's own level, never another.
    if (options.level != 0 && options.level != start.level)
    {
        return "--replay " + options.replayFile + " plays " +
               (start.level != 0 ? "level " + std::to_string(start.level) : std::string("no level")) +
               ", not level " + std::to_string(options.level);
    }
    options.seed = start.seed;
    options.level = start.level;
    options.scene = start.startScene;
    options.width = start.width;
    options.height = start.height;
    options.mobile = start.mobile;
    const auto recorded = static_cast<int64_t>(replay->frames.size());
    options.frames = options.frames == 0 ? recorded : std::min(options.frames, recorded);
    options.replay = std::move(replay);
    return {};
}

} // namespace app
