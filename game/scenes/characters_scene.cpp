/*
 * Builds the characters gallery each time the registry loads the scene. Everything the page needs
 * is gathered in one CharactersManager::Settings: the texts, one entry of sky, model and icon per
 * page, the card's labels and the buttons. The settings are moved into the CharactersManager on
 * the last step, so each object has to exist and be stored before that. The models, the silhouette
 * and the buttons start inactive, and the manager receives references to them.
 */
#include "game/scenes/characters_scene.h"

#include "engine/anim/animation_service.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/math/euler.h"
#include "engine/math/rotation.h"
#include "engine/platform/content_folder.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/icons.h"
#include "game/flow/game_manager.h"
#include "game/flow/shader_id.h"
#include "game/map/map_markers.h"
#include "game/menus/characters_manager.h"
#include "game/menus/characters_texts.h"
#include "game/prefabs/looks.h"
#include "game/prefabs/particles.h"
#include "game/scenes/ui_kit.h"

#include <string>

namespace Gribo {
namespace {

using engine::Color;
using engine::Vector3;
using ui::Placement;
namespace palette = ui::palette;

// Shared by the character models and the unknown silhouette, so both keep the same proportions on
// the stage. The silhouette's ball of radius 0.25 comes out at 0.25 * 4.2 = 1.05 units.
constexpr float kModelScale = 4.2f;

// The part of a page that is set in code and not in the texts asset: which model and icon it
// shows, and the two colours that serve both its sky and its reflection.
struct PageLook
{
    PlayerState::State m_state;
    engine::Icon m_icon;
    Color m_top;
    Color m_bottom;
};

// Maps the character named by a page to its look. A value without a case of its own falls to the
// default without any warning, so a new character needs a case here.
PageLook LookOf(CharacterToFind character)
{
    switch (character)
    {
    case CharacterToFind::Harvester:
        return {PlayerState::State::Harvester, engine::Icon::Harvester, Color(0.2f, 0.62f, 0.4f, 1.0f),
                Color(0.86f, 0.98f, 0.8f, 1.0f)};
    case CharacterToFind::Hammer:
        return {PlayerState::State::Hammer, engine::Icon::Hammer, Color(0.62f, 0.26f, 0.16f, 1.0f),
                Color(1.0f, 0.83f, 0.62f, 1.0f)};
    case CharacterToFind::Trigger:
        return {PlayerState::State::Trigger, engine::Icon::Trigger, Color(0.16f, 0.32f, 0.72f, 1.0f),
                Color(0.76f, 0.9f, 1.0f, 1.0f)};
    case CharacterToFind::Super:
        return {PlayerState::State::Super, engine::Icon::Super, Color(0.5f, 0.18f, 0.52f, 1.0f),
                Color(1.0f, 0.8f, 0.9f, 1.0f)};
    // Fallback look, with the Tutorial model and the Play icon.
    default:
        return {PlayerState::State::Tutorial, engine::Icon::Play, Color(0.3f, 0.5f, 0.85f, 1.0f),
                Color(0.95f, 0.92f, 0.86f, 1.0f)};
    }
}

/// A reflection in the page's colours (latitude-longitude: top row the sky, bottom the ground).
engine::TexturePtr ProbeTexture(const Color& top, const Color& bottom)
{
    // Twice as wide as high, the usual shape of a latitude-longitude map.
    auto texture = std::make_shared<engine::Texture>(32, 16);
    for (int y = 0; y < 16; ++y)
    {
        // Dividing by 15 and not 16 lets the last row reach exactly 1. Row 0 is the ground colour
        // at 0.3 strength and row 15 the sky colour at 0.55; for Harvester, green goes from 0.98 *
        // 0.3 = 0.294 to 0.62 * 0.55 = 0.341.
        const Color row = glm::mix(bottom * 0.3f, top * 0.55f, static_cast<float>(y) / 15.0f);
        for (int x = 0; x < 32; ++x)
        {
            // The factors above scaled alpha too, so it is put back to 1 here.
            texture->SetPixel(x, y, Color(Vector3(row), 1.0f));
        }
    }
    return texture;
}

// Makes one page's model under a holder, which carries the scale, the MapMarkerRotate and the
// active flag, so the look's own parts stay untouched.
engine::SceneObject& Model(engine::Scene& scene, engine::SceneObject& stage, PlayerState::State state)
{
    engine::SceneObject& holder =
        scene.CreateObject(std::string("Model") + prefabs::CharacterName(state), &stage.GetTransform());
    holder.GetTransform().SetLocalScale(Vector3(kModelScale));
    prefabs::MakeCharacterLook(holder.GetTransform(), state);
    holder.AddComponent<MapMarkerRotate>(35.0f);
    // The models share one spot on the stage and would overlap if several were active at once.
    holder.SetActive(false);
    return holder;
}

engine::SceneObject& Silhouette(engine::Scene& scene, engine::SceneObject& stage)
{
    engine::SceneObject& holder = scene.CreateObject("ModelUnknown", &stage.GetTransform());
    holder.GetTransform().SetLocalScale(Vector3(kModelScale));
    auto& ball = scene.CreateObject("Shadow", &holder.GetTransform()).AddComponent<engine::MeshRenderer>();
    ball.SetMesh(engine::MakeSphere(0.25f, 40, 20));
    ball.SetSharedMaterial(engine::MakeUnlitMaterial("Silhouette", Color(0.07f, 0.07f, 0.12f, 1.0f)));
    engine::SceneObject& mark = scene.CreateObject("Mark", &holder.GetTransform());
    // The camera looks from negative z, so the mark goes on that side, at 0.26, just outside the
    // ball's radius of 0.25. Any closer and the ball would swallow it.
    mark.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -0.26f));
    auto& label = mark.AddComponent<engine::TextLabel3D>();
    label.SetText("?");
    label.m_characterSize = 0.3f;
    label.m_color = palette::kTextDim;
    holder.SetActive(false);
    return holder;
}

