/*
 * Builds a small playable level in code and drives it frame by frame without a display. The
 * constructor registers Build as the recipe for the level scene; loading that scene, through Load
 * or through the game's own flow, runs it and turns the LevelSetup kept in decl into a floor, a
 * ball, goal counters, panels, coins, portals and, on request, a minigame. Tests then announce the
 * entry, roll the ball by tilting gravity and step frames. The accessors find objects anew by
 * path, so the scene has to be loaded before they are used and the names given in Build must match
 * the paths.
 */
#include "tests/game/level/level_world.h"

#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_label.h"
#include "game/flow/audio_manager.h"
#include "game/flow/game_assets.h"
#include "game/flow/game_manager.h"
#include "game/level/level_content_coins.h"
#include "game/level/level_content_minigame.h"
#include "game/level/level_content_portals.h"
#include "game/level/level_object_coin.h"
#include "game/level/level_object_portal.h"
#include "game/level/panel_game_over.h"
#include "game/level/panel_pause.h"
#include "game/level/panel_victory.h"
#include "game/player/collision_manager.h"
#include "game/progress/level_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace level_test {
namespace {

using engine::Vector3;
using Gribo::ButtonRef;
using Gribo::LevelManager;

// The floor's top is at y = 0 and the ball's radius is 0.25, so collectables sit at the height of
// the rolling ball's centre and are met head-on.
constexpr float kObjectY = 0.25f;

// A clip of 16000 equal samples, two seconds at 8000 a second. The tests look at whether a source
// plays, so the content does not matter.
engine::ClipPtr Tone(const char* name)
{
    return engine::AudioClip::FromFloat(name, 8000, 1, std::vector<float>(8000 * 2, 0.25f));
}

// The update mode decides whether the clips run while the level is stopped. Panels and buttons
// need unscaled time, since they are used at a time scale of zero; the goal counters follow game
// time.
engine::Animator& AddAnimator(engine::SceneObject& object, const char* controller,
                              engine::AnimatorUpdateMode mode)
{
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetUpdateMode(mode);
    auto* animation = object.GetEngine().GetService<engine::AnimationService>();
    animator.SetController(animation->FindController(controller));
    return animator;
}

// Sets the active state before the caller adds components, so those of a hidden child are added to
// an object that is already inactive.
engine::SceneObject& Child(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                           bool active = true)
{
    engine::SceneObject& child = scene.CreateObject(name, &parent.GetTransform());
    child.SetActive(active);
    return child;
}

engine::SceneObject& UiChild(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                             bool active = true)
{
    engine::SceneObject& child = Child(scene, parent, name, active);
    child.AddComponent<engine::RectTransform>();
    return child;
}

// Makes a complete button and returns the object paired with its control, the form in which the
// panels and the level manager take their buttons.
ButtonRef MakeButton(engine::Scene& scene, engine::SceneObject& parent, const char* name, float x,
                     bool active = true)
{
    engine::SceneObject& object = UiChild(scene, parent, name, active);
    object.GetComponent<engine::RectTransform>()->m_anchoredPosition = engine::Vector2(x, 0.0f);
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    Gribo::ButtonControl::Settings settings;
    settings.m_rectTransform = object.GetComponent<engine::RectTransform>();
    settings.m_animator = &AddAnimator(object, "button", engine::AnimatorUpdateMode::UnscaledTime);
    // The tests wait 0.25 s for a press to end, so raising this value means raising those waits.
    settings.m_activeAnimationTime = 0.2f;
    return ButtonRef(object, object.AddComponent<Gribo::ButtonControl>(settings));
}

engine::SceneObject& TriggerAt(engine::Scene& scene, engine::SceneObject& parent, const char* tag)
{
    engine::SceneObject& collider = Child(scene, parent, "Collider");
    collider.SetTag(tag);
    auto& sphere = collider.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.3f);
    // As a trigger it reports the contact without blocking, so the ball rolls on to the next
    // object.
    sphere.SetTrigger(true);
    return collider;
}

