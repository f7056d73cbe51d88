// The world of a level around its bricks: the box of boundaries with the screen glass and its
// cracks, the follow camera, tilt gravity, the sun and sky, and the two post-processing looks.
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/render_service.h"
#include "engine/ui/rect_transform.h"
#include "game/levels/level_build.h"
#include "game/player/camera_fit_screen.h"
#include "game/player/camera_move.h"
#include "game/player/gravityer.h"
#include "game/player/player_tags.h"
#include "game/player/screen_breakages.h"
#include "game/player/world_boundaries_collision.h"
#include "game/prefabs/level_frame_parts.h"
#include "game/prefabs/level_rig.h"
#include "game/prefabs/level_sky.h"
#include "game/scenes/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Gribo::prefabs {
namespace {

using engine::Color;
using engine::Vector3;

/// The horizontal angle the level camera sees, whatever the screen's shape.
constexpr float kHorizontalFieldOfView = 60.0f;
/// A ceiling hit faster than this (squared speed after the bounce) cracks the glass: flying up from
/// the floor cracks it when the ball also rolls faster than about 1.8 m/s.
constexpr float kCrackSpeedSquared = 9.0f;
/// The camera leans back a little from straight down, so walls show their sides.
constexpr float kCameraLeanBack = 0.22f;
constexpr float kLookAhead = 1.5f;
/// The glass lid lies on the walls' top at the ceiling height.
constexpr float kGlassThickness = 0.2f;
/// Where the night below the level lies.
/// Half the width the camera shows at most, so the ball stays big enough on a wide map.
constexpr float kMaxHalfWidthSeen = 5.6f;

/// The glass lid reaches a metre past the map on every side, over the outer walls.
Vector3 GlassSize(const LevelFile& file)
{
    return Vector3(file.m_worldSize.x + 2.0f, kGlassThickness, file.m_worldSize.y + 2.0f);
}

engine::ClipPtr Clip(engine::Engine& engine, const std::string& name)
{
    auto* audio = engine.GetService<engine::AudioService>();
    return audio != nullptr ? audio->Bank().Clip(name) : nullptr;
}

engine::AudioSource& Source(engine::SceneObject& object, const char* group)
{
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup(group);
    return source;
}

engine::SceneObject& Boundary(engine::Scene& scene, engine::Transform& parent, const char* name,
                              const Vector3& centre, const Vector3& size)
{
    engine::SceneObject& object = scene.CreateObject(name, &parent);
    object.SetTag(kWorldBoundariesTag);
    object.GetTransform().SetPosition(centre);
    object.AddComponent<engine::BoxCollider>().SetSize(size);
    return object;
}

// Walls just outside the map, a catch below the floor for the ball that falls off, and the glass.
engine::SceneObject& BuildBox(engine::Scene& scene, const LevelFile& file)
{
    engine::SceneObject& box = scene.CreateObject("WorldBoundaries");
    engine::Transform& t = box.GetTransform();
    const float halfX = file.m_worldSize.x * 0.5f;
    const float halfZ = file.m_worldSize.y * 0.5f;
    const float height = kCeilingHeight + 6.0f;
    const float midY = kCeilingHeight - height * 0.5f;
    Boundary(scene, t, "Left", Vector3(-halfX - 0.5f, midY, 0.0f),
             Vector3(1.0f, height, file.m_worldSize.y + 2.0f));
    Boundary(scene, t, "Right", Vector3(halfX + 0.5f, midY, 0.0f),
             Vector3(1.0f, height, file.m_worldSize.y + 2.0f));
    Boundary(scene, t, "Far", Vector3(0.0f, midY, halfZ + 0.5f),
             Vector3(file.m_worldSize.x + 2.0f, height, 1.0f));
    Boundary(scene, t, "Near", Vector3(0.0f, midY, -halfZ - 0.5f),
             Vector3(file.m_worldSize.x + 2.0f, height, 1.0f));
    Boundary(scene, t, "Bottom", Vector3(0.0f, kCeilingHeight - height - 0.5f, 0.0f),
             Vector3(file.m_worldSize.x + 2.0f, 1.0f, file.m_worldSize.y + 2.0f));
    const Vector3 glassSize = GlassSize(file);
    engine::SceneObject& glass =
        Boundary(scene, t, kCeilingObjectName, Vector3(0.0f, kCeilingHeight + kGlassThickness * 0.5f, 0.0f),
                 glassSize);
    // Glass rings: a hit bounces off it, and the speed after the bounce is what cracks it. The
    // camera shows it as its veil.
    glass.GetComponent<engine::BoxCollider>()->SetMaterial(engine::PhysicsMaterial{0.3f, 0.6f});
    return box;
}

engine::SceneObject& BuildCamera(engine::Scene& scene, const LevelFile& file, LevelRig& rig)
{
    engine::SceneObject& carrier = scene.CreateObject("CameraCarrier");
    // High enough that most of the map's width fills the horizontal view; it follows the ball.
    const float halfWidth = std::min(file.m_worldSize.x * 0.5f + 0.6f, kMaxHalfWidthSeen);
    const float height = halfWidth / std::tan(kHorizontalFieldOfView * 0.5f * engine::kDegToRad);
    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera", &carrier.GetTransform());
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    const Vector3 offset(0.0f, height, -height * kCameraLeanBack);
    cameraObject.GetTransform().SetLocalPosition(offset);
    // Looking a little ahead of the ball: the way up the screen is the way through a level.
    const Vector3 lookAt(0.0f, 0.0f, kLookAhead);
    cameraObject.GetTransform().SetLocalRotation(
        engine::LookRotation(lookAt - offset, Vector3(0.0f, 0.0f, 1.0f)));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // A deep night below the box: what the ball falls into, and what the view shows past the map.
    // A clear of its colour, not a plane under the box: the same picture without a pass over the
    // whole window.
    camera.m_clear = engine::CameraClear::SolidColor;
    camera.m_backgroundColor = ui::palette::kBackground;
    camera.SetFieldOfView(kHorizontalFieldOfView);
    camera.SetClipPlanes(0.3f, height * 3.0f + 20.0f);
    // The glass lid is there, and nearly invisible: a veil over all the camera sees of it.
    camera.m_veil.m_enabled = true;
    camera.m_veil.m_color = Color(0.88f, 0.96f, 1.0f, 0.05f);
    camera.m_veil.m_height = kCeilingHeight + kGlassThickness;
    const Vector3 glass = GlassSize(file);
    camera.m_veil.m_halfSize = engine::Vector2(glass.x, glass.z) * 0.5f;
    CameraFitScreen::Settings fit;
    fit.m_camera = camera;
    fit.m_ratio = 2.0f;
    cameraObject.AddComponent<CameraFitScreen>(fit);
    rig.m_cameraCarrier = carrier;
    rig.m_camera = camera;
    rig.m_listener = cameraObject.AddComponent<engine::AudioListener>();
    return carrier;
}

void BuildBreakages(engine::SceneObject& world, const LevelRig& rig, engine::Camera& camera)
{
    engine::Engine& engine = world.GetEngine();
    ScreenBreakages::Settings settings;
    settings.m_canvas = rig.m_screens.m_cracksCanvas;
    settings.m_camera = camera;
    for (const auto& crack : rig.m_screens.m_cracks)
    {
        settings.m_breakImages.push_back(
            GameObjectAndRectTransform{crack, *crack.Get()->GetComponent<engine::RectTransform>()});
    }
    for (size_t i = 0; i < rig.m_screens.m_cracks.size(); ++i)
    {
        settings.m_audioClips.push_back(Clip(engine, "crack_" + std::to_string(i % 4 + 1)));
    }
    settings.m_audioSource = Source(world, "Game");
    settings.m_pitchMin = 0.92f;
    settings.m_pitchMax = 1.08f;
    world.AddComponent<ScreenBreakages>(std::move(settings));
}

engine::SceneObject& Volume(engine::Scene& scene, const char* name, const engine::PostProcessProfile& profile,
                            bool active)
{
    engine::SceneObject& object = scene.CreateObject(name);
    auto& volume = object.AddComponent<engine::PostProcessVolume>();
    volume.m_profile = profile;
    object.SetActive(active);
    return object;
}

void EnsureCameraStopperLayer(engine::Engine& engine)
{
    if (auto* physics = engine.GetService<engine::PhysicsService>();
        physics != nullptr && physics->Layers().NameToLayer(kCameraStopperLayerName) < 0)
    {
        physics->Layers().SetLayerName(kCameraStopperLayer, kCameraStopperLayerName);
    }
}

} // namespace

