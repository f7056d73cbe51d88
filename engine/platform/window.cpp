/*
 * Wraps one SDL window with its OpenGL context and turns SDL's events into PlatformEvents.
 * Window::Open starts SDL, creates the window and then the context, and undoes the earlier steps
 * when a later one fails; the destructor takes them down in reverse. PollEvents runs each SDL
 * event through Translate, which drops what the engine has no use for. The fullscreen and vsync
 * flags follow what SDL accepted, not what was asked.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace engine {

// Defined here so that the SDL types stay out of the header.
struct Window::Native
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {

/// The letters and digits without a case of their own in TranslateKey.
KeyCode TranslateLetterOrDigit(SDL_Keycode key)
{
    // A table is needed because KeyCode does not list its letters in alphabetical order (A, D, S,
    // W come first), while SDL's letter codes are consecutive: SDLK_c is index 2 and gives
    // KeyCode::C.
    static constexpr KeyCode kLetters[26] = {
        KeyCode::A, KeyCode::B, KeyCode::C, KeyCode::D, KeyCode::E, KeyCode::F, KeyCode::G,
        KeyCode::H, KeyCode::I, KeyCode::J, KeyCode::K, KeyCode::L, KeyCode::M, KeyCode::N,
        KeyCode::O, KeyCode::P, KeyCode::Q, KeyCode::R, KeyCode::S, KeyCode::T, KeyCode::U,
        KeyCode::V, KeyCode::W, KeyCode::X, KeyCode::Y, KeyCode::Z};
    if (key >= SDLK_a && key <= SDLK_z)
    {
        return kLetters[key - SDLK_a];
    }
    if (key >= SDLK_0 && key <= SDLK_9)
    {
        // Relies on Digit0 to Digit9 standing together and in order in KeyCode: SDLK_7 is 7 past
        // SDLK_0 and gives Digit7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (key - SDLK_0));
    }
    return KeyCode::Unknown;
}

KeyCode TranslateKey(SDL_Keycode key)
{
    switch (key)
    {
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_a:
        return KeyCode::A;
    case SDLK_d:
        return KeyCode::D;
    case SDLK_s:
        return KeyCode::S;
    case SDLK_w:
        return KeyCode::W;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
    // The back key of a mobile device acts as Escape.
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_F3:
        return KeyCode::F3;
    case SDLK_F12:
        return KeyCode::F12;
    case SDLK_F11:
        return KeyCode::F11;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return TranslateLetterOrDigit(key);
    }
}

// Returns false for an event to be dropped, in which case out may be partly written and must not
// be used. Fields that do not belong to the event's type are left alone, so the caller passes a
// fresh PlatformEvent. Width and height are the drawable's size, needed for touches.
bool Translate(const SDL_Event& in, int width, int height, PlatformEvent& out)
{
    using Type = PlatformEvent::Type;
    switch (in.type)
    {
    case SDL_QUIT:
        out.type = Type::Quit;
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.type = in.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
        out.key = TranslateKey(in.key.keysym.sym);
        out.repeat = in.key.repeat != 0;
        // Keys without a KeyCode are dropped here, so listeners do not receive Unknown from the
        // window.
        return out.key != KeyCode::Unknown;
    case SDL_MOUSEMOTION:
        if (in.motion.which == SDL_TOUCH_MOUSEID)
        {
            return false; // touches arrive as finger events
        }
        out.type = Type::MouseMotion;
        out.x = static_cast<float>(in.motion.x);
        out.y = static_cast<float>(in.motion.y);
        out.dx = static_cast<float>(in.motion.xrel);
        out.dy = static_cast<float>(in.motion.yrel);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also makes mouse clicks out of touches; letting them through would report one tap
        // twice.
        if (in.button.which == SDL_TOUCH_MOUSEID)
        {
            return false;
        }
        out.type = in.type == SDL_MOUSEBUTTONDOWN ? Type::MouseButtonDown : Type::MouseButtonUp;
        // Buttons other than left and right, side buttons included, count as the middle one.
        out.mouseButton = in.button.button == SDL_BUTTON_LEFT    ? 0
                          : in.button.button == SDL_BUTTON_RIGHT ? 1
                                                                 : 2;
        out.x = static_cast<float>(in.button.x);
        out.y = static_cast<float>(in.button.y);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.type = in.type == SDL_FINGERDOWN ? Type::FingerDown
                   : in.type == SDL_FINGERUP ? Type::FingerUp
                                             : Type::FingerMotion;
        out.fingerId = static_cast<int64_t>(in.tfinger.fingerId);
        // SDL gives touch positions as fractions of the window, from 0 to 1: 0.5 on a width of 540
        // becomes pixel 270. The motion is scaled the same way.
        out.x = in.tfinger.x * static_cast<float>(width);
        out.y = in.tfinger.y * static_cast<float>(height);
        out.dx = in.tfinger.dx * static_cast<float>(width);
        out.dy = in.tfinger.dy * static_cast<float>(height);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        out.type = Type::ControllerAdded;
        out.controller = in.cdevice.which;
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        out.type = Type::ControllerRemoved;
        out.controller = in.cdevice.which;
        return true;
    case SDL_WINDOWEVENT:
        // This event follows size changes made by the program as well as by the user, whereas
        // SDL_WINDOWEVENT_RESIZED leaves out the former.
        if (in.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            out.type = Type::WindowResized;
            out.width = in.window.data1;
            out.height = in.window.data2;
            return true;
        }
        if (in.window.event == SDL_WINDOWEVENT_FOCUS_LOST || in.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        {
            out.type = in.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? Type::FocusLost : Type::FocusGained;
            return true;
        }
        return false;
    default:
        return false;
    }
}

/// A window nobody sees never loses the player's attention.
bool IsFocusEvent(const PlatformEvent& event)
{
    return event.type == PlatformEvent::Type::FocusLost || event.type == PlatformEvent::Type::FocusGained;
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error)
{
    if (settings.offscreen)
    {
        // Read by SDL_Init: the offscreen driver gives a GL context through EGL without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    // Checked before SDL starts, so that a missing display gives a clear reason and leaves nothing
    // to shut down.
    const bool displayNamed = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!settings.offscreen && !displayNamed)
    {
        *error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // Lets controller input through while another window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
    {
        *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a window nobody sees is a
    // run that only burns the processor.
    const char* driver = SDL_GetCurrentVideoDriver();
    // A string_view must not be built from a null pointer, so a missing driver name becomes an
    // empty one, which the test below refuses for a visible window.
    const std::string_view name = driver != nullptr ? driver : "";
    if (!settings.offscreen && name != "x11" && name != "wayland")
    {
        *error = "no display to open a window on (SDL video driver \"" + std::string(name) + "\")";
        // Comes after the message is built, because name points at text owned by SDL.
        SDL_Quit();
        return nullptr;
    }
    // The attributes shape the window as well as the context, so they are set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Scenes draw into buffers of their own; the window only takes the composite and the UI,
    // neither depth tested, so it asks for no depth (a software renderer's 2 MB at 540 x 960).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // ALLOW_HIGHDPI means that the drawable can have more pixels than the size asked for;
    // PixelWidth and PixelHeight give the real number.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (window == nullptr)
    {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr)
    {
        *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        // The error text is taken first, since the clean-up calls could replace SDL's message.
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // The swap interval belongs to the current context, hence MakeCurrent before it. The result is
    // true only when vsync was wanted, the window is visible and the driver accepted it.
    const bool vsync = settings.vsync && !settings.offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync)
    {
        // Set explicitly, because a driver's own default may be to wait.
        SDL_GL_SetSwapInterval(0);
    }
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    // SDL reports a refresh rate of 0 when it does not know it. Falling back to 60 below keeps a
    // frame period computed from it finite.
    const bool known =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;

    std::unique_ptr<Window> result(new Window());
    result->_native = std::make_unique<Native>();
    // From here on the Window owns both handles, and its destructor releases them.
    result->_native->window = window;
    result->_native->context = context;
    result->_offscreen = settings.offscreen;
    result->_vsync = vsync;
    result->_refreshHz = known ? static_cast<double>(mode.refresh_rate) : 60.0;
    return result;
}

Window::~Window()
{
    if (_native)
    {
        // The context goes before the window it was made for, and SDL itself goes last. SDL_Quit
        // shuts down SDL for the whole process, so a second Window alive at that moment would lose
        // its ground.
        SDL_GL_DeleteContext(_native->context);
        SDL_DestroyWindow(_native->window);
        SDL_Quit();
    }
}

// Empties SDL's queue and appends to events without clearing it; that is left to the caller. The
// size is asked for again at each event, so touches after a resize are scaled to the new drawable.
void Window::PollEvents(std::vector<PlatformEvent>& events)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        PlatformEvent translated;
        if (Translate(event, PixelWidth(), PixelHeight(), translated) &&
            !(_offscreen && IsFocusEvent(translated)))
        {
            events.push_back(translated);
        }
    }
}

void Window::SetFullscreen(bool fullscreen)
{
    // An offscreen window has no display to fill.
    if (_offscreen || fullscreen == _fullscreen)
    {
        return;
    }
    // Desktop fullscreen covers the screen at its present resolution instead of switching the
    // display mode. If SDL refuses, the flag keeps its value and a later call can try again.
    if (SDL_SetWindowFullscreen(_native->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    {
        _fullscreen = fullscreen;
    }
}

void Window::SetVsync(bool vsync)
{
    if (_offscreen || vsync == _vsync)
    {
        return;
    }
    // When the driver refuses, the flag stays false, so the frame limiter goes on pacing by the
    // full refresh period. Switching off needs no such check: the flag is cleared whatever SDL
    // answers.
    if (vsync && SDL_GL_SetSwapInterval(1) == 0)
    {
        _vsync = true;
    }
    else if (!vsync)
    {
        SDL_GL_SetSwapInterval(0);
        _vsync = false;
    }
}

void Window::SwapBuffers()
{
    // With vsync on, this call may wait for the display's next refresh, which is what normally
    // paces the loop.
    SDL_GL_SwapWindow(_native->window);
}

int Window::PixelWidth() const
{
    int width = 0;
    int height = 0;
    // Asked of SDL on every call rather than remembered, so a resize that came without an event is
    // still noticed by the application loop.
    SDL_GL_GetDrawableSize(_native->window, &width, &height);
    return width;
}

int Window::PixelHeight() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_native->window, &width, &height);
    return height;
}

} // namespace engine
