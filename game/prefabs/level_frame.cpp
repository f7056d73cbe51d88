/*
 * Builds the scaffolding of a level around the objects placed in its file. BeginLevelFrame creates
 * the group parents, screens, camera and LevelManager and shares a LevelRig through the
 * LevelBuild. The object builders then hang their work on that rig, and EndLevelFrame fetches it
 * again to add what depends on those objects. The local helpers translate the level file into
 * counters and manager settings, and the functions at the end map a character to its state and
 * icon.
 */
#include "game/prefabs/level_frame.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "game/feel/feel_rig.h"
#include "game/level/level_content_coins.h"
#include "game/level/level_content_portals.h"
#include "game/level/level_manager.h"
#include "game/levels/level_build.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_registration.h"
#include "game/prefabs/level_frame_parts.h"
#include "game/prefabs/level_rig.h"
#include "game/prefabs/looks.h"
#include "game/scenes/ui_kit.h"

#include <cassert>

namespace Gribo::prefabs {
namespace {

// Keeps the rig for the time of the build: the frame's begin and end are separate calls.
class LevelRigHolder final : public engine::Component
{
public:
    // Held by a component on the Level object, so the reference given to build.Share stays valid
    // after BeginLevelFrame returns.
    LevelRig m_rig;
};

// The order is coins, portals, character, the last two only when the level has them.
// ManagerSettings repeats the same conditions in the same order and pairs the lists by index, so a
// change here needs the same change there.
std::vector<CounterDesc> CountersOf(const LevelFile& file)
{
    std::vector<CounterDesc> counters;
    CounterDesc coins;
    coins.m_icon = engine::Icon::Coin;
    coins.m_color = ui::palette::kAccent;
    coins.m_goalText = "/ " + std::to_string(file.m_levelData.m_totalPoints);
    counters.push_back(coins);
    if (file.m_levelData.m_portalsTotal > 0)
    {
        CounterDesc portals;
        portals.m_icon = engine::Icon::Portal;
        portals.m_color = engine::Color(0.75f, 0.62f, 1.0f, 1.0f);
        portals.m_goalText = "/ " + std::to_string(file.m_levelData.m_portalsTotal);
        counters.push_back(portals);
    }
    if (HasCharacterToFind(file))
    {
        CounterDesc character;
        character.m_icon = CharacterIcon(file.m_levelData.m_characterToFind);
        character.m_color = CharacterColor(StateOf(file.m_levelData.m_characterToFind));
        character.m_goalText = "/ 1";
        counters.push_back(character);
    }
    return counters;
}

// Prefers the catalogue's own LevelData, matched by path, so the level shares one object with the
// catalogue. With no catalogue, no matching path or an entry without data, it falls back to a
// fresh copy of what the file holds.
std::shared_ptr<const LevelData> LevelDataOf(LevelBuild& build)
{
    auto* catalogue = build.Scene().GetEngine().GetAssets().Find<LevelCatalogue>(kLevelCatalogueAsset);
    if (catalogue != nullptr)
    {
        for (const LevelCatalogue::Entry& entry : catalogue->Entries())
        {
            if (entry.m_levelData && entry.m_path == build.File().m_path)
            {
                return entry.m_levelData;
            }
        }
    }
    return std::make_shared<const LevelData>(build.File().m_levelData);
}

// Copies handles out of the rig, so the listener, UI source, screens and both volumes must be in
// place before this runs.
LevelManager::Settings ManagerSettings(LevelBuild& build, const LevelRig& rig)
{
    engine::Engine& engine = build.Scene().GetEngine();
    LevelManager::Settings settings;
    settings.m_levelData = LevelDataOf(build);
    settings.m_audioListener = rig.m_listener;
    if (auto* audio = engine.GetService<engine::AudioService>())
    {
        const std::string& music = build.File().m_music;
        // A file that names no music gets the clip "music_level"; one that names "cave" would ask
        // for "music_cave".
        settings.m_audioClipMusic =
            audio->Bank().Clip("music_" + (music.empty() ? std::string("level") : music));
        settings.m_audioClipObjectiveComplete = audio->Bank().Clip("objective_complete");
    }
    settings.m_audioSourceUI = rig.m_uiSource;
    const LevelScreens& screens = rig.m_screens;
    // Must mirror CountersOf. A level with a character but no portals gives Score, Character, so
    // Character is paired with counter 1.
    std::vector<LevelManager::DataType> types = {LevelManager::DataType::Score};
    if (build.File().m_levelData.m_portalsTotal > 0)
    {
        types.push_back(LevelManager::DataType::Portal);
    }
    if (HasCharacterToFind(build.File()))
    {
        types.push_back(LevelManager::DataType::Character);
    }
    // Stops at the shorter list, so a missing counter drops its element instead of reading past
    // the end.
    for (size_t i = 0; i < types.size() && i < screens.m_counters.size(); ++i)
    {
        LevelManager::LevelElement element;
        element.m_text = screens.m_counters[i].m_text;
        element.m_animator = screens.m_counters[i].m_animator;
        element.m_gainpointAnimationTime = 0.4f;
        element.m_dataType = types[i];
        settings.m_elements.push_back(element);
    }
    settings.m_delayBetweenItems = 0.18f;
    settings.m_delayBeforeStartLevel = 0.8f;
    settings.m_buttonPause = screens.m_pauseButton;
    settings.m_pausePanel = screens.m_pausePanel.m_root;
    settings.m_postProcessVolumeStandard = rig.m_volumeStandard;
    settings.m_postProcessVolumeGameOver = rig.m_volumeGameOver;
    settings.m_playerCanvas = screens.m_playerCanvas;
    settings.m_gameOverCanvas = screens.m_gameOverCanvas;
    settings.m_displayGameOverDelay = 1.2f;
    settings.m_victoryPanel = screens.m_victoryPanel.m_root;
    settings.m_displayVictoryDelay = 0.9f;
    return settings;
}

// Fits any content class whose Settings has these three fields. The group object passed as root
// serves both as the content's transform and as the owner of the component.
template <class Content> void AddContent(engine::SceneObject& root, engine::Ref<LevelManager> manager)
{
    typename Content::Settings settings;
    settings.m_tr = root.GetTransform();
    settings.m_levelManager = manager;
    settings.m_usedEventMethod = LevelContentBase::UsedEventMethod::TriggerEnter;
    root.AddComponent<Content>(std::move(settings));
}

} // namespace

void BeginLevelFrame(LevelBuild& build)
{
    engine::Scene& scene = build.Scene();
    // The boot switches the gyroscope on only on a phone; a computer's stand-in (a gamepad's or
    // the mouse's push) hops the ball too.
    if (auto* input = scene.GetEngine().GetService<engine::InputService>();
        input != nullptr && input->HasGyroscope())
    {
        input->SetGyroEnabled(true);
    }
    engine::SceneObject& level = scene.CreateObject("Level");
    LevelRig& rig = level.AddComponent<LevelRigHolder>().m_rig;
    // Shared before any object is built, because the object builders look the rig up through the
    // LevelBuild.
    build.Share(rig);
    engine::Transform* root = &level.GetTransform();
    rig.m_coins = scene.CreateObject("Coins", root);
    rig.m_portals = scene.CreateObject("Portals", root);
    rig.m_respawnPoints = scene.CreateObject("RespawnPoints", root);
    rig.m_bases = scene.CreateObject("Bases", root);
    rig.m_cameraStoppers = scene.CreateObject("CameraStoppers", root);

    LevelScreensDesc screens;
    screens.m_title = build.File().m_title;
    screens.m_counters = CountersOf(build.File());
    screens.m_cracks = kCracksToBreak;
    // The screens come before the manager, whose settings take their counters, buttons, canvases
    // and panels from here.
    rig.m_screens = BuildLevelScreens(scene, screens);
    AddPanels(rig.m_screens);
    // Also has to precede ManagerSettings, which reads the rig's listener and post-process
    // volumes.
    BuildCameraAndLooks(build, rig);

    engine::SceneObject& managerObject = scene.CreateObject("LevelManager");
    rig.m_levelManagerObject = managerObject;
    // Stored in the rig first, since ManagerSettings picks the source up from there a few lines
    // below.
    rig.m_uiSource = managerObject.AddComponent<engine::AudioSource>();
    rig.m_uiSource.Get()->SetPlayOnAwake(false);
    rig.m_uiSource.Get()->SetOutputGroup("UI");
    auto& manager = managerObject.AddComponent<LevelManager>(ManagerSettings(build, rig));
    rig.m_levelManager = manager;
    AddContent<LevelContentCoins>(*rig.m_coins.Get(), manager);
    AddContent<LevelContentPortals>(*rig.m_portals.Get(), manager);
}

void EndLevelFrame(LevelBuild& build)
{
    // Needs BeginLevelFrame to have run on the same build, as that is where the rig was shared.
    LevelRig* rig = build.Find<LevelRig>();
    assert(rig != nullptr && "the level frame's begin ran");
    AddPlayerBehaviours(build, *rig);
    BuildWorld(build, *rig);
    feel::AddPlayerFeel(build, *rig);
}

} // namespace Gribo::prefabs

