// A headless game for tests: a fresh engine with the program's layers installed as the gribo
// program installs them (platform, input, physics, animation with the game's controllers, silent
// audio with the game's sound bank, headless rendering with the model library and the UI), a
// temporary data folder, the game's scenes and methods registered, and helpers to step frames and
// press what a player would.
#pragma once

#include "engine/core/engine.h"
#include "engine/input/gamepads.h"
#include "engine/math/math_types.h"
#include "engine/platform/platform_events.h"
#include "tests/support/temp_dir.h"

#include <functional>
#include <string_view>

namespace engine {
class AnimationService;
class AudioService;
class InputService;
class PlatformService;
class SceneObject;
class UiService;
} // namespace engine

namespace testing_support {

class HeadlessGame
{
public:
    static constexpr double kFrame = 1.0 / 60.0;

    struct Options
    {
        uint32_t m_seed = 1;
        bool m_mobile = false;
        bool m_accelerometer = true;
        bool m_gyroscope = true;
    };

    HeadlessGame() : HeadlessGame(Options{}) {}
    explicit HeadlessGame(const Options& options);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame();

    engine::Engine& Engine() { return _engine; }
    engine::PlatformService& Platform() { return *_platform; }
    engine::InputService& Input() { return *_input; }
    engine::AudioService& Audio() { return *_audio; }
    engine::UiService& Ui() { return *_ui; }
    const TempDir& DataFolder() const { return _data; }

    /// Loads the scene as the program loads its first one (at once, made active).
    engine::Scene* Start(std::string_view scene);
    void Step(int frames = 1);
    /// Steps until the condition holds (checked after each frame); false when maxFrames ran out.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);
    double GameSeconds() const;

    /// Starts at the boot scene, presses play and steps until the home screen takes presses; false
    /// when it did not get there.
    bool BootToHome();

    /// The object at that path in the loaded scene of that name, or nullptr.
    engine::SceneObject* Find(std::string_view scene, std::string_view path) const;
    /// A left click at the centre of the object's UI rectangle, delivered at the next frame start.
    void Click(const engine::SceneObject& object);
    /// A left click at a window point in pixels (origin at the top left).
    void ClickAt(engine::Vector2 windowPixels);
    /// A key press and release, seen by the input at the next frame start.
    void PressKey(engine::KeyCode key);
    /// Holds a gamepad button through one frame (stepped here) and lets it go.
    void PressPad(bool engine::GamepadState::*button);

private:
    engine::Engine _engine;
    TempDir _data;
    engine::PlatformService* _platform = nullptr;
    engine::InputService* _input = nullptr;
    engine::AudioService* _audio = nullptr;
    engine::UiService* _ui = nullptr;
};

} // namespace testing_support
