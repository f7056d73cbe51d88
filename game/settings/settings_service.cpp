/*
 * Keeps the one current GameSettings and hands it to the input, platform and render services.
 * Load, Change and Preview all end in Apply, so the services follow each edit at once; Change and
 * Load differ from Preview in touching the file. Each frame OnFrameStart feeds the fps counter,
 * answers F11 and compares the window's focus with that of the frame before, and OnRender draws
 * the counter's text if the setting asks for it.
 */
#include "game/settings/settings_service.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_service.h"
#include "engine/ui/ui_service.h"
#include "game/progress/save_file_io.h"
#include "game/settings/focus_pause.h"
#include "game/settings/settings_file.h"

namespace Gribo {
namespace {

constexpr const char* kLogSubsystem = "settings";

} // namespace

SettingsService::SettingsService(engine::Engine& engine, std::string folder, bool qualityFromFile)
    : _engine(engine), _path(std::move(folder) + "/" + kSettingsFileName), _qualityFromFile(qualityFromFile)
{}

SettingsService* SettingsService::Of(engine::Engine& engine)
{
    return engine.GetService<SettingsService>();
}

void SettingsService::Load()
{
    GameSettings loaded;
    std::vector<std::string> refused;
    // Decodes into the two locals and not into _settings, so a file that turns out damaged leaves
    // nothing half applied. Damage is passed on as a SaveError, which tells LoadSaveFile that the
    // bytes were no good.
    const auto decode = [&](std::span<const std::uint8_t> bytes) -> Status {
        const SettingsRead read =
            ReadSettingsText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!read.m_damage.empty())
        {
            return SaveError{"", "", read.m_damage, false};
        }
        loaded = read.m_settings;
        refused = read.m_refused;
        return OkStatus();
    };
    const LoadOutcome outcome = LoadSaveFile(_disk, _path, decode);
    // Only Loaded takes the decoded values; every other outcome gives the defaults, and Apply
    // below runs either way.
    _settings = outcome == LoadOutcome::Loaded ? loaded : GameSettings();
    for (const std::string& line : refused)
    {
        engine::LogWarning(kLogSubsystem, kSettingsFileName, "%s", line.c_str());
    }
    Apply();
}

void SettingsService::Change(const std::function<void(GameSettings&)>& edit)
{
    Preview(edit);
    Save();
}

void SettingsService::Preview(const std::function<void(GameSettings&)>& edit)
{
    edit(_settings);
    // Lets an edit write any tuning value: what is applied now and saved later has been through
    // the clamp.
    _settings.m_tuning.Clamp();
    Apply();
}

bool SettingsService::Save()
{
    const std::string text = WriteSettingsText(_settings);
    // The span only points into text, which therefore has to live until the write returns.
    return WriteSaveFile(
        _disk, _path,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool SettingsService::Calibrate()
{
    auto* input = _engine.GetService<engine::InputService>();
    if (input == nullptr)
    {
        return false;
    }
    // Both calls are made before either result is tested. Joined as one "or" condition, a stick
    // that succeeds would keep the sensors from being calibrated.
    const bool stick = input->CalibrateStick();
    const bool sensors = input->CalibrateSensors();
    if (!stick && !sensors)
    {
        return false;
    }
    // The new readings sit in the input service at this point. They must be copied into the
    // settings, because Apply sends the whole tuning back and would otherwise overwrite them with
    // the old ones.
    Change([&](GameSettings& settings) {
        settings.m_tuning.m_stickOffset = input->Tuning().m_stickOffset;
        settings.m_tuning.m_neutralAcceleration = input->Tuning().m_neutralAcceleration;
    });
    return true;
}

void SettingsService::ResetToDefaults()
{
    Change([](GameSettings& settings) { settings = GameSettings(); });
}

// Can run many times in a row, as while a slider is held. A service that is not there is passed
// over.
void SettingsService::Apply()
{
    if (auto* input = _engine.GetService<engine::InputService>())
    {
        input->SetTuning(_settings.m_tuning);
        input->SetBindings(_settings.m_bindings);
    }
    if (auto* platform = _engine.GetService<engine::PlatformService>())
    {
        platform->SetFullscreen(_settings.m_fullscreen);
        platform->SetVsync(_settings.m_vsync);
    }
    auto* render = _engine.GetService<engine::RenderService>();
    if (_qualityFromFile && render != nullptr && render->HasGraphics())
    {
        const std::optional<engine::QualityLevel> level = engine::ParseQuality(_settings.m_quality);
        // No level from ParseQuality stands for automatic. With "high" set while the renderer is
        // automatic and happens to be at high, same is false, so the level is still fixed by
        // SetQuality. When nothing differs the renderer is left alone.
        const bool same = level ? !render->QualityIsAutomatic() && render->Quality() == *level
                                : render->QualityIsAutomatic();
        if (!same && level)
        {
            render->SetQuality(*level);
        }
        else if (!same)
        {
            render->SetAutomaticQuality();
        }
    }
}

bool SettingsService::Live() const
{
    const auto* input = _engine.GetService<engine::InputService>();
    return input == nullptr || !input->PreferencesLocked();
}

void SettingsService::OnFrameStart(engine::Engine& engine)
{
    // Unscaled time keeps the figure right while a pause holds the time scale at 0.
    _fps.Frame(engine.GetTime().UnscaledDeltaTime());
    const auto* input = engine.GetService<engine::InputService>();
    if (input != nullptr && input->GetKeyDown(engine::KeyCode::F11))
    {
        Change([](GameSettings& settings) { settings.m_fullscreen = !settings.m_fullscreen; });
    }
    const auto* platform = engine.GetService<engine::PlatformService>();
    const bool focused = platform == nullptr || platform->HasFocus();
    // Reacts to the change only: focus of true, false, false over three frames pauses once, on the
    // second.
    if (_hadFocus && !focused && _settings.m_pauseOnFocusLoss && Live())
    {
        PauseLevelInPlay(engine);
    }
    // Stored even when no pause was due, so switching the option on while the window is already
    // out of focus does not pause late.
    _hadFocus = focused;
}

void SettingsService::OnRender(engine::Engine& engine)
{
    if (!_settings.m_showFps)
    {
        return;
    }
    engine::DebugLabelStyle style;
    style.m_fontSize = 22.0f;
    style.m_color = engine::Color(1.0f, 1.0f, 0.6f, 1.0f);
    style.m_wrap = false;
    // The bottom left corner: the levels' counters and pause button hold the top.
    const auto* platform = engine.GetService<engine::PlatformService>();
    const float height = platform != nullptr ? static_cast<float>(platform->ScreenHeight()) : 0.0f;
    // At a screen height of 720 the label's top is at 684 and its bottom at 714, 6 above the edge.
    engine::DebugLabel(engine, engine::Rect{10.0f, height - 36.0f, 160.0f, 30.0f}, _fps.Text(), style);
}

} // namespace Gribo
