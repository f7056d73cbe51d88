/*
 * Turns one Canon level object into the scene objects of a playable minigame and links them up.
 * BuildCanon reads the object's properties, makes the starter, fence, canon, coins, camera stopper
 * and screens, and gathers references to them in two Settings structs. One goes to the Canon,
 * which fires the coins; the other goes to FirstCanon, which keeps the score and so needs the
 * Canon and the same coins. The order matters: the canon must be placed before coins are made at
 * its muzzle, and each Settings must be complete before it is moved into its component.
 */
#include "game/devices/canon/canon_builders.h"

#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text_label.h"
#include "game/devices/canon/canon.h"
#include "game/devices/canon/canon_looks.h"
#include "game/devices/canon/coin_physics_minigame.h"
#include "game/devices/canon/first_canon.h"
#include "game/devices/canon/minigame_bonus_win.h"
#include "game/level/level_content_minigame.h"
#include "game/levels/level_build.h"
#include "game/player/player_tags.h"
#include "game/prefabs/level_rig.h"
#include "game/prefabs/looks.h"
#include "game/prefabs/particles.h"
#include "game/scenes/ui_kit.h"

#include <cassert>

namespace Gribo::prefabs {
namespace {

using engine::Vector2;
using engine::Vector3;

/// A fired coin's mass: the canon's small impulse sends it a few metres a second.
constexpr float kCoinMass = 0.02f;
// Sizes the collider alone: the look comes from MakeCoinLook, so a change here does not resize the
// visible coin.
constexpr float kCoinRadius = 0.2f;
constexpr float kStarterRadius = 0.8f;

// The rig must already be shared with the build when a canon is built. The assert is gone in
// builds with NDEBUG, so there a missing rig would be a null dereference.
LevelRig& Rig(LevelBuild& build)
{
    LevelRig* rig = build.Find<LevelRig>();
    assert(rig != nullptr && "the level frame's begin shares the rig");
    return *rig;
}

// Gives null when the engine has no audio service, so the minigame can still be built without one.
engine::ClipPtr Clip(engine::Engine& engine, const char* name)
{
    auto* audio = engine.GetService<engine::AudioService>();
    return audio != nullptr ? audio->Bank().Clip(name) : nullptr;
}

// Each call adds a new source. Coins set a random pitch on theirs at every bounce, which would
// bend other sounds if the source were shared.
engine::AudioSource& AddSource(engine::SceneObject& object)
{
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("Game");
    return source;
}

// Without an animation service the animator is still added, just with no controller, so callers
// can rely on the reference.
engine::Animator& AddAnimator(engine::SceneObject& object, const char* controller)
{
    auto& animator = object.AddComponent<engine::Animator>();
    if (auto* animation = object.GetEngine().GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController(controller));
    }
    return animator;
}

// The level's minigames share one content, made with the first of them.
LevelContentMinigame& MinigameContent(LevelBuild& build, LevelRig& rig)
{
    // The object's name is the key to the shared content. Whatever is found under it must carry a
    // LevelContentMinigame, as the pointer is followed without a test.
    if (engine::SceneObject* existing = build.Scene().FindObject("Minigames"))
    {
        return *existing->GetComponent<LevelContentMinigame>();
    }
    engine::SceneObject& root = build.Scene().CreateObject("Minigames");
    LevelContentMinigame::Settings settings;
    settings.m_tr = root.GetTransform();
    settings.m_levelManager = rig.m_levelManager;
    settings.m_usedEventMethod = LevelContentBase::UsedEventMethod::TriggerEnter;
    return root.AddComponent<LevelContentMinigame>(std::move(settings));
}

// Look and collider are objects apart from the root, so that a grab can hide both while the root
// stays active for the burst and the sound. The points also serve as the particle count, and
// FirstCanon reads them back from there as the coin's score.
CoinPhysicsMinigame& MakeFiredCoin(engine::Scene& scene, const std::string& name, const Vector3& at,
                                   int points)
{
    engine::SceneObject& root = scene.CreateObject(name);
    root.GetTransform().SetPosition(at);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(kCoinMass);
    // With the default impulse of 0.05 a coin leaves at 0.05 / 0.02 = 2.5 m/s, but the property
    // allows 1.0, which gives 50 m/s. At such speeds a coin could pass a fence wall 0.12 thick
    // between two physics steps, so its path is tested as well.
    body.SetContinuousCollision(true);
    const CoinLook look = MakeCoinLook(root.GetTransform());
    // Puts the look on the body's origin, where the sphere collider also has its centre.
    look.m_graphics->GetTransform().SetLocalPosition(Vector3(0.0f));
    engine::SceneObject& colliderObject = scene.CreateObject("Collider", &root.GetTransform());
    colliderObject.AddComponent<engine::SphereCollider>().SetRadius(kCoinRadius);
    CoinPhysicsMinigame::Settings s;
    s.m_go = root;
    s.m_graphics = *look.m_graphics;
    s.m_colliderGO = colliderObject;
    s.m_collider = colliderObject.GetComponent<engine::Collider>();
    s.m_particles = AddCoinBurst(root, points);
    s.m_particlesNumber = points;
    s.m_audioSource = AddSource(root);
    s.m_audioContact = Clip(scene.GetEngine(), "canon_coin_bounce");
    s.m_audioContactPlayer = Clip(scene.GetEngine(), "canon_coin_grab");
    s.m_pitchRange = Vector2(0.9f, 1.2f);
    auto& coin = root.AddComponent<CoinPhysicsMinigame>(std::move(s));
    // Switched off last, once fully built; it waits at the muzzle until the canon fires it.
    root.SetActive(false);
    return coin;
}

// Pointers to objects the scene owns. MakeScreens fills every field, which is why BuildCanon
// dereferences them untested.
struct MinigameScreens
{
    engine::SceneObject* m_scoreCanvas = nullptr;
    engine::Animator* m_scoreAnimator = nullptr;
    engine::TextLabel* m_scoreText = nullptr;
    engine::Animator* m_winAnimator = nullptr;
};

// The id in the canvas names keeps the screens of several canons apart.
MinigameScreens MakeScreens(engine::Scene& scene, int id)
{
    MinigameScreens screens;
    engine::SceneObject& score =
        ui::MakeCanvas(scene, "CanonScore " + std::to_string(id), ui::sorting::kScene + 2);
    engine::SceneObject& panel = ui::MakeRect(
        score.GetTransform(), "Panel", ui::Placement::At({0.5f, 1.0f}, {0.0f, -330.0f}, {420.0f, 170.0f}));
    screens.m_scoreAnimator = &AddAnimator(panel, "score_panel");
    ui::PanelDesc back;
    back.m_color = ui::palette::kPanel;
    back.m_blocksPointer = false;
    ui::MakePanel(panel.GetTransform(), back);
    ui::MakeIcon(panel.GetTransform(), "Icon", engine::Icon::Coin,
                 ui::Placement::At({0.0f, 0.5f}, {90.0f, 0.0f}, {100.0f, 100.0f}), ui::palette::kAccent);
    ui::LabelDesc label;
    label.m_placement = ui::Placement::At({0.5f, 0.5f}, {50.0f, 0.0f}, {260.0f, 140.0f});
    label.m_text = "0";
    label.m_fontSize = 96.0f;
    label.m_outline = true;
    screens.m_scoreText = &ui::MakeLabel(panel.GetTransform(), label);
    // Hidden until FirstCanon::RealStartMinigame switches it on. The win canvas below is left
    // active, because StartUIWinAnimation only sets a trigger on its animator and activates
    // nothing.
    score.SetActive(false);
    screens.m_scoreCanvas = &score;

    engine::SceneObject& win =
        ui::MakeCanvas(scene, "CanonWin " + std::to_string(id), ui::sorting::kScene + 2);
    engine::SceneObject& banner = ui::MakeRect(
        win.GetTransform(), "Banner", ui::Placement::At({0.5f, 0.5f}, {0.0f, 200.0f}, {760.0f, 220.0f}));
    screens.m_winAnimator = &AddAnimator(banner, "win_banner");
    // Sits on the same object as the animator, whose clip events call its methods by name.
    banner.AddComponent<MinigameBonusWin>(engine::Ref<engine::SceneObject>(win));
    ui::PanelDesc ribbon;
    ribbon.m_color = ui::palette::kAccent;
    ribbon.m_blocksPointer = false;
    ui::MakePanel(banner.GetTransform(), ribbon);
    ui::LabelDesc bonus;
    bonus.m_placement = ui::Placement::Fill();
    bonus.m_text = "BONUS!";
    bonus.m_fontSize = 110.0f;
    bonus.m_color = ui::palette::kBackground;
    ui::MakeLabel(banner.GetTransform(), bonus);
    return screens;
}

} // namespace

