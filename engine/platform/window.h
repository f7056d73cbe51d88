// The SDL2 window with its OpenGL 3.3 core context. Offscreen mode uses SDL's offscreen video
// driver (EGL inside), so no display is needed and the same drawing code runs. Window events are
// translated into PlatformEvents; SDL stays private to this layer.
#pragma once

#include "engine/platform/platform_events.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowSettings
{
    std::string title = "Gribo";
    /// Portrait by default, in pixels.
    int width = 540;
    int height = 960;
    bool offscreen = false;
    bool vsync = true;
};

class Window
{
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// nullptr (with the reason in *error) when no window or no OpenGL 3.3 context can be made.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error);

    /// Translates every pending window event and appends it to events.
    void PollEvents(std::vector<PlatformEvent>& events);
    void SwapBuffers();
    int PixelWidth() const;
    int PixelHeight() const;
    bool IsOffscreen() const { return _offscreen; }
    /// Whether the swap waits for the display's refresh.
    bool HasVsync() const { return _vsync; }
    /// Desktop-sized fullscreen, or back to the window; an offscreen window stays as it is.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return _fullscreen; }
    /// Asks the driver to wait (or not) for the refresh; HasVsync says whether it does.
    void SetVsync(bool vsync);
    /// The display's refresh rate in hertz (60 when the display does not say).
    double RefreshHz() const { return _refreshHz; }

private:
    Window() = default;
    struct Native;
    std::unique_ptr<Native> _native;
    bool _offscreen = false;
    bool _vsync = false;
    bool _fullscreen = false;
    double _refreshHz = 60.0;
};

} // namespace engine