// Emits nothing by itself: no loop, no start on awake and a rate of zero leave the single burst
// entry as the source of particles. With 0.1 s of duration and 0.2 s of lifetime, the effect is
// soon over.
engine::ParticleSystem& Burst(engine::Scene& scene, engine::SceneObject& parent, const char* name)
{
    auto& burst = Child(scene, parent, name).AddComponent<engine::ParticleSystem>();
    burst.m_main.m_loop = false;
    burst.m_main.m_playOnAwake = false;
    burst.m_main.m_duration = 0.1f;
    burst.m_main.m_startLifetime = 0.2f;
    burst.m_emission.m_rateOverTime = 0.0f;
    burst.m_emission.m_bursts = {engine::ParticleBurst{0.0f, 10.0f, 1, 0.01f}};
    return burst;
}

engine::SceneObject& Placed(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                            float x)
{
    engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.GetTransform().SetPosition(Vector3(x, kObjectY, 0.0f));
    return object;
}

} // namespace

// Just registers the recipe; nothing is built until the scene loads. The lambda holds this, so the
// object must stay at its address for as long as the game can load the scene.
LevelWorld::LevelWorld(LevelSetup levelSetup) : decl(std::move(levelSetup))
{
    game.Engine().GetSceneRegistry().Register(kLevelScene, [this](engine::Scene& scene) { Build(scene); });
}

// The body of a destructor runs before the members are destroyed, so the game and decl are still
// whole while the scene comes down.
LevelWorld::~LevelWorld()
{
    // Before the data folder goes: unloading the level writes a pending save.
    game.Engine().Shutdown();
}

