// The render layer of the program: the render service (OpenGL, or headless), the UI service, the
// model library (content/models/*.glb, each read when first used, headless too) and screenshots:
// --screenshot (last frame), --screenshot-at F:FILE and the F12 key in a window.
#include "app/app_layer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/content_folder.h"
#include "engine/platform/platform_service.h"
#include "engine/render/model.h"
#include "engine/render/render_service.h"
#include "engine/render/screenshot.h"
#include "engine/ui/ui_service.h"

#include <cstdio>
#include <optional>
#include <string>

namespace app {
namespace {

// Picks a run mode from the options, builds the render service for it and hands it to the engine,
// keeping a plain pointer for the frame hooks. BeforeFrame can switch drawing off for frames
// nobody will save, and AfterFrame writes the pictures that are due once the frame is finished.
// The F12 key arrives as a platform event, which just sets a flag that the next AfterFrame uses
// up. A failed picture that the options asked for is remembered until the program asks
// OutputFailed.
constexpr int kRenderPriority = 60;
// Before rendering: the UI lays itself out and fills the overlay the render service then draws.
constexpr int kUiPriority = 58;

// Headless wins when both options are set, since it is tested first.
engine::RunMode ModeOf(const AppOptions& options)
{
    if (options.headless)
    {
        return engine::RunMode::Headless;
    }
    return options.offscreen ? engine::RunMode::Offscreen : engine::RunMode::Windowed;
}

class RenderLayer final : public AppLayer, public engine::PlatformEventListener
{
public:
    bool Install(engine::Engine& engine, const AppOptions& options) override
    {
        // A copy, because the frame hooks read the options long after Install has returned.
        _options = options;
        const engine::RunMode mode = ModeOf(options);
        std::string error;
        auto service = engine::RenderService::Create(mode, &error);
        if (!service)
        {
            engine::LogError("render", "",
                             "cannot start OpenGL rendering: %s. Run with --headless to play without "
                             "drawing.",
                             error.c_str());
            return false;
        }
        // The engine owns the service from here on. ChooseQuality below works through _render, so
        // this must come first.
        _render = &engine.AddService(std::move(service), kRenderPriority);
        ChooseQuality(options.quality);
        // A refused file is logged by the library; the game shows stand-ins for it and goes on.
        engine::ModelsOf(engine).UseFolder(engine::ContentPath("models"));
        engine.AddService(std::make_unique<engine::UiService>(engine.GetService<engine::PlatformService>()),
                          kUiPriority);
        _platform = engine.GetService<engine::PlatformService>();
        // Headless and offscreen runs never listen, so F12 does nothing there.
        if (_platform != nullptr && mode == engine::RunMode::Windowed)
        {
            _platform->AddListener(this);
        }
        return true;
    }

    void BeforeFrame(engine::Engine&, int64_t frame) override
    {
        if (_render == nullptr || !_options.drawOnlyScreenshots)
        {
            return;
        }
        // With a screenshot file, 300 frames and one extra picture at frame 120, drawing is on for
        // frames 120 and 300 and off for the rest.
        bool shot = !_options.screenshotFile.empty() && frame == _options.frames;
        for (const FrameScreenshot& at : _options.screenshotsAt)
        {
            shot = shot || at.frame == frame;
        }
        // Set on both kinds of frame, so that drawing goes off again after a picture.
        _render->SetDrawing(shot);
    }

    void AfterFrame(engine::Engine&, int64_t frame, bool lastFrame) override
    {
        if (_render == nullptr || !_render->HasGraphics())
        {
            return;
        }
        if (_f12Pressed)
        {
            _f12Pressed = false;
            char name[64];
            // Frame 42 gives gribo-000042.png. Longer numbers are written in full, and 64
            // characters hold the largest one.
            std::snprintf(name, sizeof(name), "gribo-%06lld.png", static_cast<long long>(frame));
            // A failure here leaves _outputFailed alone: a key press is no output the run was
            // asked for.
            if (engine::SaveScreenshot(*_render, name))
            {
                engine::LogInfo("render", name, "screenshot saved");
            }
        }
        // Several entries may name the same frame, and one that fails does not keep the others
        // from being saved.
        for (const FrameScreenshot& shot : _options.screenshotsAt)
        {
            if (shot.frame == frame && !engine::SaveScreenshot(*_render, shot.file))
            {
                _outputFailed = true;
            }
        }
        if (lastFrame && !_options.screenshotFile.empty() &&
            !engine::SaveScreenshot(*_render, _options.screenshotFile))
        {
            _outputFailed = true;
        }
    }

    void Shutdown(engine::Engine&) override
    {
        if (_platform != nullptr)
        {
            _platform->RemoveListener(this);
        }
        // The window and its OpenGL context close before the engine is destroyed.
        if (_render != nullptr)
        {
            // The layer frees the graphics here but not the service, which stays with the engine.
            _render->ReleaseGraphics();
        }
    }

    void OnPlatformEvent(const engine::PlatformEvent& event) override
    {
        // Key repeats are ignored, so holding F12 down takes one picture, not one per repeat.
        if (event.type == engine::PlatformEvent::Type::KeyDown && event.key == engine::KeyCode::F12 &&
            !event.repeat)
        {
            _f12Pressed = true;
        }
    }

    bool OutputFailed() const override { return _outputFailed; }

private:
    // Text that ParseQuality does not recognise falls back to the automatic choice, and the log
    // line then says so. Without graphics there is nothing to choose.
    void ChooseQuality(const std::string& asked)
    {
        if (!_render->HasGraphics())
        {
            return;
        }
        const std::optional<engine::QualityLevel> level = engine::ParseQuality(asked);
        if (level)
        {
            _render->SetQuality(*level);
        }
        else
        {
            _render->SetAutomaticQuality();
        }
        engine::LogInfo("render", "quality", "%s%s (%s on %d cores)", engine::QualityName(_render->Quality()),
                        level ? "" : ", chosen automatically", _render->RendererName().c_str(),
                        engine::UsableCores());
    }

    AppOptions _options;
    bool _outputFailed = false;
    engine::RenderService* _render = nullptr;
    engine::PlatformService* _platform = nullptr;
    bool _f12Pressed = false;
};

} // namespace

std::unique_ptr<AppLayer> MakeRenderLayer()
{
    return std::make_unique<RenderLayer>();
}

} // namespace app