// Makes a previous or next button; x is the anchor as a fraction of the canvas width, 0.1 near the
// left edge and 0.9 near the right.
ButtonRef Arrow(engine::Transform& root, const char* name, engine::Icon icon, float x)
{
    ui::ButtonDesc desc;
    desc.m_name = name;
    desc.m_placement = Placement::At({x, 0.5f}, {0.0f, 80.0f}, {170.0f, 170.0f});
    desc.m_color = palette::kBlue;
    // Half of the 170 size, which turns the square into a disc. Change both together.
    desc.m_cornerRadius = 85.0f;
    desc.m_icon = icon;
    desc.m_startActive = false;
    return ui::MakeButton(root, desc);
}

void BuildCharacters(engine::Scene& scene)
{
    engine::Engine& engine = scene.GetEngine();
    // The settings keep the addresses of these texts and of the ShaderID asset, so both must
    // outlive the manager.
    const CharactersTexts& texts =
        CharactersTextsAsset(engine.GetAssets(), engine::ContentPath("texts/characters.json"));
    CharactersManager::Settings settings;
    settings.m_texts = &texts;
    settings.m_shaderID = &engine.GetAssets().GetOrAdd<ShaderID>("ShaderID");

    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    const Vector3 eye(0.0f, 1.2f, -7.5f);
    cameraObject.GetTransform().SetPosition(eye);
    // Aims at height 0.9 while the stage stands at 2.0, so the model appears above the middle of
    // the view and the lower part is left to the card.
    cameraObject.GetTransform().SetRotation(engine::LookRotation(Vector3(0.0f, 0.9f, 0.0f) - eye));
    cameraObject.AddComponent<engine::Camera>().SetFieldOfView(50.0f);
    settings.m_audioListener = cameraObject.AddComponent<engine::AudioListener>();
    engine::SceneObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetRotation(engine::LookRotation(glm::normalize(Vector3(0.4f, -0.8f, 0.6f))));
    sunObject.AddComponent<engine::Light>().m_intensity = 1.1f;
    settings.m_probe = scene.CreateObject("ReflectionProbe").AddComponent<engine::ReflectionProbe>();
    if (auto* render = engine.GetService<engine::RenderService>())
    {
        // The manager and the renderer hold the same material, so a change made through one shows
        // in the other. Without a render service the manager's reference stays unset.
        settings.m_skyboxMaterial = engine::MakeSkyMaterial(palette::kBlue, palette::kText);
        render->Settings().m_sky = settings.m_skyboxMaterial;
    }

    engine::SceneObject& stage = scene.CreateObject("Stage");
    stage.GetTransform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    // Entries follow the order of the texts asset, and each page gets a model of its own.
    for (const CharactersTexts::DisplayedTexts& page : texts.p_allTexts())
    {
        const PageLook look = LookOf(page.m_characterToFind);
        CharactersManager::SkyColors sky;
        sky.m_characterToFind = page.m_characterToFind;
        sky.m_top = look.m_top;
        sky.m_bottom = look.m_bottom;
        sky.m_probeTexture = ProbeTexture(look.m_top, look.m_bottom);
        sky.m_player = Model(scene, stage, look.m_state);
        sky.m_icon = engine::IconSprite(look.m_icon);
        settings.m_skyColors.push_back(std::move(sky));
    }
    settings.m_unknownPlayer = Silhouette(scene, stage);
    settings.m_particlesSystem = prefabs::AddTransformBurst(stage, palette::kAccent);

    engine::SceneObject& canvas = ui::MakeCanvas(scene, "CharactersCanvas", ui::sorting::kScene);
    engine::Transform& root = canvas.GetTransform();
    ui::PanelDesc card;
    card.m_name = "Card";
    card.m_placement = Placement::At({0.5f, 0.0f}, {0.0f, 380.0f}, {940.0f, 560.0f});
    card.m_color = engine::Color(Vector3(palette::kBackground), 0.78f);
    card.m_cornerRadius = 56.0f;
    engine::SceneObject& cardObject = ui::MakePanel(root, card).GetObject();
    engine::Transform& cardRoot = cardObject.GetTransform();
    // Icon, title and text are children of the card, so they follow it when the card's animator
    // moves or scales it.
    settings.m_icon =
        ui::MakeIcon(cardRoot, "Icon", engine::Icon::Play,
                     Placement::At({0.5f, 1.0f}, {0.0f, 0.0f}, {200.0f, 200.0f}), palette::kAccent);
    ui::LabelDesc title;
    title.m_name = "Title";
    title.m_fontSize = 84.0f;
    title.m_outline = true;
    title.m_placement = Placement::At({0.5f, 1.0f}, {0.0f, -165.0f}, {880.0f, 110.0f});
    settings.m_titleUI = ui::MakeLabel(cardRoot, title);
    ui::LabelDesc text;
    text.m_name = "Text";
    text.m_fontSize = 42.0f;
    text.m_font = engine::FontStyle::Regular;
    text.m_color = palette::kTextDim;
    text.m_placement = Placement::At({0.5f, 0.0f}, {0.0f, 170.0f}, {860.0f, 300.0f});
    settings.m_textUI = ui::MakeLabel(cardRoot, text);
    auto& canvasAnimator = cardObject.AddComponent<engine::Animator>();
    if (auto* animation = engine.GetService<engine::AnimationService>())
    {
        // Without an animation service the animator stays without a controller, but the manager
        // still receives it.
        canvasAnimator.SetController(animation->FindController("gallery_canvas"));
    }
    settings.m_canvasAnimator = canvasAnimator;

    ui::ButtonDesc back;
    back.m_name = "BtnBack";
    back.m_placement = Placement::At({0.0f, 1.0f}, {150.0f, -150.0f}, {190.0f, 190.0f});
    back.m_color = palette::kPink;
    back.m_cornerRadius = 95.0f;
    back.m_icon = engine::Icon::Back;
    back.m_clickSound = "click_back";
    back.m_isBackButton = true;
    back.m_startActive = false;
    settings.m_btnBack = ui::MakeButton(root, back);
    settings.m_btnPrev = Arrow(root, "BtnPrev", engine::Icon::ArrowLeft, 0.1f);
    settings.m_btnNext = Arrow(root, "BtnNext", engine::Icon::ArrowRight, 0.9f);
    // Must come after the three buttons are made, or the list would hold unset references.
    settings.m_UIButtons = {settings.m_btnBack, settings.m_btnPrev, settings.m_btnNext};
    // A plain ring: the icon of a character not found yet gives nothing away.
    settings.m_unknownSprite = engine::Sprite::FromShapes(
        "UnknownCharacter", {engine::ShapePrimitive::Circle(engine::Vector2(0.5f), 0.4f, 0.12f)});
    // The settings are moved away here, so nothing may read them afterwards.
    scene.CreateObject("CharactersManager").AddComponent<CharactersManager>(std::move(settings));
}

} // namespace

// The scene's name comes from GameManager::StateName, which keeps it equal to the name of the
// Characters state.
void RegisterCharactersScene(engine::SceneRegistry& registry)
{
    registry.Register(GameManager::StateName(GameManager::State::Characters),
                      [](engine::Scene& scene) { BuildCharacters(scene); });
}

} // namespace Gribo