// Runs on each load of the scene and reads decl again. Settings go to AddComponent already filled
// in, which fixes the order: buttons before their panel, panels before the level manager, and the
// manager before the contents that point to it.
void LevelWorld::Build(engine::Scene& scene)
{
    engine::SceneObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    floor.GetTransform().SetLocalScale(Vector3(20.0f, 1.0f, 4.0f));
    floor.AddComponent<engine::BoxCollider>();
    engine::SceneObject& wall = scene.CreateObject("Wall");
    // The near face is at x = 8.75, so a ball that is never stopped ends here and not over the
    // floor's edge at x = 10.
    wall.GetTransform().SetPosition(Vector3(9.0f, 1.0f, 0.0f));
    wall.GetTransform().SetLocalScale(Vector3(0.5f, 2.0f, 4.0f));
    wall.AddComponent<engine::BoxCollider>();

    engine::SceneObject& ball = scene.CreateObject("Player");
    ball.SetTag("Player");
    ball.GetTransform().SetPosition(Vector3(kBallStartX, 0.25f, 0.0f));
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    // The ball rests until RollUntil tilts gravity and must still be simulated at that moment, so
    // it may not fall asleep.
    body.SetSleepingAllowed(false);
    ball.AddComponent<Gribo::CollisionManager>(&body);

    // The music manager normally lives in the main UI scene.
    engine::SceneObject& audio = scene.CreateObject("Audio");
    Gribo::AudioManager::Settings music;
    auto& other = Child(scene, audio, "Other").AddComponent<engine::AudioSource>();
    other.SetPlayOnAwake(false);
    other.SetLoop(true);
    other.SetOutputGroup("Music");
    music.m_audioSourceMusicOther = &other;
    music.m_audioMixerMusic = &game.Engine().GetService<engine::AudioService>()->Mixer();
    music.m_playerData = &Player();
    music.m_fadeDuration = 0.1f;
    audio.AddComponent<Gribo::AudioManager>(music);

    LevelManager::Settings level;
    level.m_levelData = std::make_shared<Gribo::LevelData>(Gribo::LevelData::Settings{
        decl.level, kLevelScene, decl.totalPoints, decl.portalsTotal, decl.characterToFind});
    // Null unless the test brings its own stores, which then stay owned by the test. Player()
    // makes the same choice between the given store and the engine's asset.
    level.m_playerData = decl.playerData;
    level.m_levelPlayedData = decl.levelPlayedData;
    level.m_audioListener = &Child(scene, audio, "Listener").AddComponent<engine::AudioListener>();
    level.m_audioClipMusic = Tone("level music");
    level.m_audioSourceUI = &Child(scene, audio, "UI").AddComponent<engine::AudioSource>();
    level.m_audioClipObjectiveComplete = Tone("objective");

    engine::SceneObject& canvas = scene.CreateObject("PlayerCanvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    // The object name comes from the data type, and CounterText and CounterIn build the same path.
    // Two counters of one type therefore share a path.
    for (LevelManager::DataType type : decl.counters)
    {
        engine::SceneObject& counter =
            UiChild(scene, canvas, (std::string("Counter ") + Gribo::DataTypeName(type)).c_str());
        LevelManager::LevelElement element;
        element.m_text = &counter.AddComponent<engine::TextLabel>();
        // A text that the manager would not write, so a test can tell when the counter has really
        // been set.
        element.m_text->SetText("?");
        UiChild(scene, counter, "Done", false);
        element.m_animator = &AddAnimator(counter, "goal_counter", engine::AnimatorUpdateMode::Normal);
        element.m_gainpointAnimationTime = 0.3f;
        element.m_dataType = type;
        level.m_elements.push_back(element);
    }
    level.m_delayBetweenItems = 0.1f;
    // The entry test checks at about 0.42 s and 0.62 s around this delay, so changing it means
    // changing those steps.
    level.m_delayBeforeStartLevel = 0.5f;
    // Starts hidden; bringing it in is part of the entry sequence that the manager plays.
    level.m_buttonPause = MakeButton(scene, canvas, "Pause", 0.0f, false);
    level.m_playerCanvas = &canvas;

    engine::SceneObject& pause = UiChild(scene, canvas, "PausePanel", false);
    Gribo::PanelPause::Settings pauseSettings;
    pauseSettings.m_animator = &AddAnimator(pause, "panel", engine::AnimatorUpdateMode::UnscaledTime);
    pauseSettings.m_go = &pause;
    pauseSettings.m_backButton = MakeButton(scene, pause, "Back", -300.0f);
    pauseSettings.m_homeButton = MakeButton(scene, pause, "Home", -100.0f);
    pauseSettings.m_mapButton = MakeButton(scene, pause, "Map", 100.0f);
    pauseSettings.m_settingsButton = MakeButton(scene, pause, "Settings", 300.0f);
    // The same four buttons again as a list, beside the named fields.
    pauseSettings.m_buttonRefs = {pauseSettings.m_backButton, pauseSettings.m_homeButton,
                                  pauseSettings.m_mapButton, pauseSettings.m_settingsButton};
    pause.AddComponent<Gribo::PanelPause>(pauseSettings);
    level.m_pausePanel = &pause;

    engine::SceneObject& victory = UiChild(scene, canvas, "VictoryPanel", false);
    Gribo::PanelVictory::Settings victorySettings;
    victorySettings.m_animator = &AddAnimator(victory, "panel", engine::AnimatorUpdateMode::UnscaledTime);
    victorySettings.m_audioSource = &victory.AddComponent<engine::AudioSource>();
    victorySettings.m_audioSource->SetPlayOnAwake(false);
    victorySettings.m_audioSource->SetClip(Tone("victory"));
    victorySettings.m_homeButton = MakeButton(scene, victory, "Home", -100.0f);
    victorySettings.m_mapButton = MakeButton(scene, victory, "Map", 100.0f);
    victorySettings.m_buttonRefs = {victorySettings.m_homeButton, victorySettings.m_mapButton};
    victory.AddComponent<Gribo::PanelVictory>(victorySettings);
    level.m_victoryPanel = &victory;
    // Tests that expect or rule out a victory wait at least one second, twice this delay.
    level.m_displayVictoryDelay = 0.5f;

    // A canvas of its own, because game over hides PlayerCanvas with all its children and a panel
    // under it could not be seen.
    engine::SceneObject& gameOverCanvas = scene.CreateObject("GameOverCanvas");
    gameOverCanvas.AddComponent<engine::RectTransform>();
    gameOverCanvas.AddComponent<engine::Canvas>();
    gameOverCanvas.SetActive(false);
    engine::SceneObject& gameOver = UiChild(scene, gameOverCanvas, "GameOverPanel");
    Gribo::PanelGameOver::Settings gameOverSettings;
    gameOverSettings.m_animator = &AddAnimator(gameOver, "panel", engine::AnimatorUpdateMode::UnscaledTime);
    gameOverSettings.m_audioSource = &gameOver.AddComponent<engine::AudioSource>();
    gameOverSettings.m_audioClip = Tone("game over");
    gameOverSettings.m_homeButton = MakeButton(scene, gameOver, "Home", 0.0f);
    gameOverSettings.m_buttonRefs = {gameOverSettings.m_homeButton};
    gameOver.AddComponent<Gribo::PanelGameOver>(gameOverSettings);
    level.m_gameOverCanvas = &gameOverCanvas;
    level.m_displayGameOverDelay = 0.5f;
    level.m_postProcessVolumeStandard = &scene.CreateObject("PostProcessStandard");
    level.m_postProcessVolumeGameOver = &scene.CreateObject("PostProcessGameOver");
    level.m_postProcessVolumeGameOver->SetActive(false);

    // Created once its settings are complete and before the coins, portals and minigame, whose
    // contents keep a pointer to it.
    auto& manager = scene.CreateObject("Level").AddComponent<LevelManager>(level);

    engine::SceneObject& coins = scene.CreateObject("Coins");
    for (const CoinSetup& c : decl.coins)
    {
        // Coin() looks the object up by this name, so ids must be unique within a level.
        engine::SceneObject& coin = Placed(scene, coins, "Coin " + std::to_string(c.id), c.x);
        Gribo::LevelObjectCoin::Settings settings;
        settings.m_ID = c.id;
        settings.m_go = &coin;
        settings.m_graphics = &Child(scene, coin, "Graphics");
        settings.m_mark = &Child(scene, coin, "Mark", false);
        settings.m_colliderGO = &TriggerAt(scene, coin, "Coin");
        settings.m_collider = settings.m_colliderGO->GetComponent<engine::Collider>();
        settings.m_particleSystem = &Burst(scene, coin, "Burst");
        // The particle count doubles as the coin's worth: the tests add up points and expect the
        // score to match.
        settings.m_particlesNumber = c.points;
        settings.m_audioSource = &Child(scene, coin, "Sound").AddComponent<engine::AudioSource>();
        settings.m_audioSource->SetPlayOnAwake(false);
        settings.m_audioSource->SetClip(Tone("coin"));
        coin.AddComponent<Gribo::LevelObjectCoin>(settings);
    }
    Gribo::LevelContentCoins::Settings coinContent;
    coinContent.m_tr = &coins.GetTransform();
    coinContent.m_levelManager = &manager;
    // Added after the coins, so they already exist as children of m_tr when this component is
    // created.
    coins.AddComponent<Gribo::LevelContentCoins>(coinContent);

    engine::SceneObject& portals = scene.CreateObject("Portals");
    for (const PortalSetup& p : decl.portals)
    {
        engine::SceneObject& portal = Placed(scene, portals, "Portal " + std::to_string(p.id), p.x);
        Gribo::LevelObjectPortal::Settings settings;
        settings.m_ID = p.id;
        settings.m_go = &portal;
        settings.m_graphics = &Child(scene, portal, "Graphics");
        settings.m_colliderGO = &TriggerAt(scene, portal, "Portal");
        settings.m_collider = settings.m_colliderGO->GetComponent<engine::Collider>();
        settings.m_particles = &Burst(scene, portal, "Particles");
        // Names the level the portal leads to by its first field alone; the others keep their
        // defaults.
        settings.m_targetLevel =
            std::make_shared<Gribo::LevelData>(Gribo::LevelData::Settings{p.targetLevel});
        settings.m_markDefault = &Child(scene, portal, "MarkDefault");
        settings.m_markFound = &Child(scene, portal, "MarkFound", false);
        settings.m_text = &Child(scene, portal, "Number").AddComponent<engine::TextLabel3D>();
        portal.AddComponent<Gribo::LevelObjectPortal>(settings);
    }
    Gribo::LevelContentPortals::Settings portalContent;
    portalContent.m_tr = &portals.GetTransform();
    portalContent.m_levelManager = &manager;
    portals.AddComponent<Gribo::LevelContentPortals>(portalContent);

    if (decl.minigame)
    {
        engine::SceneObject& minigames = scene.CreateObject("Minigames");
        Gribo::LevelContentMinigame::Settings content;
        content.m_tr = &minigames.GetTransform();
        content.m_levelManager = &manager;
        // Added before its minigame, the other way round from coins and portals, because the
        // starter's settings need a pointer to it.
        auto& minigameContent = minigames.AddComponent<Gribo::LevelContentMinigame>(content);
        engine::SceneObject& starter = Placed(scene, minigames, "Minigame", decl.minigameX);
        ProbeMinigame::Settings settings;
        settings.m_ID = 1;
        settings.m_go = &starter;
        settings.m_colliderGO = &TriggerAt(scene, starter, "Minigame");
        settings.m_collider = settings.m_colliderGO->GetComponent<engine::Collider>();
        engine::SceneObject& wallOfArea = scene.CreateObject("AreaWall");
        // Height zero is the open state. m_scalingClosed gives the same wall a height of 2, so
        // closing shows as a change of the y scale.
        wallOfArea.GetTransform().SetLocalScale(Vector3(1.0f, 0.0f, 1.0f));
        settings.m_wallParent = {&wallOfArea, &wallOfArea.GetTransform()};
        settings.m_scalingClosed = Vector3(1.0f, 2.0f, 1.0f);
        settings.m_cameraStopperTransform = &scene.CreateObject("CameraStopper").GetTransform();
        settings.m_manager = &minigameContent;
        starter.AddComponent<ProbeMinigame>(settings);
    }
}

// Throws when the scene cannot start, so a broken fixture stops the test at once. The extra frame
// lets the components do their first-frame work before a test looks at them.
void LevelWorld::Load()
{
    if (game.Start(kLevelScene) == nullptr)
    {
        throw std::runtime_error("the fixture level does not load");
    }
    game.Step();
}

// The unload is asynchronous, so frames are stepped until the scene can no longer be found.
// Pointers and references into the level are invalid afterwards.
void LevelWorld::Unload()
{
    game.Engine().UnloadSceneAsync(kLevelScene);
    if (!game.StepUntil([this] { return game.Engine().FindScene(kLevelScene) == nullptr; }, 10))
    {
        throw std::runtime_error("the fixture level does not unload");
    }
}

// Raises the game manager's static event directly. Load does not do this, so a test that needs the
// entry sequence must call it after loading.
void LevelWorld::AnnounceEntry()
{
    Gribo::GameManager::m_onComingToThisState.Raise(Gribo::GameManager::State::Level);
}

// ASSERT_TRUE needs a void function and returns from this one only: on failure the calling test is
// marked as failed but carries on.
void LevelWorld::RollPast(float x)
{
    engine::SceneObject& ball = Object("Player");
    ASSERT_TRUE(RollUntil([&] { return ball.GetTransform().Position().x > x; }))
        << "the ball did not roll past x = " << x;
}

// Tilts gravity along +x, so the ball rolls through the level by physics and touches things as it
// would in play. Returns false if the condition does not hold within 600 frames, about 10 s.
bool LevelWorld::RollUntil(const std::function<bool()>& condition)
{
    auto* physics = game.Engine().GetService<engine::PhysicsService>();
    engine::SceneObject& ball = Object("Player");
    physics->SetGravity(Vector3(4.0f, -9.81f, 0.0f));
    const bool held = game.StepUntil(condition, 600);
    // Done on success and on failure alike, so a ball that missed its mark does not keep
    // accelerating during later steps.
    physics->SetGravity(Vector3(0.0f, -9.81f, 0.0f));
    // Both velocities are cleared; leftover spin would set the ball rolling again through friction
    // and could carry it into the next coin.
    ball.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0.0f));
    ball.GetComponent<engine::Rigidbody>()->SetAngularVelocity(Vector3(0.0f));
    return held;
}

