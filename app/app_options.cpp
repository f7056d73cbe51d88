/*
 * Turns the command line into AppOptions and supplies the help text. ParseOptions walks the
 * arguments once, checking each value as it is read, and then tests the combinations that can only
 * be judged once every option is known. The last of these tests go to the file system, so a
 * missing script or an output that cannot be written is reported before the run starts. The first
 * problem found ends the parse and comes back as one line in ParseResult::error; an empty error
 * means the options hold together.
 */
#include "app/app_options.h"

#include "engine/render/render_quality.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace app {
namespace {

// Succeeds only when the number uses up the whole text: for "12x" from_chars stops at the x, so at
// differs from end. Empty text, leading spaces, a plus sign and values beyond 64 bits fail too.
// After a failure out may already have changed, so callers use it only on true.
bool ParseInt64(const std::string& text, int64_t& out)
{
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end;
}

bool ParseFloat(const std::string& text, float& out)
{
    // For empty text strtof leaves end at the start, which is also the end of the text, so the
    // comparison below would accept it as 0.
    if (text.empty())
    {
        return false;
    }
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The finite test turns away "inf" and "nan", which strtof reads as numbers, and values too
    // large for a float, which it returns as infinity.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Splits at commas and needs exactly count numbers. True therefore guarantees that out has count
// elements, which callers rely on when they index it straight after the call.
bool ParseFloatList(const std::string& text, size_t count, std::vector<float>& out)
{
    out.clear();
    size_t start = 0;
    // The comparison includes text.size() so that a trailing comma still yields a last, empty
    // part. "1,2," reaches start 4 with size 4, and the empty part fails in ParseFloat instead of
    // passing as two numbers.
    while (start <= text.size())
    {
        const size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        float value = 0.0f;
        if (!ParseFloat(part, value))
        {
            return false;
        }
        out.push_back(value);
        if (comma == std::string::npos)
        {
            break;
        }
        start = comma + 1;
    }
    return out.size() == count;
}

// Splits FRAME:REST for --screenshot-at and --click. Frames count from 1, so 0 and negative
// numbers fail. An empty rest is accepted here and left to the caller to judge.
bool ParseFramePrefix(const std::string& text, int64_t& frame, std::string& rest)
{
    // Only the first colon separates, so a file name may contain more of them: "12:a:b.png" gives
    // frame 12 and "a:b.png".
    const size_t colon = text.find(':');
    if (colon == std::string::npos || !ParseInt64(text.substr(0, colon), frame) || frame < 1)
    {
        return false;
    }
    rest = text.substr(colon + 1);
    return true;
}

// Empty when a file can be written at path (its folder exists and takes files); else the reason.
std::string OutputPathProblem(const std::string& path)
{
    namespace fs = std::filesystem;
    // The overloads that take an error_code do not throw; a path that cannot be examined simply
    // counts as not being a folder.
    std::error_code error;
    if (fs::is_directory(path, error))
    {
        return "is a folder";
    }
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name such as "shot.png" has no parent path, so the current folder is the one
    // tested.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    if (!fs::is_directory(folder, error))
    {
        return "its folder " + folder + " does not exist";
    }
    // Creating a file needs write permission on the folder. The file's own permission matters only
    // if it already exists, and without the exists test a new file would be refused, because
    // access also fails for a missing path.
    if (access(folder.c_str(), W_OK) != 0 || (fs::exists(path, error) && access(path.c_str(), W_OK) != 0))
    {
        return "cannot be written (no permission)";
    }
    return {};
}

// The checks that need the whole command line: outputs that can be written, and scripted frames
// that the run reaches.
std::string CheckWholeCommandLine(const AppOptions& o)
{
    // The contradictions between options come first, before anything touches the file system. The
    // first one found is the one reported.
    if (o.headless && o.offscreen)
    {
        return "--headless and --offscreen exclude each other";
    }
    if (o.headless && (!o.screenshotFile.empty() || !o.screenshotsAt.empty()))
    {
        return "screenshots need drawing: use --offscreen instead of --headless";
    }
    if (o.drawOnlyScreenshots && (!o.offscreen || (o.screenshotFile.empty() && o.screenshotsAt.empty())))
    {
        return "--draw-only-screenshots needs --offscreen and --screenshot or --screenshot-at";
    }
    // --screenshot means the last frame, and when only screenshot frames are drawn that frame must
    // be known in advance. --screenshot-at carries its own frame number, so it does not need
    // --frames.
    if (o.drawOnlyScreenshots && !o.screenshotFile.empty() && o.frames == 0)
    {
        return "--draw-only-screenshots with --screenshot needs --frames (the frame to draw)";
    }
    // Each output is paired with its option name, so the one loop at the end can check them all
    // and name the option at fault. A new option that writes a file belongs in this list.
    std::vector<std::pair<std::string, std::string>> outputs = {{"--screenshot", o.screenshotFile},
                                                                {"--audio-wav", o.audioWavFile},
                                                                {"--dump-state", o.dumpStateFile},
                                                                {"--record", o.recordFile}};
    // Files to be read are checked the other way round from outputs: they must already exist, be
    // regular files and be readable. Their contents are not looked at here.
    for (const auto& [option, file] :
         {std::pair{"--script", o.scriptFile}, std::pair{"--replay", o.replayFile}})
    {
        std::error_code error;
        if (file.empty())
        {
            continue;
        }
        if (!std::filesystem::exists(file, error))
        {
            return std::string(option) + " " + file + ": no such file";
        }
        if (!std::filesystem::is_regular_file(file, error) || access(file.c_str(), R_OK) != 0)
        {
            return std::string(option) + " " + file + ": cannot be read";
        }
    }
    for (const FrameScreenshot& shot : o.screenshotsAt)
    {
        outputs.emplace_back("--screenshot-at", shot.file);
        // frames is 0 when the run has no set end, and then no frame number is too late. With
        // --frames 100, a screenshot at frame 100 passes and one at 101 is refused.
        if (o.frames != 0 && shot.frame > o.frames)
        {
            return "--screenshot-at " + std::to_string(shot.frame) + ":" + shot.file +
                   ": the run ends at frame " + std::to_string(o.frames) + " (--frames)";
        }
    }
    for (const ScriptedClick& click : o.clicks)
    {
        if (o.frames != 0 && click.frame > o.frames)
        {
            return "--click at frame " + std::to_string(click.frame) + ": the run ends at frame " +
                   std::to_string(o.frames) + " (--frames)";
        }
    }
    for (const auto& [option, file] : outputs)
    {
        // An empty name means the option was not given.
        if (file.empty())
        {
            continue;
        }
        if (const std::string problem = OutputPathProblem(file); !problem.empty())
        {
            return option + " " + file + ": " + problem;
        }
    }
    return {};
}

} // namespace

// The defaults in this text are typed by hand and repeat those in AppOptions (seed 1, size
// 540x960, quality auto), so a change there needs the same change here. The option names likewise
// have to follow ParseOptions.
std::string HelpText()
{
    return "Usage: gribo [options]\n"
           "  --headless               no window, no OpenGL, no sound device; fixed frame time\n"
           "  --offscreen              draw without a display (OpenGL offscreen); fixed frame time\n"
           "  --frames N               quit after N frames (1 or more; without it, run until closed)\n"
           "  --seed N                 seed of the random generator (default 1)\n"
           "  --data-dir DIR           folder of the save files (default $XDG_DATA_HOME/gribo)\n"
           "  --content-dir DIR        the game's content folder (default: found next to the program)\n"
           "  --scene NAME             start in the named scene (development)\n"
           "  --dump-state FILE        at exit, write every loaded scene's state as JSON\n"
           "  --size WxH               window size in pixels (default 540x960)\n"
           "  --quality LEVEL          low, medium, high or auto: drawing cost (default auto)\n"
           "  --screenshot FILE        write the last frame as PNG\n"
           "  --screenshot-at F:FILE   write frame F as PNG (repeatable)\n"
           "  --draw-only-screenshots  draw only the frames saved as screenshots (quick shots of a\n"
           "                           long run; the others run undrawn)\n"
           "  --click F:X,Y            press and release the pointer at frame F, X and Y in 0..1 of\n"
           "                           the window from the top left (repeatable)\n"
           "  --audio-wav FILE         record what the mixer outputs to a WAV file\n"
           "  --hold NAME=VALUE        hold an input axis or button for the whole run (repeatable)\n"
           "  --accel X,Y,Z            simulated accelerometer reading\n"
           "  --mobile                 run as on a mobile platform\n"
           "  --tilt-with-gamepad      drive the simulated sensors with a gamepad's sticks\n"
           "  --tilt-with-mouse        drive the simulated sensors with the mouse\n"
           "  --without-gyroscope      simulate a device without a gyroscope\n"
           "  --without-accelerometer  simulate a device without an accelerometer\n"
           "  --level N                start level N (1 = the first level) through the game's flow\n"
           "  --script FILE            drive the run with a script of inputs (docs/replays.md)\n"
           "  --record FILE            write the run's start, every frame's input and a state\n"
           "                           fingerprint per second to a replay file\n"
           "  --replay FILE            play a recorded run back; stops with exit code 1 where the\n"
           "                           simulation no longer matches the recording\n"
           "  --check-level FILE...    check level files, print each one's report, and exit (0 when\n"
           "                           all are good, 1 otherwise)\n"
           "  --write-tiled-project DIR  write the level editor's project files and exit\n"
           "  --help                   this text\n";
}

// Options are handled from left to right. When one that holds a single value is repeated, the last
// one counts, while --screenshot-at, --click, --hold and --check-level add to their lists. --help
// does not end the loop, so a mistake after it still sets the error.
ParseResult ParseOptions(const std::vector<std::string>& arguments)
{
    ParseResult result;
    AppOptions& o = result.options;
    // Options that shape the run, which a replay takes from its file instead.
    std::vector<std::string> runShaping;
    // Returns a copy of the whole result, including the options read so far, so callers should
    // look at error before they use options.
    auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        // A reference to the element itself, so it still names the option after value() has moved
        // i on to the option's argument. The messages and the run-shaping test at the end of the
        // loop body depend on that.
        const std::string& option = arguments[i];
        // A value never starts with "--": "--scene --headless" lacks the scene, it does not name one.
        auto value = [&](std::string& out) {
            // Only a double dash marks the next option, so a negative reading such as "-0.5,0,0"
            // still counts as a value. On success i moves past the value, and the loop does not
            // see it as an option.
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--"))
            {
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--help" || option == "-h")
        {
            result.showHelp = true;
        }
        else if (option == "--headless")
        {
            o.headless = true;
        }
        else if (option == "--offscreen")
        {
            o.offscreen = true;
        }
        else if (option == "--draw-only-screenshots")
        {
            o.drawOnlyScreenshots = true;
        }
        else if (option == "--mobile")
        {
            o.mobile = true;
        }
        else if (option == "--tilt-with-gamepad")
        {
            o.tiltWithGamepad = true;
        }
        else if (option == "--tilt-with-mouse")
        {
            o.tiltWithMouse = true;
        }
        else if (option == "--without-gyroscope")
        {
            o.withoutGyroscope = true;
        }
        else if (option == "--without-accelerometer")
        {
            o.withoutAccelerometer = true;
        }
        else if (option == "--frames" || option == "--seed")
        {
            // --frames 0 would be a run without end; leaving --frames out asks for that.
            const int64_t least = option == "--frames" ? 1 : 0;
            int64_t number = 0;
            // The upper limit is the largest uint32_t, which makes the cast for the seed exact.
            // --frames shares the limit although its field is 64 bits wide. A seed of 0 is
            // allowed.
            if (!value(text) || !ParseInt64(text, number) || number < least ||
                number > std::numeric_limits<uint32_t>::max())
            {
                return fail(option + " needs a whole number from " + std::to_string(least) +
                            " to 4294967295");
            }
            if (option == "--frames")
            {
                o.frames = number;
            }
            else
            {
                o.seed = static_cast<uint32_t>(number);
            }
        }
        else if (option == "--data-dir" || option == "--content-dir" || option == "--scene" ||
                 option == "--dump-state" || option == "--screenshot" || option == "--audio-wav")
        {
            if (!value(text) || text.empty())
            {
                return fail(option + " needs a value");
            }
            // The last branch catches whatever the earlier ones do not name. An option added to
            // the condition above also needs its own link here, or its value would land in
            // audioWavFile.
            std::string& target = option == "--data-dir"      ? o.dataDir
                                  : option == "--content-dir" ? o.contentDir
                                  : option == "--scene"       ? o.scene
                                  : option == "--dump-state"  ? o.dumpStateFile
                                  : option == "--screenshot"  ? o.screenshotFile
                                                              : o.audioWavFile;
            target = text;
        }
        else if (option == "--quality")
        {
            // "auto" is tested separately from the levels that ParseQuality recognises. The text
            // itself is stored, not the parsed level.
            if (!value(text) || (text != "auto" && !engine::ParseQuality(text)))
            {
                return fail("--quality needs low, medium, high or auto");
            }
            o.quality = text;
            o.qualityGiven = true;
        }
        else if (option == "--size")
        {
            // A missing value takes the same path as a missing x, so both end in the one message
            // below. For "540x960" x is 3, and the parts are "540" and "960".
            const size_t x = value(text) ? text.find('x') : std::string::npos;
            int64_t width = 0;
            int64_t height = 0;
            // The range is tested on 64-bit numbers, before the casts to int, so a huge number is
            // refused rather than cut down to one that looks valid.
            if (x == std::string::npos || !ParseInt64(text.substr(0, x), width) ||
                !ParseInt64(text.substr(x + 1), height) || width < 16 || height < 16 || width > 8192 ||
                height > 8192)
            {
                return fail("--size needs WIDTHxHEIGHT, each 16 to 8192 (for example 540x960)");
            }
            o.width = static_cast<int>(width);
            o.height = static_cast<int>(height);
        }
        else if (option == "--screenshot-at")
        {
            FrameScreenshot shot;
            if (!value(text) || !ParseFramePrefix(text, shot.frame, shot.file) || shot.file.empty())
            {
                return fail("--screenshot-at needs FRAME:FILE with FRAME 1 or more");
            }
            o.screenshotsAt.push_back(shot);
        }
        else if (option == "--click")
        {
            ScriptedClick click;
            std::string rest;
            std::vector<float> xy;
            // The order matters: xy may be indexed only after ParseFloatList has returned true,
            // which means it holds two numbers. Both ends of the range are allowed, so 0,0 is the
            // top left corner and 1,1 the bottom right.
            if (!value(text) || !ParseFramePrefix(text, click.frame, rest) || !ParseFloatList(rest, 2, xy) ||
                xy[0] < 0.0f || xy[0] > 1.0f || xy[1] < 0.0f || xy[1] > 1.0f)
            {
                return fail("--click needs FRAME:X,Y with FRAME 1 or more and X, Y in 0..1");
            }
            click.x = xy[0];
            click.y = xy[1];
            o.clicks.push_back(click);
        }
        else if (option == "--hold")
        {
            const size_t equals = value(text) ? text.find('=') : std::string::npos;
            float held = 0.0f;
            // An equals sign at position 0 would leave the name empty. The text after the first
            // equals sign must be one number, so "A=B=1" fails on "B=1". The name itself is not
            // checked against the known inputs here.
            if (equals == std::string::npos || equals == 0 || !ParseFloat(text.substr(equals + 1), held))
            {
                return fail("--hold needs NAME=VALUE (for example Horizontal=1)");
            }
            o.holds.emplace_back(text.substr(0, equals), held);
        }
        else if (option == "--accel")
        {
            std::vector<float> xyz;
            if (!value(text) || !ParseFloatList(text, 3, xyz))
            {
                return fail("--accel needs X,Y,Z (for example 0.5,0,-0.87)");
            }
            // Assigning gives the optional a value, so a reading of 0,0,0 stays distinct from the
            // option not being given.
            o.accel = xyz;
        }
        else if (option == "--level")
        {
            int64_t number = 0;
            // Starting at 1 keeps 0 free to mean that no level was asked for, which the check
            // against --scene below relies on.
            if (!value(text) || !ParseInt64(text, number) || number < 1 || number > 9999)
            {
                return fail("--level needs a level number from 1 to 9999 (1 = the first level)");
            }
            o.level = static_cast<int>(number);
        }
        else if (option == "--script" || option == "--record" || option == "--replay")
        {
            if (!value(text) || text.empty())
            {
                return fail(option + " needs a file");
            }
            std::string& target = option == "--script"   ? o.scriptFile
                                  : option == "--record" ? o.recordFile
                                                         : o.replayFile;
            target = text;
        }
        else if (option == "--check-level")
        {
            // Takes every argument up to the next one that starts with "--", so the files need no
            // option name of their own and further options can follow them.
            while (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0)
            {
                o.checkLevelFiles.push_back(arguments[++i]);
            }
            if (o.checkLevelFiles.empty())
            {
                return fail("--check-level needs one or more level files");
            }
        }
        else if (option == "--write-tiled-project")
        {
            if (!value(o.tiledProjectFolder) || o.tiledProjectFolder.empty())
            {
                return fail("--write-tiled-project needs a folder");
            }
        }
        else
        {
            return fail("unknown option " + option + " (see --help)");
        }
        // Options left out of this list, such as --frames, --screenshot and --audio-wav, can be
        // combined with --replay, as they do not alter what is played back. --record is listed, so
        // a replay cannot be recorded again.
        static const char* const kRunShaping[] = {"--seed",
                                                  "--scene",
                                                  "--size",
                                                  "--click",
                                                  "--hold",
                                                  "--accel",
                                                  "--mobile",
                                                  "--tilt-with-gamepad",
                                                  "--tilt-with-mouse",
                                                  "--without-gyroscope",
                                                  "--without-accelerometer",
                                                  "--script",
                                                  "--record"};
        for (const char* shaping : kRunShaping)
        {
            if (option == shaping)
            {
                runShaping.push_back(option);
            }
        }
    }
    // Tested after the loop so that the order on the command line makes no difference: "--seed 3
    // --replay r" and "--replay r --seed 3" fail alike. With several such options, the message
    // names the first one given.
    if (!o.replayFile.empty() && !runShaping.empty())
    {
        return fail("--replay takes the run from its file; " + runShaping.front() + " cannot be added to it");
    }
    if (o.level != 0 && !o.scene.empty())
    {
        return fail("--level and --scene exclude each other");
    }
    if (!o.scriptFile.empty() && (o.tiltWithGamepad || o.tiltWithMouse))
    {
        return fail("--script drives the sensors; --tilt-with-gamepad and --tilt-with-mouse cannot be added");
    }
    // Runs last, so the file system is consulted only for a command line that is otherwise
    // consistent.
    if (std::string problem = CheckWholeCommandLine(o); !problem.empty())
    {
        return fail(std::move(problem));
    }
    return result;
}

} // namespace app