void BuildCameraAndLooks(LevelBuild& build, LevelRig& rig)
{
    engine::Scene& scene = build.Scene();
    EnsureCameraStopperLayer(scene.GetEngine());
    BuildCamera(scene, build.File(), rig);
    rig.m_volumeStandard = Volume(scene, "PostProcessStandard", StandardLook(), true);
    rig.m_volumeGameOver = Volume(scene, "PostProcessGameOver", GameOverLook(), false);
}

void BuildWorld(LevelBuild& build, LevelRig& rig)
{
    engine::Scene& scene = build.Scene();
    engine::Engine& engine = scene.GetEngine();
    const LevelFile& file = build.File();
    BuildBox(scene, file);

    engine::SceneObject& carrier = *rig.m_cameraCarrier.Get();
    carrier.GetTransform().SetPosition(Vector3(rig.m_playerStart.x, 0.0f, rig.m_playerStart.z));
    CameraMove::Settings move;
    move.m_playerTr = rig.m_player.Get()->GetTransform();
    move.m_smoothTime = 0.35f;
    move.m_cameraStopperLayer = engine::LayerMask::Of(kCameraStopperLayer);
    carrier.AddComponent<CameraMove>(move);

    engine::SceneObject& world = scene.CreateObject("World");
    WorldBoundariesCollision::Settings boundaries;
    boundaries.m_playerRb = rig.m_playerBody;
    boundaries.m_checkedTag = kWorldBoundariesTag;
    boundaries.m_speedThreshold = kCrackSpeedSquared;
    boundaries.m_ceilingObjectName = kCeilingObjectName;
    boundaries.m_audioClipTouch = Clip(engine, "ceiling_touch");
    boundaries.m_audioSource = Source(world, "Game");
    boundaries.m_audioSourcePitch = engine::Vector2(0.9f, 1.15f);
    world.AddComponent<WorldBoundariesCollision>(boundaries);
    BuildBreakages(world, rig, *rig.m_camera.Get());

    Gravityer::Settings gravity;
    gravity.m_functionType = Gravityer::FunctionType::YRelativeToTerminal;
    scene.CreateObject("Gravityer").AddComponent<Gravityer>(gravity);

    ApplySky(scene, file, rig.m_camera.Get()->GetObject().GetTransform().Position().y + 2.0f);
}

} // namespace Gribo::prefabs
