/*
 * Drives the engine frame by frame and keeps the window, the clock and the PlatformService in step
 * around it. Open comes before Run, since Run draws and polls through the window that Open leaves
 * behind; a headless run has no window and skips those parts. In Run, window events are queued on
 * the platform first, then the time step is chosen, the engine runs one frame, and the result is
 * shown. The time step comes from the clock or from the settings, depending on the run mode.
 */
#include "engine/platform/application.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace engine {

Application::Application(Engine& engine, PlatformService& platform, ApplicationSettings settings)
    : _engine(engine), _platform(platform), _settings(std::move(settings))
{}

Application::~Application() = default;

bool Application::Open(std::string* error)
{
    // Set before the mode is looked at, so that a headless run also has a screen size to report.
    _platform.SetScreenSize(_settings.window.width, _settings.window.height);
    if (_settings.mode == RunMode::Headless)
    {
        return true;
    }
    WindowSettings windowSettings = _settings.window;
    windowSettings.offscreen = _settings.mode == RunMode::Offscreen;
    _window = Window::Open(windowSettings, error);
    if (!_window)
    {
        return false;
    }
    // The drawable may differ from the size asked for, on a high-density display for example, so
    // the real pixel size replaces it.
    _platform.SetScreenSize(_window->PixelWidth(), _window->PixelHeight());
    // Records what the window really got. If vsync was refused at opening while the platform asks
    // for it, the two differ and the first ApplyDisplay tries once more.
    _applied = {_window->IsFullscreen(), _window->HasVsync()};
    return true;
}

void Application::ApplyDisplay()
{
    const PlatformService::DisplayRequest& request = _platform.Display();
    if (request == _applied)
    {
        return;
    }
    _window->SetFullscreen(request.m_fullscreen);
    _window->SetVsync(request.m_vsync);
    // Stored as asked, even if the window could not follow, so a refused change is not tried again
    // each frame but waits for a different request.
    _applied = request;
}

void Application::LimitFrameRate(std::chrono::steady_clock::time_point frameStart) const
{
    // Without vsync nothing holds a frame back; with it, a display that does not really wait
    // (a virtual one) still must not spin. A little slack keeps a real vsync in charge.
    const double hz = _window ? _window->RefreshHz() : 60.0;
    // At 60 Hz the sleep ends 16.7 ms after frameStart without vsync and 15 ms after it with
    // vsync, leaving the last stretch to the buffer swap.
    const double slack = _window && _window->HasVsync() ? 0.9 : 1.0;
    const auto period = std::chrono::duration<double>(slack / hz);
    std::this_thread::sleep_until(frameStart +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(period));
}

int64_t Application::Run(const BeforeFrame& beforeFrame, const AfterFrame& afterFrame)
{
    using Clock = std::chrono::steady_clock;
    const bool windowed = _settings.mode == RunMode::Windowed;
    const bool realTime = windowed && !_settings.fixedFramesInWindow;
    Clock::time_point previous = Clock::now();
    std::vector<PlatformEvent> events;
    int64_t frame = 0;
    while (!_engine.QuitRequested() && (_settings.frameLimit == 0 || frame < _settings.frameLimit))
    {
        ++frame;
        const Clock::time_point frameStart = Clock::now();
        if (_window)
        {
            ApplyDisplay();
            events.clear();
            _window->PollEvents(events);
            for (const PlatformEvent& event : events)
            {
                _platform.QueueEvent(event);
            }
            // A display without a window manager may resize the window (to fullscreen and back)
            // without a word: follow the drawable's size.
            if (windowed && (_window->PixelWidth() != _platform.ScreenWidth() ||
                             _window->PixelHeight() != _platform.ScreenHeight()))
            {
                // Goes through the queue like a real resize, so listeners hear of it too. It
                // stands behind the events just polled, so the drawable's size is the one that
                // remains.
                PlatformEvent resized;
                resized.type = PlatformEvent::Type::WindowResized;
                resized.width = _window->PixelWidth();
                resized.height = _window->PixelHeight();
                _platform.QueueEvent(resized);
            }
        }
        if (beforeFrame)
        {
            // Runs after the window's events are queued and before the engine frame, so events
            // queued here are still delivered in this frame.
            beforeFrame(frame);
        }
        double dt = _settings.fixedFrameSeconds;
        if (windowed && !realTime)
        {
            // Fixed steps in a window: wait for the clock, so the run plays at its own pace.
            const auto due = previous + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(_settings.fixedFrameSeconds));
            std::this_thread::sleep_until(due);
            // Counting from due rather than from now keeps small delays from adding up. After a
            // long stall the debt is cut to 100 ms: at 1/60 s a frame, about six frames run
            // without waiting instead of the whole backlog.
            previous = std::max(due, Clock::now() - std::chrono::milliseconds(100));
        }
        else if (realTime)
        {
            const Clock::time_point now = Clock::now();
            // The first frame has no earlier frame to measure from, only the moment Run was
            // entered, so it takes the fixed step.
            dt = frame == 1 ? _settings.fixedFrameSeconds
                            : std::chrono::duration<double>(now - previous).count();
            previous = now;
        }
        _engine.Frame(dt);
        const bool last = _settings.frameLimit != 0 && frame == _settings.frameLimit;
        if (afterFrame)
        {
            // Called before the swap, while the finished frame is still in the back buffer. The
            // flag is also true when a quit ends the run before the limit.
            afterFrame(frame, last || _engine.QuitRequested());
        }
        if (_window)
        {
            _window->SwapBuffers();
        }
        if (realTime)
        {
            LimitFrameRate(frameStart);
        }
    }
    return frame;
}

} // namespace engine
