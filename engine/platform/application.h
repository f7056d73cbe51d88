// The application loop shared by every run: windowed runs take the real frame time and show each
// frame; offscreen and headless runs advance by a fixed frame time, so the same seed and the same
// scripted input give the same run. Window events are queued on the PlatformService.
#pragma once

#include "engine/platform/platform_service.h"
#include "engine/platform/window.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;

struct ApplicationSettings
{
    RunMode mode = RunMode::Windowed;
    WindowSettings window;
    /// Stop after this many frames; 0 = until the window closes or the game quits.
    int64_t frameLimit = 0;
    /// Frame time of offscreen and headless runs, in seconds.
    double fixedFrameSeconds = 1.0 / 60.0;
    /// A window's frames also advance by fixedFrameSeconds, paced to it on the clock: a recorded or
    /// replayed run must repeat, whatever the window's real frame times.
    bool fixedFramesInWindow = false;
};

class Application
{
public:
    using BeforeFrame = std::function<void(int64_t frame)>;
    using AfterFrame = std::function<void(int64_t frame, bool lastFrame)>;

    Application(Engine& engine, PlatformService& platform, ApplicationSettings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Opens the window and its OpenGL context unless headless; false with the reason in *error.
    bool Open(std::string* error);
    /// Runs until the frame limit, the window closes or the game quits; returns the frames run.
    int64_t Run(const BeforeFrame& beforeFrame, const AfterFrame& afterFrame);

private:
    /// Brings the window to the display the platform was asked for.
    void ApplyDisplay();
    /// Windowed runs: sleeps out the rest of one refresh period since frameStart.
    void LimitFrameRate(std::chrono::steady_clock::time_point frameStart) const;

    Engine& _engine;
    PlatformService& _platform;
    ApplicationSettings _settings;
    std::unique_ptr<Window> _window;
    PlatformService::DisplayRequest _applied;
};

} // namespace engine
