/*
 * Builds a complete game without a window or audible sound and drives it one fixed frame at a
 * time. The constructor adds the platform first, because input and UI are given it, then fills the
 * services from the content folder; sounds and models are read once per test run and handed to
 * each new engine. Click, ClickAt and PressKey only queue platform events, so nothing happens
 * until the caller steps a frame, whereas PressPad steps one itself. StepUntil and BootToHome are
 * built on the same stepping.
 */
#include "tests/support/game_fixture.h"

#include "engine/anim/animation_service.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_service.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "engine/physics/physics_service.h"
#include "engine/platform/content_folder.h"
#include "engine/platform/platform_service.h"
#include "engine/render/model.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"
#include "game/game_registration.h"
#include "game/menus/ui_home.h"

#include <stdexcept>
#include <string>

namespace testing_support {
namespace {

// The priorities the program's layers use.
constexpr int kInputPriority = 10;
constexpr int kPhysicsPriority = 30;
constexpr int kUiPriority = 58;
constexpr int kRenderPriority = 60;

// Rendering the sound bank takes a while: it is done once per test run and the clips are shared.
const engine::SoundBankLoad& SharedBank(engine::SoundBank*& bank)
{
    // The order of these two statics matters, since loading fills the bank declared above it. Both
    // live until the program ends, so the returned reference and the bank pointer stay valid for
    // every game built later.
    static engine::SoundBank shared;
    static const engine::SoundBankLoad load = shared.Load(GRIBO_SOURCE_DIR "/content/sound");
    bank = &shared;
    return load;
}

} // namespace

HeadlessGame::HeadlessGame(const Options& options) : _engine(options.m_seed)
{
    engine::SetContentFolder(GRIBO_SOURCE_DIR "/content");
    // The engine owns the services; the members keep plain pointers to them for the accessors,
    // valid until the engine lets the services go.
    _platform = &_engine.AddService(
        std::make_unique<engine::PlatformService>(engine::RunMode::Headless, _data.Path()), 0);
    _platform->SetMobilePlatform(options.m_mobile);
    _input = &_engine.AddService(std::make_unique<engine::InputService>(*_platform), kInputPriority);
    _input->SetSensorsPresent(options.m_accelerometer, options.m_gyroscope);
    _engine.AddService(std::make_unique<engine::PhysicsService>(), kPhysicsPriority);
    auto& animation =
        _engine.AddService(std::make_unique<engine::AnimationService>(), engine::AnimationService::kPriority);
    if (!animation.LoadContent(GRIBO_SOURCE_DIR "/content/anim"))
    {
        // A constructor cannot return a failure, so content that does not load ends the test with
        // an exception here instead of with puzzling results later.
        throw std::runtime_error("the game's animations do not load");
    }
    _audio = &_engine.AddService(std::make_unique<engine::AudioService>(engine::MakeSilentBackend()),
                                 engine::AudioService::kPriority);
    engine::SoundBank* bank = nullptr;
    const engine::SoundBankLoad& load = SharedBank(bank);
    // Each engine has a bank of its own, so the shared clips are entered in it name by name.
    for (const std::string& name : bank->Names())
    {
        _audio->Bank().Add(bank->Find(name));
    }
    // Without mixer groups in the content, the audio service keeps the mixer it was made with.
    if (!load.m_mixerGroups.empty())
    {
        _audio->SetMixer(engine::AudioMixer(load.m_mixerGroups));
    }
    std::string error;
    auto render = engine::RenderService::Create(engine::RunMode::Headless, &error);
    if (!render)
    {
        throw std::runtime_error("no headless renderer: " + error);
    }
    _engine.AddService(std::move(render), kRenderPriority);
    // As the program does, from a copy read once per test run: models are shared and never changed.
    static const engine::ModelLibrary models = [] {
        // Filled inside the lambda because loading changes the library, while the static it
        // initialises is const.
        engine::ModelLibrary library;
        library.LoadFolder(GRIBO_SOURCE_DIR "/content/models");
        return library;
    }();
    engine::ModelsOf(_engine) = models;
    _ui = &_engine.AddService(std::make_unique<engine::UiService>(_platform), kUiPriority);
    Gribo::RegisterGame(_engine);
}

// Members are destroyed in reverse order of declaration, and _data comes after _engine, so without
// this call the folder would go before the engine's scenes.
HeadlessGame::~HeadlessGame()
{
    // Scenes go while the data folder still exists: a level flushes its pending save on the way out.
    _engine.Shutdown();
}

// When the scene does not load, the active scene stays as it was and the caller gets nullptr.
engine::Scene* HeadlessGame::Start(std::string_view scene)
{
    engine::Scene* loaded = _engine.LoadScene(scene);
    if (loaded != nullptr)
    {
        _engine.SetActiveScene(*loaded);
    }
    return loaded;
}

void HeadlessGame::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        _engine.Frame(kFrame);
    }
}