void BuildCanon(LevelBuild& build, const LevelObject& object)
{
    LevelRig& rig = Rig(build);
    engine::Scene& scene = build.Scene();
    const int id = object.Int("id");
    LevelContentMinigame& content = MinigameContent(build, rig);

    // The starter: a ring around the canon, the court's fence and the panels go with it.
    engine::SceneObject& root =
        scene.CreateObject("CanonMinigame " + std::to_string(id), &content.GetTransform());
    root.GetTransform().SetPosition(object.m_position);
    build.SetBuilt(object.m_id, root);
    engine::SceneObject& starter = scene.CreateObject("Starter", &root.GetTransform());
    starter.SetTag("Minigame");
    auto& ring = starter.AddComponent<engine::BoxCollider>();
    ring.SetCenter(Vector3(0.0f, 0.3f, 0.0f));
    // The radius is half the side of a square box: 0.8 gives 1.6 by 1.6. With its centre at 0.3
    // and a height of 0.6 it stands on the ground, and it reaches well beyond the canon's solid
    // box, so a player meets the trigger first.
    ring.SetSize(Vector3(2.0f * kStarterRadius, 0.6f, 2.0f * kStarterRadius));
    ring.SetTrigger(true);
    MakeCanonStarterLook(starter.GetTransform());
    engine::SceneObject& fence = scene.CreateObject("Fence", &root.GetTransform());
    MakeCourtFence(fence.GetTransform(), object.m_size);
    // Off at first, or its walls would keep the player from reaching the starter.
    fence.SetActive(false);

    // The canon stays after the minigame, with its burnt fuse.
    engine::SceneObject& canonRoot = scene.CreateObject("Canon " + std::to_string(id));
    canonRoot.GetTransform().SetPosition(object.m_position);
    // Only the canon takes the object's rotation; the minigame root, the fence and the stopper get
    // just its position.
    canonRoot.GetTransform().SetRotation(engine::AngleAxis(object.m_rotationDeg, Vector3(0.0f, 1.0f, 0.0f)));
    const CanonLook look = MakeCanonLook(canonRoot.GetTransform());
    auto& solid = canonRoot.AddComponent<engine::BoxCollider>();
    solid.SetCenter(Vector3(0.0f, 0.3f, 0.0f));
    solid.SetSize(Vector3(0.6f, 0.6f, 0.7f));

    Canon::Settings cs;
    cs.m_body = look.m_body->GetTransform();
    cs.m_canon = look.m_barrel->GetTransform();
    cs.m_wick = look.m_wick->GetTransform();
    cs.m_firePoint = look.m_firePoint->GetTransform();
    cs.m_fireForce = object.Float("fireForce");
    cs.m_particlesSystem = *look.m_fuseSparks;
    cs.m_fireParticles = AddPuff(*look.m_firePoint);
    cs.m_timerRotateMax = object.Float("turnSeconds");
    cs.m_timerFireMax = object.Float("pauseSeconds");
    cs.m_audioClip = Clip(scene.GetEngine(), "canon_fire");
    cs.m_audioSource = AddSource(canonRoot);
    cs.m_pitchRange = Vector2(0.9f, 1.1f);
    FirstCanon::Settings fs;
    // A world position, so it has to be read after the canon's root is placed and turned. For a
    // canon at the origin it is (0, 0.42, 0.62) unturned and (0.62, 0.42, 0) at 90 degrees.
    const Vector3 muzzle = look.m_firePoint->GetTransform().Position();
    for (int i = 0; i < object.Int("projectiles"); ++i)
    {
        CoinPhysicsMinigame& coin =
            MakeFiredCoin(scene, "CanonCoin " + std::to_string(id) + "." + std::to_string(i), muzzle,
                          object.Int("coinPoints"));
        // The same coin goes into both lists: the canon needs its body to fire it, FirstCanon
        // needs its collider and points to score it. The order of this list is the firing order.
        cs.m_projectiles.push_back(Canon::CanonProjectile{
            coin.GetObject(), coin.GetTransform(), coin.GetObject().GetComponent<engine::Rigidbody>()});
        fs.m_coins.emplace_back(coin);
    }
    auto& canon = canonRoot.AddComponent<Canon>(std::move(cs));

    // While the ball is in the court the camera holds on it; the stopper moves away at the end.
    engine::SceneObject& stopper =
        scene.CreateObject("CanonStopper " + std::to_string(id), &rig.m_cameraStoppers.Get()->GetTransform());
    stopper.GetTransform().SetPosition(object.m_position);
    stopper.SetLayer(kCameraStopperLayer);
    auto& area = stopper.AddComponent<engine::BoxCollider>();
    area.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    // The level rectangle is flat, so its y is the depth along z. The box spans heights 0 to 2, as
    // the fence's colliders do.
    area.SetSize(Vector3(object.m_size.x, 2.0f, object.m_size.y));
    area.SetTrigger(true);

    const MinigameScreens screens = MakeScreens(scene, id);
    fs.m_ID = id;
    fs.m_collider = ring;
    fs.m_go = root;
    fs.m_colliderGO = starter;
    fs.m_cameraStopperTransform = stopper.GetTransform();
    fs.m_wallParent = GameObjectAndTransform{fence, fence.GetTransform()};
    fs.m_wallApparitionType = LevelObjectMinigame::WallApparitionType::EnablingOrDisabling;
    fs.m_manager = content;
    fs.m_text = *screens.m_scoreText;
    fs.m_canvasGO = *screens.m_scoreCanvas;
    fs.m_scoreUIAnimator = *screens.m_scoreAnimator;
    fs.m_canon = canon;
    fs.m_goalScore = object.Int("goalScore");
    // FirstCanon goes by these three times in seconds and does not ask the animators, so they
    // should be kept in step with the clips of the score panel and the win banner.
    fs.m_scoreUIGainpointAnimationTime = 0.4f;
    fs.m_scoreUILeavingAnimationTime = 0.25f;
    fs.m_winUIComingAnimationTime = 0.5f;
    fs.m_winUIAnimator = *screens.m_winAnimator;
    fs.m_audioSource = AddSource(root);
    fs.m_audioStart = Clip(scene.GetEngine(), "minigame_start");
    fs.m_audioVictory = Clip(scene.GetEngine(), "minigame_victory");
    // Added last, since its settings refer to nearly everything made above.
    root.AddComponent<FirstCanon>(std::move(fs));
}

} // namespace Gribo::prefabs