namespace Gribo::prefabs {

// None and Tutorial both mean there is nobody to find, so such levels get neither a character
// counter nor a Character element.
bool HasCharacterToFind(const LevelFile& file)
{
    const CharacterToFind character = file.m_levelData.m_characterToFind;
    return character != CharacterToFind::None && character != CharacterToFind::Tutorial;
}

// Has an answer for every input: None and Tutorial give the Tutorial state. Listing them instead
// of writing a default lets compilers warn when a new enumerator is not handled.
PlayerState::State StateOf(CharacterToFind character)
{
    switch (character)
    {
    case CharacterToFind::Harvester:
        return PlayerState::State::Harvester;
    case CharacterToFind::Hammer:
        return PlayerState::State::Hammer;
    case CharacterToFind::Trigger:
        return PlayerState::State::Trigger;
    case CharacterToFind::Super:
        return PlayerState::State::Super;
    case CharacterToFind::None:
    case CharacterToFind::Tutorial:
        break;
    }
    return PlayerState::State::Tutorial;
}

// The Harvester icon is also the answer for None and Tutorial. CountersOf asks only after
// HasCharacterToFind, so there it stands for the Harvester alone.
engine::Icon CharacterIcon(CharacterToFind character)
{
    switch (character)
    {
    case CharacterToFind::Hammer:
        return engine::Icon::Hammer;
    case CharacterToFind::Trigger:
        return engine::Icon::Trigger;
    case CharacterToFind::Super:
        return engine::Icon::Super;
    case CharacterToFind::Harvester:
    case CharacterToFind::None:
    case CharacterToFind::Tutorial:
        break;
    }
    return engine::Icon::Harvester;
}

} // namespace Gribo::prefabs