// Steps before it looks, so at least one frame passes even if the condition already holds, and a
// maxFrames of 0 gives false without asking. The default 600 frames are ten seconds of game time.
bool HeadlessGame::StepUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        Step();
        if (condition())
        {
            return true;
        }
    }
    return false;
}

double HeadlessGame::GameSeconds() const
{
    return _engine.GetTime().GameTime();
}

bool HeadlessGame::BootToHome()
{
    if (Start("Boot") == nullptr)
    {
        return false;
    }
    // Looks the button up anew on each call, as it may not exist in the first frames.
    const auto play = [this] { return Find("Boot", "BootCanvas/BtnPlay"); };
    if (!StepUntil([&] { return play() != nullptr && play()->ActiveInHierarchy(); }))
    {
        return false;
    }
    // The button grows in from nothing; press it once it has come in.
    Step(30);
    Click(*play());
    // The home scene, its component and its readiness may each come some frames apart, so every
    // check begins with the lookup and treats a missing part as not ready yet.
    return StepUntil([this] {
        engine::SceneObject* home = Find("MainUI", "MainUICanvas/Home");
        auto* uiHome = home != nullptr ? home->GetComponent<Gribo::UIHome>() : nullptr;
        return uiHome != nullptr && uiHome->IsButtonInteractive();
    });
}

engine::SceneObject* HeadlessGame::Find(std::string_view scene, std::string_view path) const
{
    for (const auto& loaded : _engine.Scenes())
    {
        // A scene still being loaded is passed over, so callers that poll see nullptr until it is
        // ready.
        if (loaded->Name() == scene && loaded->IsLoaded())
        {
            return loaded->FindObject(path);
        }
    }
    return nullptr;
}

void HeadlessGame::Click(const engine::SceneObject& object)
{
    auto* rect = object.GetComponent<engine::RectTransform>();
    auto* canvas = object.GetComponentInParent<engine::Canvas>();
    if (rect == nullptr || canvas == nullptr)
    {
        throw std::invalid_argument("clicked object has no UI rectangle on a canvas: " + object.Path());
    }
    // Lay out now: the object may have been shown since the last frame started.
    _ui->LayoutAll();
    // The rectangle is in canvas units with y upwards; the scale turns it into pixels, and the
    // next line flips y for the window's top-left origin. With a scale of 2 and a screen 1080
    // high, a centre at y 100 becomes 200 and is clicked at 880.
    const engine::Vector2 centre = rect->CanvasRect().Center() * canvas->ScaleFactor();
    ClickAt({centre.x, static_cast<float>(_platform->ScreenHeight()) - centre.y});
}

void HeadlessGame::ClickAt(engine::Vector2 windowPixels)
{
    using Type = engine::PlatformEvent::Type;
    engine::PlatformEvent event;
    event.x = windowPixels.x;
    event.y = windowPixels.y;
    // The motion comes first so that the pointer is already at the point when the button goes
    // down. All three events share one position, so the click is not a drag.
    for (const Type type : {Type::MouseMotion, Type::MouseButtonDown, Type::MouseButtonUp})
    {
        event.type = type;
        _platform->QueueEvent(event);
    }
}

// Press and release wait in the same queue, so the key is not held across frames. A test that
// needs it held queues the KeyDown alone.
void HeadlessGame::PressKey(engine::KeyCode key)
{
    engine::PlatformEvent event;
    event.key = key;
    event.type = engine::PlatformEvent::Type::KeyDown;
    _platform->QueueEvent(event);
    event.type = engine::PlatformEvent::Type::KeyUp;
    _platform->QueueEvent(event);
}

void HeadlessGame::PressPad(bool engine::GamepadState::*button)
{
    engine::GamepadState pad;
    pad.*button = true;
    _input->SetScriptedPad(pad);
    Step();
    // An empty pad state replaces the pressed one after the frame, so the release is seen only
    // when the caller steps again.
    _input->SetScriptedPad(engine::GamepadState{});
}

} // namespace testing_support
