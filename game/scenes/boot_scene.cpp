/*
 * Assembles the boot scene in code: the screen with its title, sensor lines, face and play button,
 * a cover that fades, a loading overlay, and the components that drive them. The helpers create
 * objects and return references or filled settings, and BuildBootScene wires those into
 * UIBootFunctions, Loader and Boot. The same BootTransition goes to both UIBootFunctions and Boot,
 * so they work on one cover. Boot is created last because its settings refer to objects made
 * before it. RegisterBootScene is the way in, handing the builder to the scene registry.
 */
#include "game/scenes/boot_scene.h"

#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_service.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_label.h"
#include "game/flow/back_key.h"
#include "game/flow/boot.h"
#include "game/flow/boot_transition.h"
#include "game/flow/game_assets.h"
#include "game/flow/loader.h"
#include "game/flow/ui_boot_functions.h"
#include "game/scenes/boot_art.h"
#include "game/scenes/ui_kit.h"

namespace Gribo {
namespace {

using ui::Placement;
namespace palette = ui::palette;

// One sensor line: a round sticker tinted by the result, the result's mark on it, the sensor's name.
UIBootFunctions::Refs MakeSensorLine(engine::Transform& parent, const std::string& name,
                                     const std::string& text, float y)
{
    // Anchored to the middle of the parent's top edge, so y is negative and counts downwards.
    engine::SceneObject& line =
        ui::MakeRect(parent, name, Placement::At({0.5f, 1.0f}, {0.0f, y}, {760.0f, 150.0f}));
    ui::PanelDesc sticker;
    sticker.m_name = "Sticker";
    sticker.m_placement = Placement::At({0.0f, 0.5f}, {75.0f, 0.0f}, {130.0f, 130.0f});
    // A neutral colour to begin with; the yes and no colours are handed to UIBootFunctions in
    // BuildBootScene.
    sticker.m_color = palette::kTextDim;
    sticker.m_cornerRadius = 65.0f;
    // The line is for display only, so neither the sticker nor its icon takes the pointer.
    sticker.m_blocksPointer = false;
    engine::Image& stickerImage = ui::MakePanel(line.GetTransform(), sticker);
    stickerImage.m_shape = engine::ImageShape::Circle;
    engine::SceneObject& icon = ui::MakeRect(stickerImage.GetTransform(), "Status", Placement::Fill(18.0f));
    // No sprite is set here: the check and cross marks reach UIBootFunctions through its settings,
    // along with this image.
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.m_raycastTarget = false;
    iconImage.m_color = palette::kBackground;

    ui::LabelDesc label;
    label.m_name = "Name";
    label.m_text = text;
    label.m_fontSize = 60.0f;
    label.m_alignment = engine::TextAnchor::MiddleLeft;
    label.m_placement = Placement::At({0.0f, 0.5f}, {190.0f, 0.0f}, {560.0f, 120.0f});
    // With the pivot on the left edge, the offset of 190 is where the name begins, to the right of
    // the sticker. Its 560 width then ends at 750, inside the 760 of the line.
    label.m_placement.m_pivot = {0.0f, 0.5f};
    ui::MakeLabel(line.GetTransform(), label);
    // The order matters: first the icon that carries the mark, then the sticker behind it.
    return UIBootFunctions::Refs{iconImage, stickerImage};
}

// Handles to the parts of the boot screen that BuildBootScene has to wire up. The pointers do not
// own their objects; they start null and MakeBootScreen sets all three before it returns.
struct BootScreen
{
    engine::SceneObject* m_canvas = nullptr;
    engine::SceneObject* m_intro = nullptr;
    engine::SceneObject* m_face = nullptr;
    ButtonRef m_play;
    UIBootFunctions::Refs m_accel;
    UIBootFunctions::Refs m_gyro;
};

// Builds the static layout and leaves behaviour to the components added later. The face and the
// play button share the spot at 0.22 of the height and both start hidden, so the space stays empty
// until one of them is shown.
BootScreen MakeBootScreen(engine::Scene& scene)
{
    BootScreen screen;
    screen.m_canvas = &ui::MakeCanvas(scene, "BootCanvas", ui::sorting::kBoot);
    engine::Transform& root = screen.m_canvas->GetTransform();
    ui::PanelDesc background;
    background.m_name = "Background";
    background.m_color = palette::kBackground;
    background.m_cornerRadius = 0.0f;
    ui::MakePanel(root, background);
    for (const auto& [anchor, size, color] :
         {std::tuple{engine::Vector2(0.05f, 0.93f), 620.0f, palette::kBlue},
          // In the corner, clear of the no-sensor message above it.
          std::tuple{engine::Vector2(1.03f, 0.0f), 560.0f, palette::kPink}})
    {
        ui::PanelDesc glow;
        glow.m_name = "Glow";
        // One number gives both width and height, so the circle shape stays round. The pink glow's
        // anchor of 1.03 lies just past the right edge, so part of it is cut off by the screen.
        glow.m_placement = Placement::At(anchor, {0.0f, 0.0f}, engine::Vector2(size));
        // Keeps the palette's red, green and blue and replaces its alpha, leaving a faint tint
        // over the background.
        glow.m_color = engine::Color(engine::Vector3(color), 0.16f);
        glow.m_blocksPointer = false;
        ui::MakePanel(root, glow).m_shape = engine::ImageShape::Circle;
    }

    // Title, tagline and sensor checks hang under this one object, so they can be shown or hidden
    // together; the face and the play button are its siblings and are not affected.
    screen.m_intro = &ui::MakeRect(root, "Intro", Placement::Fill());
    engine::Transform& intro = screen.m_intro->GetTransform();
    ui::LabelDesc title;
    title.m_name = "Title";
    title.m_text = "GRIBO";
    title.m_fontSize = 220.0f;
    title.m_color = palette::kAccent;
    title.m_outline = true;
    title.m_placement = Placement::At({0.5f, 0.8f}, {0.0f, 0.0f}, {1000.0f, 280.0f});
    ui::MakeLabel(intro, title);
    ui::LabelDesc tagline;
    tagline.m_name = "Tagline";
    // A computer has no sensors: the boot screen says what stands in for them.
    const auto* platform = scene.GetEngine().GetService<engine::PlatformService>();
    // Without a platform service the texts fall back to the computer's wording.
    const bool phone = platform != nullptr && platform->IsMobilePlatform();
    tagline.m_text = phone ? "Tilt to roll, shake to hop" : "Arrows tilt, Ctrl hops";
    tagline.m_fontSize = 56.0f;
    tagline.m_font = engine::FontStyle::Regular;
    tagline.m_color = palette::kTextDim;
    tagline.m_placement = Placement::At({0.5f, 0.71f}, {0.0f, 0.0f}, {1000.0f, 90.0f});
    ui::MakeLabel(intro, tagline);

    ui::PanelDesc checks;
    checks.m_name = "Checks";
    checks.m_placement = Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 400.0f});
    engine::Image& checksPanel = ui::MakePanel(intro, checks);
    // Only the visible text depends on the platform; the object names stay the same on both. The
    // offsets -115 and -285 are 170 apart, which leaves 20 between two lines of height 150.
    screen.m_accel = MakeSensorLine(checksPanel.GetTransform(), "Accelerometer",
                                    phone ? "Accelerometer" : "Tilt: arrows, pad", -115.0f);
    screen.m_gyro = MakeSensorLine(checksPanel.GetTransform(), "Gyroscope",
                                   phone ? "Gyroscope" : "Hop: Ctrl, click", -285.0f);

