#include "game/scenes/main_ui_scene.h"

#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/flow/audio_manager.h"
#include "game/flow/back_key.h"
#include "game/flow/game_assets.h"
#include "game/flow/game_manager.h"
#include "game/flow/main_ui_transition.h"
#include "game/scenes/level_refusal_notice_ui.h"
#include "game/scenes/ui_kit.h"

namespace Gribo {
namespace {

using ui::Placement;
namespace palette = ui::palette;

struct Screens
{
    engine::SceneObject* m_home = nullptr;
    engine::SceneObject* m_settings = nullptr;
    engine::SceneObject* m_about = nullptr;
    engine::SceneObject* m_restart = nullptr;
};

Screens BuildScreens(engine::Transform& canvas, MenuContext context)
{
    Screens screens;
    screens.m_home = &BuildHomeScreen(canvas, context);
    context.m_homeScreen = screens.m_home;
    screens.m_settings = &BuildSettingsScreen(canvas, context);
    screens.m_about = &BuildAboutScreen(canvas, context);
    screens.m_restart = &BuildRestartScreen(canvas, context);
    // Shown by the GameManager; their hooks run when they come in, not when the scene loads.
    for (engine::SceneObject* root : {screens.m_home, screens.m_settings, screens.m_about, screens.m_restart})
    {
        root->SetActive(false);
    }
    return screens;
}

MainUITransition& MakeTransitionMask(engine::Scene& scene)
{
    engine::SceneObject& canvas = ui::MakeCanvas(scene, "TransitionCanvas", ui::sorting::kTransitionMask);
    ui::PanelDesc desc;
    desc.m_name = "TransitionMask";
    // An iris: a disc wider than the screen's diagonal, grown from the centre to cover it and
    // shrunk back to reveal the new screen.
    desc.m_placement = ui::Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {2800.0f, 2800.0f});
    engine::Image& image = ui::MakePanel(canvas.GetTransform(), desc);
    image.m_shape = engine::ImageShape::Circle;
    engine::SceneObject& mask = image.GetObject();
    // The animator comes first: the mask drives it from its own enable hook. Real time, as a
    // transition may start from the paused level.
    auto& animator = mask.AddComponent<engine::Animator>();
    animator.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    if (auto* animation = scene.GetEngine().GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController("transition_mask"));
    }
    MainUITransition::Settings settings;
    settings.m_animator = animator;
    settings.m_image = image;
    settings.m_colors = {palette::kBlue, palette::kPink, palette::kAccent, palette::kGo,
                         engine::Color(0.62f, 0.45f, 0.96f, 1.0f)};
    settings.m_currentColor = 0;
    auto& transition = mask.AddComponent<MainUITransition>(settings);
    mask.AddComponent<BackBlocker>();
    mask.SetActive(false);
    return transition;
}

engine::AudioSource& MakeMusicSource(engine::Transform& parent, const char* name, const char* clip)
{
    engine::SceneObject& object = parent.GetObject().GetScene().CreateObject(name, &parent);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(true);
    source.SetOutputGroup("Music");
    if (auto* audio = object.GetEngine().GetService<engine::AudioService>())
    {
        source.SetClip(audio->Bank().Clip(clip));
    }
    return source;
}

void MakeAudioManager(engine::Scene& scene, engine::AudioMixer* mixer, PlayerData& playerData)
{
    engine::SceneObject& object = scene.CreateObject("AudioManager");
    engine::Transform& root = object.GetTransform();
    AudioManager::Settings settings;
    settings.m_audioListenerMain = object.AddComponent<engine::AudioListener>();
    settings.m_audioSourceMusicMain = MakeMusicSource(root, "MusicMain", "music_home");
    settings.m_audioSourceMusicMap = MakeMusicSource(root, "MusicMap", "music_map");
    settings.m_audioSourceMusicCharacters = MakeMusicSource(root, "MusicCharacters", "music_gallery");
    // Each level gives its own clip; the level music is the default until then.
    settings.m_audioSourceMusicOther = MakeMusicSource(root, "MusicOther", "music_level");
    settings.m_audioMixerMusic = mixer;
    settings.m_fadeDuration = 1.0f;
    settings.m_playerData = &playerData;
    object.AddComponent<AudioManager>(settings);
}

void BuildMainUIScene(engine::Scene& scene)
{
    engine::Engine& engine = scene.GetEngine();
    auto* audio = engine.GetService<engine::AudioService>();
    engine::AudioMixer* mixer = audio != nullptr ? &audio->Mixer() : nullptr;
    PlayerData& playerData = PlayerDataAsset(engine);

    engine::SceneObject& canvas = ui::MakeCanvas(scene, "MainUICanvas", ui::sorting::kMainUI);
    MenuContext context;
    context.m_scene = &scene;
    context.m_canvas = &canvas.GetTransform();
    context.m_canvasScaler = canvas.GetComponent<engine::CanvasScaler>();
    context.m_assets = &engine.GetAssets();
    context.m_playerData = &playerData;
    context.m_audioMixer = mixer;
    const Screens screens = BuildScreens(canvas.GetTransform(), context);
    // Over the screens: why a level the player asked for cannot be played.
    AddLevelRefusalNotice(canvas);
    MainUITransition& transition = MakeTransitionMask(scene);
    MakeAudioManager(scene, mixer, playerData);

    GameManager::Settings settings;
    settings.m_UICanvasGameobject = canvas;
    settings.m_home = screens.m_home;
    settings.m_about = screens.m_about;
    settings.m_restart = screens.m_restart;
    settings.m_settings = screens.m_settings;
    settings.m_transitionGameObject = transition.GetObject();
    settings.m_mainUITransition = transition;
    // Kept although the rest of the way in got shorter: the uncovering draws a random number, and
    // the stored level plays have it fall at this point among the level's own draws.
    settings.m_delayBeforeTriggerTransitionEnd = 0.35f;
    scene.CreateObject("GameManager").AddComponent<GameManager>(settings);
}

} // namespace

void RegisterMainUIScene(engine::SceneRegistry& registry)
{
    registry.Register(GameManager::kMainUISceneName, BuildMainUIScene);
}

} // namespace Gribo
