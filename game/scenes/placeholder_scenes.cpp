/*
 * Builds two simple screens, the map and the heroes, from one layout, and runs them with one
 * controller. A scene builder fills in a look, creates the canvas, card and buttons, and passes
 * their handles to PlaceholderScene. The controller binds clicks while enabled, but ignores them
 * until the game manager announces the arrival. Each accepted click locks the screen again, so one
 * visit starts one transition, and a refused level unlocks it. The notice for refused levels is
 * built separately, on the main UI canvas.
 */
#include "game/scenes/placeholder_scenes.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_label.h"
#include "game/flow/game_assets.h"
#include "game/flow/level_refusal_notice.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_registration.h"
#include "game/progress/player_data.h"
#include "game/scenes/ui_kit.h"

namespace Gribo {
namespace {

using ui::Placement;
namespace palette = ui::palette;

// What differs between the screens. It is filled by position at registration, so the order of
// fields matters; m_listsLevels comes last with a default, so a screen without levels can leave it
// out.
struct PlaceholderLook
{
    const char* m_title;
    const char* m_note;
    engine::Icon m_icon;
    engine::Color m_background;
    AudioManager::Source m_music;
    bool m_listsLevels = false;
};

constexpr int kLevelColumns = 4;

/// One button per level the player has discovered, in the order of the player's records.
std::vector<PlaceholderScene::LevelButton> BuildLevelButtons(engine::Scene& scene, engine::Transform& card)
{
    const PlayerData& player = PlayerDataAsset(scene.GetEngine());
    // The catalogue may be absent. Buttons are still made from the player's records, but with an
    // empty scene name and no title.
    const auto* catalogue = scene.GetEngine().GetAssets().Find<LevelCatalogue>(kLevelCatalogueAsset);
    std::vector<PlaceholderScene::LevelButton> buttons;
    const auto& records = player.p_levels();
    for (size_t i = 0; i < records.size(); ++i)
    {
        // Level numbers count from 0 in the records and the catalogue, and from 1 in captions and
        // object names.
        const int number = records[i]->p_level();
        std::string sceneName;
        std::string title;
        if (catalogue != nullptr)
        {
            // The search does not stop at a match, so if two entries share a number the later one
            // wins.
            for (const LevelCatalogue::Entry& entry : catalogue->Entries())
            {
                if (entry.m_number == number)
                {
                    sceneName = entry.m_sceneName;
                    title = entry.m_file != nullptr ? entry.m_file->m_title : std::string();
                }
            }
        }
        // Four columns at x = -300, -100, 100 and 300, with rows 250 apart. The sixth record (i =
        // 5) is in column 1, row 1, at (-100, -230).
        const auto column = static_cast<float>(static_cast<int>(i) % kLevelColumns);
        const auto row = static_cast<float>(static_cast<int>(i) / kLevelColumns);
        const engine::Vector2 at(-300.0f + 200.0f * column, 20.0f - 250.0f * row);
        ui::ButtonDesc button;
        button.m_name = "BtnLevel" + std::to_string(number + 1);
        button.m_placement = Placement::At({0.5f, 0.36f}, at, {170.0f, 170.0f});
        button.m_color = palette::kGo;
        // Half of the 170 side, which makes the button round.
        button.m_cornerRadius = 85.0f;
        button.m_label = std::to_string(number + 1);
        button.m_labelSize = 72.0f;
        const ButtonRef ref = ui::MakeButton(card, button);
        // A level without a title gets no label object at all.
        if (!title.empty())
        {
            ui::LabelDesc label;
            label.m_name = "Title" + std::to_string(number + 1);
            label.m_text = title;
            label.m_fontSize = 30.0f;
            label.m_font = engine::FontStyle::Regular;
            label.m_placement =
                Placement::At({0.5f, 0.36f}, at - engine::Vector2(0.0f, 115.0f), {200.0f, 50.0f});
            ui::MakeLabel(card, label);
        }
        // The scene name travels with its button, so the click handler needs no second look into
        // the catalogue.
        buttons.push_back({ref, sceneName});
    }
    return buttons;
}

// Creates the background first, then the card with its icon, title and note, then the level
// buttons if the look asks for them. The controller comes last because its settings hold handles
// to the back button, the level buttons and the audio listener.
void BuildPlaceholder(engine::Scene& scene, const PlaceholderLook& look)
{
    engine::SceneObject& canvas =
        ui::MakeCanvas(scene, std::string(scene.Name()) + "Canvas", ui::sorting::kScene);
    engine::Transform& root = canvas.GetTransform();
    ui::PanelDesc background;
    background.m_name = "Background";
    background.m_color = look.m_background;
    background.m_cornerRadius = 0.0f;
    ui::MakePanel(root, background);

    ui::PanelDesc card;
    card.m_name = "Card";
    card.m_placement = Placement::At({0.5f, 0.52f}, {0.0f, 0.0f}, {860.0f, 860.0f});
    card.m_color = engine::Color(engine::Vector3(palette::kBackground), 0.55f);
    card.m_cornerRadius = 60.0f;
    engine::Transform& cardRoot = ui::MakePanel(root, card).GetTransform();
    // A map with levels keeps the upper half of the card for the title and the lower for the levels.
    const float iconAt = look.m_listsLevels ? 0.84f : 0.66f;
    const float iconSize = look.m_listsLevels ? 180.0f : 330.0f;
    ui::MakeIcon(cardRoot, "Icon", look.m_icon,
                 Placement::At({0.5f, iconAt}, {0.0f, 0.0f}, {iconSize, iconSize}), palette::kAccent);
    ui::LabelDesc title;
    title.m_name = "Title";
    title.m_text = look.m_title;
    title.m_fontSize = 96.0f;
    title.m_outline = true;
    title.m_placement =
        Placement::At({0.5f, look.m_listsLevels ? 0.71f : 0.3f}, {0.0f, 0.0f}, {800.0f, 130.0f});
    ui::MakeLabel(cardRoot, title);
    ui::LabelDesc note;
    note.m_name = "Note";
    note.m_text = look.m_note;
    note.m_fontSize = 48.0f;
    note.m_font = engine::FontStyle::Regular;
    note.m_color = palette::kTextDim;
    note.m_placement =
        Placement::At({0.5f, look.m_listsLevels ? 0.57f : 0.15f}, {0.0f, 0.0f}, {780.0f, 110.0f});
    ui::MakeLabel(cardRoot, note);
    std::vector<PlaceholderScene::LevelButton> levels;
    if (look.m_listsLevels)
    {
        levels = BuildLevelButtons(scene, cardRoot);
    }

    ui::ButtonDesc back;
    back.m_name = "BtnBack";
    // Placed on the canvas root and not on the card: 150 units in from the top left corner of the
    // screen.
    back.m_placement = Placement::At({0.0f, 1.0f}, {150.0f, -150.0f}, {190.0f, 190.0f});
    back.m_color = palette::kPink;
    back.m_cornerRadius = 95.0f;
    // Back leads home, as on the menu cards.
    back.m_icon = engine::Icon::Home;
    back.m_clickSound = "click_back";
    back.m_isBackButton = true;
    const ButtonRef backButton = ui::MakeButton(root, back);

    engine::SceneObject& listener = scene.CreateObject("Listener");
    PlaceholderScene::Settings settings;
    settings.m_listener = listener.AddComponent<engine::AudioListener>();
    settings.m_music = look.m_music;
    settings.m_back = backButton;
    settings.m_levels = std::move(levels);
    scene.CreateObject("Controller").AddComponent<PlaceholderScene>(settings);
}

} // namespace

// Stores the handles and binds nothing; the screen stays locked until OnComingToThisState.
PlaceholderScene::PlaceholderScene(Settings settings)
    : _listener(settings.m_listener), _music(settings.m_music), _back(settings.m_back),
      _levels(std::move(settings.m_levels))
{}

// Copies the configuration only. The subscriptions are left empty because their callbacks capture
// the original's this; a copy makes its own in OnEnable. It also starts locked, whatever the state
// of the original.
PlaceholderScene::PlaceholderScene(const PlaceholderScene& other)
    : Behaviour(other), _listener(other._listener), _music(other._music), _back(other._back),
      _levels(other._levels)
{}

// Subscribes to the arrival and refusal events and binds the buttons. The subscriptions are kept
// in members, and OnDisable drops them all, so enabling again does not leave doubled handlers.
void PlaceholderScene::OnEnable()
{
    _comingToThisState = GameManager::m_onComingToThisState.Subscribe(
        [this](GameManager::State state) { OnComingToThisState(state); }, this);
    _levelRefused = GameManager::m_onLevelRefused.Subscribe(
        [this](const std::string&, const std::string&) { OnLevelRefused(); }, this);
    _backClick = BindClick(
        _back, [this](ButtonControl& button) { BtnBack(button); }, this);
    for (const LevelButton& level : _levels)
    {
        // A copy for the lambda to hold, so the handler does not depend on the entry in the list.
        const std::string sceneName = level.m_sceneName;
        _levelClicks.push_back(BindClick(
            level.m_button, [this, sceneName](ButtonControl& button) { BtnLevel(button, sceneName); }, this));
    }
}

// Ends every subscription made in OnEnable, as their callbacks hold a bare this. The level list
// itself stays, ready to be bound again.
void PlaceholderScene::OnDisable()
{
    _comingToThisState.Reset();
    _levelRefused.Reset();
    _backClick.Reset();
    _levelClicks.clear();
}

// The arrival is what opens the screen: it takes the listener, starts the music and then accepts
// clicks.
void PlaceholderScene::OnComingToThisState(GameManager::State)
{
    AudioManager::SetCurrentAudioListener(_listener.Get());
    AudioManager::PlayMusic(_music, AudioManager::PlayOption::FadeIn);
    _isInteractive = true;
}

// Locks the screen before the button's animation starts, so a second click, here or on a level, is
// dropped while the first is under way.
void PlaceholderScene::BtnBack(ButtonControl& button)
{
    if (!_isInteractive)
    {
        return;
    }
    _isInteractive = false;
    const AudioManager::Source music = _music;
    // The callback runs later and captures the music by value instead of this, so it does not need
    // the component to exist by then.
    button.PlayActiveCallback([music] {
        AudioManager::StopMusic(music, AudioManager::FadeOption::Pause);
        GameManager::StartTransition(GameManager::State::Home);
    });
}

// Follows the same lock and delayed callback as BtnBack, but asks for a level by scene name. This
// request can be turned down, and OnLevelRefused then undoes the lock and the stopped music.
void PlaceholderScene::BtnLevel(ButtonControl& button, const std::string& sceneName)
{
    if (!_isInteractive)
    {
        return;
    }
    _isInteractive = false;
    const AudioManager::Source music = _music;
    // The name is copied into the callback, since the reference passed in may not last until it
    // runs.
    button.PlayActiveCallback([music, sceneName] {
        AudioManager::StopMusic(music, AudioManager::FadeOption::Pause);
        GameManager::GoLevelWithLevelName(GameManager::State::Level, sceneName);
    });
}

// Reacts to any refusal, without looking at the level or the reason. Without it the screen would
// stay silent and deaf to clicks after BtnLevel.
void PlaceholderScene::OnLevelRefused()
{
    // The game stays here: the screen and its music come back.
    AudioManager::PlayMusic(_music, AudioManager::PlayOption::FadeIn);
    _isInteractive = true;
}

// Registers each scene under the name of its game state, so both sides take the name from
// StateName and cannot drift apart. The builders run when a scene is built, not here.
void RegisterPlaceholderScenes(engine::SceneRegistry& registry)
{
    registry.Register(GameManager::StateName(GameManager::State::Map), [](engine::Scene& scene) {
        BuildPlaceholder(scene,
                         {"World map", "Pick a level: the islands are on their way.", engine::Icon::Map,
                          engine::Color(0.13f, 0.42f, 0.62f, 1.0f), AudioManager::Source::Map, true});
    });
    registry.Register(GameManager::StateName(GameManager::State::Characters), [](engine::Scene& scene) {
        BuildPlaceholder(scene, {"Heroes", "The gallery opens soon.", engine::Icon::Super,
                                 engine::Color(0.36f, 0.22f, 0.56f, 1.0f), AudioManager::Source::Characters});
    });
}

// The component goes on the canvas and not on the panel, because the panel is switched off here
// and a component on it would be inactive too.
void AddLevelRefusalNotice(engine::SceneObject& mainUICanvas)
{
    ui::PanelDesc panel;
    panel.m_name = "LevelRefusalNotice";
    panel.m_placement = Placement::At({0.5f, 0.0f}, {0.0f, 260.0f}, {900.0f, 230.0f});
    panel.m_color = engine::Color(engine::Vector3(palette::kDanger), 0.94f);
    panel.m_cornerRadius = 48.0f;
    // Lets clicks through to whatever lies beneath, so the message does not block the screen while
    // it shows.
    panel.m_blocksPointer = false;
    engine::SceneObject& notice = ui::MakePanel(mainUICanvas.GetTransform(), panel).GetObject();
    ui::LabelDesc text;
    text.m_name = "Text";
    text.m_fontSize = 42.0f;
    text.m_outline = true;
    text.m_placement = Placement::Fill(24.0f);
    engine::TextLabel& label = ui::MakeLabel(notice.GetTransform(), text);
    // Hidden once its label exists. The component receives both the panel and the label, and the
    // text is left empty until then.
    notice.SetActive(false);
    LevelRefusalNotice::Settings settings;
    settings.m_panel = notice;
    settings.m_text = label;
    mainUICanvas.AddComponent<LevelRefusalNotice>(settings);
}

} // namespace Gribo
