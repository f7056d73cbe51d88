// What the game may ask of the device and the operating system: screen size, the persistent data
// folder, whether this is a mobile platform, the sleep timeout, leaving the application, opening a
// web link. One per engine; the application keeps it in step with the window. Window events reach
// the registered listeners (the input layer) at the start of each frame.
#pragma once

#include "engine/core/engine_service.h"
#include "engine/platform/platform_events.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RunMode
{
    /// A real window with an OpenGL context and a sound device when one opens.
    Windowed,
    /// No display needed: an OpenGL context without a window, fixed frame time.
    Offscreen,
    /// No window, no OpenGL, no sound device, fixed frame time.
    Headless,
};

class PlatformService final : public EngineService
{
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    PlatformService(RunMode mode, std::string dataFolder);

    RunMode Mode() const { return _mode; }
    bool HasGraphics() const { return _mode != RunMode::Headless; }

    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }
    void SetScreenSize(int width, int height);

    /// Per-user folder for save files, without a trailing separator; created on first use.
    const std::string& PersistentDataPath();

    bool IsMobilePlatform() const { return _mobile; }
    void SetMobilePlatform(bool mobile) { _mobile = mobile; }

    int SleepTimeout() const { return _sleepTimeout; }
    void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }

    /// What the player asked of the display; the application applies it to its window before each
    /// frame (a headless run has none and only remembers it).
    struct DisplayRequest
    {
        bool m_fullscreen = false;
        bool m_vsync = true;
        bool operator==(const DisplayRequest&) const = default;
    };
    const DisplayRequest& Display() const { return _display; }
    void SetFullscreen(bool fullscreen) { _display.m_fullscreen = fullscreen; }
    void SetVsync(bool vsync) { _display.m_vsync = vsync; }
    /// Whether the window takes the keyboard now; runs without a window always have focus.
    bool HasFocus() const { return _focused; }

    /// Leaves the application at the end of the frame.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    /// Opens an http or https address with the desktop's opener (no shell); refuses anything else.
    bool OpenUrl(std::string_view url);

    void AddListener(PlatformEventListener* listener);
    void RemoveListener(PlatformEventListener* listener);
    /// Queued events are delivered at the start of the next frame, in order.
    void QueueEvent(const PlatformEvent& event) { _queued.push_back(event); }

    void OnFrameStart(Engine& engine) override;
    void OnFrameEnd(Engine& engine) override;

private:
    RunMode _mode;
    std::string _dataFolder;
    bool _dataFolderReady = false;
    int _width = 540;
    int _height = 960;
    bool _mobile = false;
    int _sleepTimeout = kSystemSetting;
    bool _quitRequested = false;
    bool _focused = true;
    DisplayRequest _display;
    std::vector<PlatformEventListener*> _listeners;
    std::vector<PlatformEvent> _queued;
};

/// $XDG_DATA_HOME/gribo, else ~/.local/share/gribo (no trailing separator).
std::string DefaultDataFolder();

} // namespace engine