    // Holds the icon and the message, so one switch shows or hides both.
    screen.m_face = &ui::MakeRect(root, "Face", Placement::At({0.5f, 0.22f}, {0.0f, 0.0f}, {900.0f, 480.0f}));
    engine::SceneObject& faceIcon =
        ui::MakeRect(screen.m_face->GetTransform(), "Icon",
                     Placement::At({0.5f, 1.0f}, {0.0f, -150.0f}, {260.0f, 260.0f}));
    auto& faceImage = faceIcon.AddComponent<engine::Image>();
    faceImage.SetSprite(boot_art::SadFace());
    faceImage.m_color = palette::kAccent;
    faceImage.m_raycastTarget = false;
    ui::LabelDesc sorry;
    sorry.m_name = "Message";
    // The line breaks are placed by hand to fit the 900 wide label at this font size.
    sorry.m_text = "Gribo is steered by tilting\nand shaking: it needs an\naccelerometer and a gyroscope.";
    sorry.m_fontSize = 46.0f;
    sorry.m_font = engine::FontStyle::Regular;
    sorry.m_placement = Placement::At({0.5f, 0.0f}, {0.0f, 90.0f}, {900.0f, 180.0f});
    ui::MakeLabel(screen.m_face->GetTransform(), sorry);
    // Hidden once its children are in place. It is also listed in Boot's m_objectsToManageAtEnd.
    screen.m_face->SetActive(false);