// Needs a manager with level data, since p_currentLevel() is null without it.
int LevelWorld::Score() const
{
    return Manager().p_currentLevel()->p_score();
}

// Counts frames, so the seconds are real ones whatever the time scale. Rounding matters: 0.4 s
// divided by the frame time may come out just under 24, and a plain cast would drop a frame.
void LevelWorld::StepSeconds(double seconds)
{
    game.Step(static_cast<int>(std::lround(seconds / testing_support::HeadlessGame::kFrame)));
}

// Finds hidden objects too, such as a panel not yet shown. Throwing with the path names the
// missing object, where a null pointer would crash the test run.
engine::SceneObject& LevelWorld::Object(const std::string& path) const
{
    engine::SceneObject* object = game.Find(kLevelScene, path);
    if (object == nullptr)
    {
        throw std::runtime_error("no object " + path + " in the fixture level");
    }
    return *object;
}

LevelManager& LevelWorld::Manager() const
{
    return *Object("Level").GetComponent<LevelManager>();
}

Gribo::LevelObjectCoin& LevelWorld::Coin(int id) const
{
    return *Object("Coins/Coin " + std::to_string(id)).GetComponent<Gribo::LevelObjectCoin>();
}

Gribo::LevelObjectPortal& LevelWorld::Portal(int id) const
{
    return *Object("Portals/Portal " + std::to_string(id)).GetComponent<Gribo::LevelObjectPortal>();
}

