// Replay files: the start of a run (seed, start scene or level, screen size, simulated device)
// and every frame's input (pointer, key and finger events, held inputs, gamepad and sensor
// readings), with a fingerprint of the simulated state after every second of frames. The
// format is small, versioned and checked: a damaged file is refused with the reason, never
// half read. docs/replays.md describes it byte by byte.
#pragma once

#include "engine/input/input_service.h"
#include "engine/platform/platform_events.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct ReplayStart
{
    uint32_t seed = 1;
    /// The level number (1 for the first level), 0 when the run starts in startScene.
    int32_t level = 0;
    /// The scene the run starts in ("" = the program's first scene).
    std::string startScene;
    int32_t width = 540;
    int32_t height = 960;
    bool mobile = false;
    bool accelerometer = false;
    bool gyroscope = false;
    bool touchesFromMouse = false;
};

struct ReplayFrame
{
    /// Only the input events (keys, mouse, fingers); window events are not part of a run.
    std::vector<PlatformEvent> events;
    std::vector<std::pair<std::string, float>> holds;
    DeviceReading reading;
};

struct Replay
{
    static constexpr uint32_t kVersion = 1;
    /// Frames of 1/60 s between two state fingerprints.
    static constexpr int64_t kFramesPerCheck = 60;

    ReplayStart start;
    std::vector<ReplayFrame> frames;
    /// The state fingerprint after frame kFramesPerCheck * (i + 1).
    std::vector<uint64_t> secondHashes;
};

/// Whether the event is one a replay records.
bool IsRecordedInputEvent(const PlatformEvent& event);

std::string EncodeReplay(const Replay& replay);
/// False with the reason in *error when the bytes are not a whole, undamaged replay of a known
/// version; `out` is then left as it was.
bool DecodeReplay(std::string_view bytes, Replay& out, std::string* error);

bool ReadReplayFile(const std::string& file, Replay& out, std::string* error);
/// Writes beside the target and renames, so a failed write never leaves half a file.
bool WriteReplayFile(const std::string& file, const Replay& replay, std::string* error);

} // namespace engine