    ui::ButtonDesc play;
    play.m_name = "BtnPlay";
    play.m_placement = Placement::At({0.5f, 0.22f}, {0.0f, 0.0f}, {340.0f, 340.0f});
    play.m_color = palette::kGo;
    // Half of the 340 side, which rounds the square button into a circle; change it together with
    // the size.
    play.m_cornerRadius = 170.0f;
    play.m_icon = engine::Icon::Play;
    play.m_startActive = false;
    screen.m_play = ui::MakeButton(root, play);
    return screen;
}

// The cover: opaque at start, faded out to reveal the boot screen and in again to leave it.
BootTransition& MakeCover(engine::Scene& scene, engine::SceneObject*& coverCanvas)
{
    // The canvas goes back through the reference parameter because the return value is the
    // transition, and BuildBootScene needs both. The caller's pointer is null until this line.
    coverCanvas = &ui::MakeCanvas(scene, "CoverCanvas", ui::sorting::kBootCover);
    ui::PanelDesc cover;
    cover.m_name = "Cover";
    cover.m_color = palette::kBackground;
    // Square corners, so the background colour reaches into the corners of the screen too.
    cover.m_cornerRadius = 0.0f;
    engine::Image& image = ui::MakePanel(coverCanvas->GetTransform(), cover);
    BootTransition::Settings settings;
    // The object and the image belong to the same panel; the transition component itself sits on
    // the canvas above them.
    settings.m_imageObject = image.GetObject();
    settings.m_image = image;
    settings.m_speed = 6.0f;
    // Eases from value 0 at time 0 to value 1 at time 1, the same length as m_time below.
    settings.m_curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    settings.m_curveCalculation = BootTransition::CurveCalculation::RelativeToCurveTime;
    settings.m_time = 1.0f;
    return coverCanvas->AddComponent<BootTransition>(settings);
}

// The loading overlay, above everything; the Loader shows it while a scene loads.
Loader::Settings MakeLoadingOverlay(engine::Scene& scene)
{
    // This canvas starts inactive, so the Loader is not put on it but on an object of its own in
    // BuildBootScene, and gets the canvas through these settings.
    engine::SceneObject& canvas = ui::MakeCanvas(scene, "LoadingCanvas", ui::sorting::kLoadingOverlay);
    ui::PanelDesc backdrop;
    backdrop.m_name = "Overlay";
    backdrop.m_placement = Placement::At({0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 420.0f});
    backdrop.m_color = engine::Color(engine::Vector3(palette::kBackground), 0.92f);
    backdrop.m_cornerRadius = 210.0f;
    engine::Image& overlay = ui::MakePanel(canvas.GetTransform(), backdrop);
    overlay.m_shape = engine::ImageShape::Circle;
    engine::SceneObject& loading = ui::MakeRect(overlay.GetTransform(), "Loading", Placement::Fill(70.0f));
    auto& spinner = loading.AddComponent<engine::Image>();
    spinner.SetSprite(boot_art::Spinner());
    spinner.m_color = palette::kAccent;
    spinner.m_raycastTarget = false;

    // The animator sits on the overlay panel, the parent of the spinner, and not on the spinner
    // image itself.
    auto& animator = overlay.GetObject().AddComponent<engine::Animator>();
    // Without an animation service the animator is still created and passed on, only without a
    // controller.
    if (auto* animation = scene.GetEngine().GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController("loading_overlay"));
    }
    // Placed on the canvas, so it shares the overlay's active state.
    canvas.AddComponent<BackBlocker>();
    // Switched off only after the panel, spinner, animator and blocker have been added.
    canvas.SetActive(false);

    Loader::Settings settings;
    settings.m_canvas = canvas;
    settings.m_loading = loading;
    settings.m_loadingAnimator = animator;
    // The game's scenes build in a frame: the spinner only flashes by, it is not waited for.
    settings.m_loadingComingTime = 0.05f;
    settings.m_loadingLeavingTime = 0.1f;
    return settings;
}

