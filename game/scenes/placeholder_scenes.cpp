#include "game/scenes/placeholder_scenes.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "game/scenes/ui_kit.h"

namespace Gribo {
namespace {

using ui::Placement;
namespace palette = ui::palette;

struct PlaceholderLook
{
    const char* m_title;
    const char* m_note;
    engine::Icon m_icon;
    engine::Color m_background;
    AudioManager::Source m_music;
};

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
    ui::MakeIcon(cardRoot, "Icon", look.m_icon, Placement::At({0.5f, 0.66f}, {0.0f, 0.0f}, {330.0f, 330.0f}),
                 palette::kAccent);
    ui::LabelDesc title;
    title.m_name = "Title";
    title.m_text = look.m_title;
    title.m_fontSize = 96.0f;
    title.m_outline = true;
    title.m_placement = Placement::At({0.5f, 0.3f}, {0.0f, 0.0f}, {800.0f, 130.0f});
    ui::MakeLabel(cardRoot, title);
    ui::LabelDesc note;
    note.m_name = "Note";
    note.m_text = look.m_note;
    note.m_fontSize = 48.0f;
    note.m_font = engine::FontStyle::Regular;
    note.m_color = palette::kTextDim;
    note.m_placement = Placement::At({0.5f, 0.15f}, {0.0f, 0.0f}, {780.0f, 110.0f});
    ui::MakeLabel(cardRoot, note);

    ui::ButtonDesc back;
    back.m_name = "BtnBack";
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
    scene.CreateObject("Controller").AddComponent<PlaceholderScene>(settings);
}

} // namespace

PlaceholderScene::PlaceholderScene(Settings settings)
    : _listener(settings.m_listener), _music(settings.m_music), _back(settings.m_back)
{}

PlaceholderScene::PlaceholderScene(const PlaceholderScene& other)
    : Behaviour(other), _listener(other._listener), _music(other._music), _back(other._back)
{}

void PlaceholderScene::OnEnable()
{
    _comingToThisState = GameManager::m_onComingToThisState.Subscribe(
        [this](GameManager::State state) { OnComingToThisState(state); }, this);
    _backClick = BindClick(
        _back, [this](ButtonControl& button) { BtnBack(button); }, this);
}

void PlaceholderScene::OnDisable()
{
    _comingToThisState.Reset();
    _backClick.Reset();
}

void PlaceholderScene::OnComingToThisState(GameManager::State)
{
    AudioManager::SetCurrentAudioListener(_listener.Get());
    AudioManager::PlayMusic(_music, AudioManager::PlayOption::FadeIn);
    _isInteractive = true;
}

void PlaceholderScene::BtnBack(ButtonControl& button)
{
    if (!_isInteractive)
    {
        return;
    }
    _isInteractive = false;
    const AudioManager::Source music = _music;
    button.PlayActiveCallback([music] {
        AudioManager::StopMusic(music, AudioManager::FadeOption::Pause);
        GameManager::StartTransition(GameManager::State::Home);
    });
}

void RegisterPlaceholderScenes(engine::SceneRegistry& registry)
{
    registry.Register(GameManager::StateName(GameManager::State::Map), [](engine::Scene& scene) {
        BuildPlaceholder(scene, {"World map", "The islands are on their way.", engine::Icon::Map,
                                 engine::Color(0.13f, 0.42f, 0.62f, 1.0f), AudioManager::Source::Map});
    });
    registry.Register(GameManager::StateName(GameManager::State::Characters), [](engine::Scene& scene) {
        BuildPlaceholder(scene, {"Heroes", "The gallery opens soon.", engine::Icon::Super,
                                 engine::Color(0.36f, 0.22f, 0.56f, 1.0f), AudioManager::Source::Characters});
    });
}

} // namespace Gribo