ProbeMinigame& LevelWorld::Minigame() const
{
    return *Object("Minigames/Minigame").GetComponent<ProbeMinigame>();
}

Gribo::LevelContentMinigame& LevelWorld::MinigameContent() const
{
    return *Object("Minigames").GetComponent<Gribo::LevelContentMinigame>();
}

Gribo::PanelPause& LevelWorld::Pause() const
{
    return *Object("PlayerCanvas/PausePanel").GetComponent<Gribo::PanelPause>();
}

Gribo::ButtonControl& LevelWorld::Button(const std::string& path) const
{
    return *Object(path).GetComponent<Gribo::ButtonControl>();
}

std::string LevelWorld::CounterText(LevelManager::DataType type) const
{
    return Object(std::string("PlayerCanvas/Counter ") + Gribo::DataTypeName(type))
        .GetComponent<engine::TextLabel>()
        ->Text();
}

// Asks for the current state of animator layer 0. The name must match one in the "goal_counter"
// controller; a misspelt one simply gives false.
bool LevelWorld::CounterIn(LevelManager::DataType type, const char* state) const
{
    return Object(std::string("PlayerCanvas/Counter ") + Gribo::DataTypeName(type))
        .GetComponent<engine::Animator>()
        ->GetCurrentStateInfo(0)
        .IsName(state);
}

float LevelWorld::GameGroupDb()
{
    // Starts at a value that no test expects (they look for 0 and -80), so a parameter that is not
    // found cannot pass as a real reading.
    float value = 1.0f;
    game.Audio().Mixer().GetFloat("Game", value);
    return value;
}

// Can be called before Load, which lets a test prepare the player's progress before the level
// reads it.
Gribo::PlayerData& LevelWorld::Player()
{
    return decl.playerData != nullptr ? *decl.playerData : Gribo::PlayerDataAsset(game.Engine());
}

} // namespace level_test