// Order matters here: the screen and the cover come first because the settings below refer to
// their parts, and Boot comes last because it also needs the back key and the listener.
void BuildBootScene(engine::Scene& scene)
{
    engine::Engine& engine = scene.GetEngine();
    BootScreen screen = MakeBootScreen(scene);
    engine::SceneObject* coverCanvas = nullptr;
    BootTransition& cover = MakeCover(scene, coverCanvas);

    UIBootFunctions::Settings display;
    display.m_colorYes = palette::kGo;
    display.m_colorNo = palette::kDanger;
    display.m_spriteYes = boot_art::CheckMark();
    display.m_spriteNo = boot_art::CrossMark();
    display.m_intro = screen.m_intro;
    display.m_face = screen.m_face;
    display.m_btnPlay = screen.m_play;
    display.m_bootTransition = cover;
    display.m_accel = screen.m_accel;
    display.m_gyro = screen.m_gyro;
    // Add this only after display is filled in, since the settings are passed at creation.
    screen.m_canvas->AddComponent<UIBootFunctions>(display);
    // Enabled by the play press: from then on until the home screen, Escape is swallowed.
    screen.m_canvas->AddComponent<BackBlocker>().SetEnabled(false);

    // The overlay is built while the argument is evaluated, so its canvas, spinner and animator
    // exist before the Loader component is added.
    scene.CreateObject("Loader").AddComponent<Loader>(MakeLoadingOverlay(scene));
    auto& backKey = scene.CreateObject("BackKey").AddComponent<BackKey>();
    // The boot screen's ears until the main UI's listener takes over.
    engine::SceneObject& listener = scene.CreateObject("BootListener");
    // Its object is passed to Boot in m_objectsToManageAtEnd, so Boot has a hold on it when the
    // main UI's listener takes over.
    listener.AddComponent<engine::AudioListener>();

    Boot::Settings boot;
    boot.m_bootTransition = cover;
    // Two separate lists: the listener and the face go in this one, while the boot and cover
    // canvases go in the one managed via the Loader.
    boot.m_objectsToManageAtEnd = {listener, screen.m_face};
    boot.m_objectsToManageViaLoader = {screen.m_canvas, coverCanvas};
    // A borrowed pointer: the asset must stay alive for as long as Boot uses it.
    boot.m_playerData = &PlayerDataAsset(engine);
    auto* audio = engine.GetService<engine::AudioService>();
    // Null when there is no audio service, so code that uses the mixer has to allow for that.
    boot.m_audioMixer = audio != nullptr ? &audio->Mixer() : nullptr;
    boot.m_backKey = backKey;
    scene.CreateObject("Boot").AddComponent<Boot>(boot);
}

} // namespace

// Passes the builder function itself, without calling it here; kBootSceneName is the name to ask
// the registry for.
void RegisterBootScene(engine::SceneRegistry& registry)
{
    registry.Register(kBootSceneName, BuildBootScene);
}

} // namespace Gribo
