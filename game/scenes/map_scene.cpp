/*
 * Reads the world map file once, at registration, and builds the map scene from that copy on each
 * load. The build lays ground, sea and sky, then passes over the file's objects twice: first for
 * islands, scenery and obstacles, then for the paths, which need the islands at both ends. After
 * that the camera rig, the reveal by distance, the MapManager and the IslandFocus are created and
 * wired to the same islands and camera. The order matters, since each step takes references to
 * objects made before it. Islands, paths and scenery are left inactive for these components to
 * bring in.
 */
#include "game/scenes/map_scene.h"

#include "engine/anim/animation_service.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/euler.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/model.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_service.h"
#include "engine/render/shader_property.h"
#include "engine/ui/canvas.h"
#include "engine/ui/icons.h"
#include "game/flow/animator_events.h"
#include "game/flow/game_assets.h"
#include "game/flow/game_manager.h"
#include "game/flow/shader_id.h"
#include "game/levels/level_bricks.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_registration.h"
#include "game/map/all_islands.h"
#include "game/map/island_focus.h"
#include "game/map/island_look.h"
#include "game/map/map_camera2.h"
#include "game/map/map_camera_distance.h"
#include "game/map/map_camera_init_position.h"
#include "game/map/map_file.h"
#include "game/map/map_manager.h"
#include "game/map/nature.h"
#include "game/progress/level_data.h"
#include "game/scenes/ui_kit.h"

#include <map>
#include <memory>

namespace Gribo {
namespace {

using engine::Color;
using engine::Vector3;
namespace palette = ui::palette;

// Used for the camera's offset and for the sun's shadow distance, so raising the camera also
// stretches the shadows' reach.
constexpr float kCameraHeight = 19.0f;
// Together with the height it sets the viewing angle: 19 up and 7 back look down at about 70
// degrees, from some 20.2 units away.
constexpr float kCameraBack = 7.0f;

// Creates an object under the parent, or at the root of the scene when the parent is null.
engine::SceneObject& Child(engine::Scene& scene, const char* name, engine::SceneObject* parent = nullptr)
{
    return scene.CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
}

// Sets the sun, the sky from the file's two colours, and the sea around the ground.
void BuildSkyAndWater(engine::Scene& scene, const MapFile& file)
{
    engine::SceneObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetRotation(engine::LookRotation(glm::normalize(Vector3(0.35f, -1.0f, 0.45f))));
    auto& sun = sunObject.AddComponent<engine::Light>();
    sun.m_intensity = 1.05f;
    sun.m_shadowStrength = 0.55f;
    // 19 * 2.5 = 47.5 units, well past the 20.2 or so between the camera and the point it looks
    // at.
    sun.m_shadowDistance = kCameraHeight * 2.5f;
    if (auto* render = scene.GetEngine().GetService<engine::RenderService>())
    {
        render->Settings().m_sky = engine::MakeSkyMaterial(file.m_skyTop, file.m_skyBottom);
        // Has to follow the new sky, as the environment light is worked out from it.
        render->RefreshEnvironmentLighting();
    }
    // The sea the ground stands in.
    engine::SceneObject& sea = scene.CreateObject("Sea");
    // Below height 0, where the islands' ground lies, so the sea does not cover it.
    sea.GetTransform().SetPosition(Vector3(0.0f, -0.6f, 0.0f));
    auto& renderer = sea.AddComponent<engine::MeshRenderer>();
    // The extra 120 puts 60 units of water beyond each edge of a map centred on the origin; a 40
    // by 30 world gets a sea of 160 by 150.
    renderer.SetMesh(
        engine::MakePlane(file.m_frame.m_worldSize.x + 120.0f, file.m_frame.m_worldSize.y + 120.0f));
    renderer.SetSharedMaterial(engine::MakeLitMaterial("Sea", Color(0.2f, 0.55f, 0.78f, 1.0f), 0.8f));
    renderer.m_castShadows = false;
}

// The rig carries the camera, while the target stands apart at the scene root so that the rig can
// follow it. The scene owns all three objects; these are plain pointers to them.
struct CameraRig
{
    engine::SceneObject* m_rig = nullptr;
    engine::SceneObject* m_target = nullptr;
    engine::SceneObject* m_camera = nullptr;
};

CameraRig BuildCameraObjects(engine::Scene& scene)
{
    CameraRig rig;
    rig.m_target = &scene.CreateObject("CameraTarget");
    rig.m_rig = &scene.CreateObject("CameraRig");
    // As a child of the rig the camera keeps its offset and angle wherever the rig goes.
    engine::SceneObject& cameraObject = Child(scene, "Main Camera", rig.m_rig);
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    const Vector3 offset(0.0f, kCameraHeight, -kCameraBack);
    cameraObject.GetTransform().SetLocalPosition(offset);
    // Looks back at the rig's own position. Up is +Z, so the map's far side is at the top of the
    // screen, and the rotation stays defined even for a view straight down, where +Y would run
    // along the view direction.
    cameraObject.GetTransform().SetLocalRotation(engine::LookRotation(-offset, Vector3(0.0f, 0.0f, 1.0f)));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(42.0f);
    camera.SetClipPlanes(0.3f, 120.0f);
    rig.m_camera = &cameraObject;
    return rig;
}

// An island's component with its root object. Both belong to the scene and are valid only as long
// as it is.
struct BuiltIsland
{
    Island* m_island = nullptr;
    engine::SceneObject* m_root = nullptr;
};

// Builds one island from its map object and its level: tap box, look, animator and sound first,
// then the Island component, whose settings refer to all of them. A missing animation or audio
// service leaves the controller or the clips unset, and the island is built all the same.
BuiltIsland BuildIsland(engine::Scene& scene, engine::SceneObject& mapParent, const LevelObject& object,
                        std::shared_ptr<const LevelData> level, const MapFile& file, const ShaderID& shaderID)
{
    engine::Engine& engine = scene.GetEngine();
    // Levels count from 0 in the data and from 1 in names, so level 0 gives "Island1".
    engine::SceneObject& root =
        Child(scene, ("Island" + std::to_string(level->p_level() + 1)).c_str(), &mapParent);
    root.GetTransform().SetPosition(object.m_position);
    // The tap target: above the ground, so the camera's obstacle test at ground height never meets it.
    auto& tap = root.AddComponent<engine::BoxCollider>();
    // Reaches from 0.3 to 1.5 in height, 0.6 either side of the centre. An obstacle box placed at
    // height 0 ends at 0.3, so the two do not overlap.
    tap.SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    tap.SetSize(Vector3(3.0f, 1.2f, 3.0f));
    tap.SetTrigger(true);
    const IslandLook look = MakeIslandLook(root.GetTransform(), *level, object.Color("atmosphereColor"));
    // The body starts at scale zero, so activating the root does not make it pop up at full size.
    look.m_body->GetTransform().SetLocalScale(Vector3(0.0f));

    auto& animator = root.AddComponent<engine::Animator>();
    auto& source = root.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetOutputGroup("UI");
    root.AddComponent<AnimatorEventPlayAudio>(engine::Ref<engine::AudioSource>(source),
                                              engine::Vector2(1.0f));
    Island::Settings settings;
    if (auto* animation = engine.GetService<engine::AnimationService>())
    {
        animator.SetController(animation->FindController("island"));
    }
    if (auto* audio = engine.GetService<engine::AudioService>())
    {
        settings.m_audioError = audio->Bank().Clip("error");
        settings.m_audioActivate = audio->Bank().Clip("whoosh");
    }
    // The pointer is empty after this move, so the name and the look above have to read the level
    // before it.
    settings.m_levelData = std::move(level);
    settings.m_playerData = &PlayerDataAsset(engine);
    settings.m_infosGoalsList = look.m_goals;
    settings.m_animator = animator;
    settings.m_atmosphereRenderer = look.m_atmosphere;
    settings.m_go = root;
    settings.m_activateDelay = object.Float("activateDelay");
    settings.m_audioSource = source;
    settings.m_shaderID = &shaderID;
    settings.m_triangleGameObject = look.m_triangle;
    settings.m_triangleRenderer = look.m_triangleRenderer;
    settings.m_triangles = RequiredCharacterSigns();
    settings.m_victoryColorFace = file.m_victoryColorFace;
    settings.m_victoryColorSide = file.m_victoryColorSide;
    settings.m_numberBlockRenderer = look.m_numberBlock;
    settings.m_tropheObject = look.m_trophy;
    settings.m_effectColor = object.Color("effectColor");
    // Added last, once each object its settings refer to exists.
    Island& island = root.AddComponent<Island>(std::move(settings));
    root.SetActive(false);
    return {&island, &root};
}

// Lays a row of flat dots between two islands and merges them into one mesh, so a path is a single
// renderer. The dots are placed in world coordinates, which works because the path and its parent
// stay at the origin; moving either would shift the dots.
void BuildPath(engine::Scene& scene, engine::SceneObject& parent, const Vector3& from, const Vector3& to,
               Island& target)
{
    engine::SceneObject& path = Child(scene, "Path", &parent);
    const float length = glm::distance(from, to);
    // About one dot per 0.55 units: a length of 6 gives 10 steps of 0.6. The minimum of 2 leaves a
    // dot in the middle even when the islands almost touch.
    const int dots = std::max(2, static_cast<int>(length / 0.55f));
    std::vector<engine::MeshPlacement> placements;
    const auto dot = engine::MakeCylinder(0.09f, 0.04f, 12);
    // Starts at 1 and stops before the end, so no dot lies on the centre of either island; 10
    // steps make 9 dots.
    for (int i = 1; i < dots; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(dots);
        // Raised by 0.05 to keep the discs, 0.04 high, clear of the ground.
        placements.push_back(
            {dot, glm::translate(glm::mat4(1.0f), glm::mix(from, to, t) + Vector3(0.0f, 0.05f, 0.0f))});
    }
    auto& renderer = path.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::MergeMeshes(placements));
    renderer.SetSharedMaterial(engine::MakeLitMaterial("PathDot", palette::kText, 0.2f));
    renderer.m_castShadows = false;
    path.SetActive(false);
    // The path goes to the island it leads to, not to the one it starts from.
    target.SetPathToHere(path);
}

// Builds one piece of scenery from its kind and gives it a Nature component. The parts are laid
// out at full size under a root that starts tiny, so the growth is a matter of the root's scale
// alone.
engine::SceneObject& SceneryLook(engine::Scene& scene, engine::SceneObject& parent, const LevelObject& object)
{
    engine::SceneObject& root = Child(scene, ("Scenery" + std::to_string(object.m_id)).c_str(), &parent);
    root.GetTransform().SetPosition(object.m_position);
    const std::string& kind = object.String("kind");
    // Adds one shape under the root; the name serves for both the object and its material.
    const auto part = [&](const char* name, engine::MeshPtr mesh, const Color& color, const Vector3& at) {
        engine::SceneObject& p = Child(scene, name, &root);
        p.GetTransform().SetLocalPosition(at);
        auto& r = p.AddComponent<engine::MeshRenderer>();
        r.SetMesh(std::move(mesh));
        r.SetSharedMaterial(engine::MakeLitMaterial(name, color, 0.2f));
    };
    const Color leaf(0.22f, 0.62f, 0.3f, 1.0f);
    // The library's tree and rock when it has them; plain shapes for the rest.
    const engine::Model* model =
        kind == "tree" || kind == "rock" ? engine::FindModel(scene.GetEngine(), kind) : nullptr;
    // Null for a pine, a bush or an unknown kind, and for a tree or rock the library lacks; the
    // shapes below then take over.
    if (model != nullptr)
    {
        engine::SceneObject& copy = engine::InstantiateModel(scene, *model, &root.GetTransform());
        // Scales the copy and not the root, whose scale is kept for growing and shrinking.
        copy.GetTransform().SetLocalScale(Vector3(kind == "tree" ? 0.7f : 0.6f));
    }
    else if (kind == "tree")
    {
        part("Trunk", engine::MakeCylinder(0.09f, 0.5f, 10), Color(0.45f, 0.3f, 0.18f, 1.0f),
             Vector3(0, 0.25f, 0));
        part("Crown", engine::MakeSphere(0.38f, 16, 10), leaf, Vector3(0, 0.72f, 0));
    }
    else if (kind == "pine")
    {
        part("Trunk", engine::MakeCylinder(0.07f, 0.3f, 10), Color(0.45f, 0.3f, 0.18f, 1.0f),
             Vector3(0, 0.15f, 0));
        part("Crown", engine::MakeCone(0.34f, 0.9f, 14), Color(0.12f, 0.45f, 0.3f, 1.0f),
             Vector3(0, 0.72f, 0));
    }
    else if (kind == "rock")
    {
        part("Rock", engine::MakeSphere(0.3f, 10, 6), Color(0.6f, 0.6f, 0.64f, 1.0f), Vector3(0, 0.12f, 0));
    }
    else if (kind == "bush")
    {
        part("Bush", engine::MakeSphere(0.26f, 12, 8), Color(0.3f, 0.7f, 0.32f, 1.0f), Vector3(0, 0.16f, 0));
    }
    else
    {
        // Any other kind, a misspelt one included, becomes a flower.
        part("Stem", engine::MakeCylinder(0.025f, 0.3f, 6), leaf, Vector3(0, 0.15f, 0));
        part("Bloom", engine::MakeSphere(0.09f, 10, 6), palette::kPink, Vector3(0, 0.32f, 0));
    }
    Nature::Settings nature;
    nature.m_go = root;
    nature.m_scaleBig = Vector3(object.Float("scale"));
    nature.m_scaleLittle = Vector3(0.01f);
    nature.m_growingSpeed = object.Float("growingSpeed");
    // Growing runs from 0.01 up to the object's scale and the curve below from that scale down to
    // 0. With a scale of 1.2 they go from 0.01 to 1.2 and from 1.2 to 0.
    nature.m_curveStart = engine::AnimationCurve::EaseInOut(0.0f, 0.01f, 1.0f, object.Float("scale"));
    nature.m_curveEnd = engine::AnimationCurve::EaseInOut(0.0f, object.Float("scale"), 1.0f, 0.0f);
    root.AddComponent<Nature>(nature);
    // Equal to the start of the growing curve and to the little scale, so growth begins without a
    // jump.
    root.GetTransform().SetLocalScale(Vector3(0.01f));
    root.SetActive(false);
    return root;
}

// Makes the one glow used for reveals. The root is returned, and the renderer and animator come
// back through the two reference parameters.
engine::SceneObject& BuildEffect(engine::Scene& scene, engine::Ref<engine::MeshRenderer>& renderer,
                                 engine::Ref<engine::Animator>& animator)
{
    engine::SceneObject& effect = scene.CreateObject("RevealEffect");
    auto material =
        std::make_shared<engine::Material>("RevealEffect", engine::MaterialShader::TintedGradient);
    material->SetBlendMode(engine::BlendMode::Transparent);
    engine::SceneObject& glow = Child(scene, "Glow", &effect);
    // The glow floats above the root, so the root itself can be put right at a point on the
    // ground.
    glow.GetTransform().SetLocalPosition(Vector3(0.0f, 0.6f, 0.0f));
    auto& mesh = glow.AddComponent<engine::MeshRenderer>();
    mesh.SetMesh(MakeGlowDisc(3.2f, 48));
    mesh.SetSharedMaterial(material);
    mesh.m_castShadows = false;
    mesh.m_receiveShadows = false;
    auto& anim = effect.AddComponent<engine::Animator>();
    if (auto* animation = scene.GetEngine().GetService<engine::AnimationService>())
    {
        anim.SetController(animation->FindController("map_effect"));
    }
    // Hidden by a zero scale and not by deactivating, so the animator stays active.
    effect.GetTransform().SetLocalScale(Vector3(0.0f));
    renderer = mesh;
    animator = anim;
    return effect;
}

// The button gets a canvas of its own, which BuildMapScene later finds again by climbing from the
// button.
ButtonRef BuildHomeButton(engine::Scene& scene)
{
    engine::SceneObject& canvas = ui::MakeCanvas(scene, "MapCanvas", ui::sorting::kScene);
    ui::ButtonDesc home;
    home.m_name = "BtnHome";
    home.m_placement = ui::Placement::At({0.0f, 1.0f}, {150.0f, -150.0f}, {190.0f, 190.0f});
    home.m_color = palette::kPink;
    home.m_cornerRadius = 95.0f;
    home.m_icon = engine::Icon::Home;
    home.m_clickSound = "click_back";
    home.m_isBackButton = true;
    home.m_startActive = false;
    return ui::MakeButton(canvas.GetTransform(), home);
}

} // namespace

// Builds the whole scene from a map that has already been read. The file is shared by all loads of
// the scene and is left unchanged.
void BuildMapScene(engine::Scene& scene, const MapFile& file)
{
    engine::Engine& engine = scene.GetEngine();
    const ShaderID& shaderID = engine.GetAssets().GetOrAdd<ShaderID>("ShaderID");
    // A copy, because the palette is replaced for the ground while the file is const.
    LevelFile ground = file.m_frame;
    ground.m_palette = "meadow";
    BuildLevelBricks(scene, ground);
    BuildSkyAndWater(scene, file);

    // Islands of the levels the game has, in level order; the catalogue is read at run time.
    const auto* catalogue = engine.GetAssets().Find<LevelCatalogue>(kLevelCatalogueAsset);
    std::map<int, std::shared_ptr<const LevelData>> levels;
    if (catalogue != nullptr)
    {
        for (const LevelCatalogue::Entry& entry : catalogue->Entries())
        {
            if (entry.m_levelData)
            {
                // Entries without level data are passed over, and emplace keeps the first entry
                // when a number occurs twice. With no catalogue the map simply gets no islands.
                levels.emplace(entry.m_number, entry.m_levelData);
            }
        }
    }
    engine::SceneObject& mapParent = scene.CreateObject("Islands");
    engine::SceneObject& natureParent = scene.CreateObject("Scenery");
    engine::SceneObject& paths = scene.CreateObject("Paths");
    std::vector<engine::Ref<Island>> islands;
    // Both maps are keyed by object id, as paths name their ends by id.
    std::map<int, BuiltIsland> byObject;
    std::map<int, Vector3> placed;
    for (const LevelObject& object : file.m_frame.m_objects)
    {
        if (object.m_class == "Island")
        {
            // Noted even when the level turns out to be missing; paths check byObject before they
            // use a position.
            placed[object.m_id] = object.m_position;
            const auto level = levels.find(object.Int("level"));
            if (level == levels.end())
            {
                // The game does not have this level, or an earlier object has already taken it.
                continue;
            }
            const BuiltIsland built = BuildIsland(scene, mapParent, object, level->second, file, shaderID);
            islands.emplace_back(*built.m_island);
            byObject[object.m_id] = built;
            // Each level gets one island at most, and what remains in the map afterwards is the
            // list of levels without one.
            levels.erase(level);
        }
        else if (object.m_class == "Scenery")
        {
            SceneryLook(scene, natureParent, object);
        }
        else if (object.m_class == "Obstacle")
        {
            engine::SceneObject& block = Child(scene, "Obstacle", nullptr);
            block.GetTransform().SetPosition(object.m_position);
            auto& box = block.AddComponent<engine::BoxCollider>();
            // An invisible box: the object has no renderer. The two numbers of the size are its
            // extents along x and z, and the height is fixed.
            box.SetSize(Vector3(object.m_size.x, 0.6f, object.m_size.y));
        }
    }
    for (const auto& [number, data] : levels)
    {
        // The number counts from 0, so 4 is reported as level 5.
        engine::LogWarning("map", file.m_frame.m_path, "level %d has no island on the map", number + 1);
    }
    // A second pass, since a path may stand in the file before the islands it joins.
    for (const LevelObject& object : file.m_frame.m_objects)
    {
        if (object.m_class != "Path")
        {
            continue;
        }
        // Both ends must stand on the map: a level still being made leaves its paths out too.
        const auto to = byObject.find(object.Object("to"));
        if (to != byObject.end() && byObject.count(object.Object("from")) == 1)
        {
            // Both ids are in byObject, and each id there was put in placed first, so these
            // lookups find real positions and add no empty ones.
            BuildPath(scene, paths, placed[object.Object("from")], placed[to->first], *to->second.m_island);
        }
    }

    engine::SceneObject& all = scene.CreateObject("AllIslands");
    // The camera's starting position, the manager and the focus all work from this one list, which
    // follows the order of the objects in the file.
    AllIslands& allIslands = all.AddComponent<AllIslands>(islands);

    // Placed first: the camera reads its target's position when it wakes.
    engine::SceneObject& placement = scene.CreateObject("CameraInitPosition");
    CameraRig rig = BuildCameraObjects(scene);
    MapCameraInitPosition::Settings init;
    init.m_cameraTransform = *rig.m_rig;
    init.m_rayTargetTransform = *rig.m_target;
    init.m_allIslands = allIslands;
    placement.AddComponent<MapCameraInitPosition>(init);
    MapCamera2::Settings cameraSettings;
    cameraSettings.m_tr = *rig.m_rig;
    cameraSettings.m_target = *rig.m_target;
    cameraSettings.m_layerMask = engine::LayerMask::Of(kLevelBricksLayer);
    cameraSettings.m_timerLimit = file.m_timerLimit;
    // Smooth times for a glide that keeps up with the finger: the rig restarts from rest every frame.
    cameraSettings.m_speedCameraPC = 0.06f;
    cameraSettings.m_speedCameraMobile = 0.09f;
    MapCamera2& camera = rig.m_rig->AddComponent<MapCamera2>(cameraSettings);
    // The camera does not answer to the player at first; the manager and the focus both get a
    // reference to it.
    camera.p_isInteractable(false);
    auto& listener = rig.m_camera->AddComponent<engine::AudioListener>();

    MapCameraDistance::Settings reveal;
    reveal.m_detectionLimit = file.m_detectionLimit;
    // The target here, whereas MapCamera2 gets the rig under the same field name: distances are
    // taken from the point looked at, not from the camera.
    reveal.m_tr = *rig.m_target;
    reveal.m_islandDistances = file.m_islandDistances;
    reveal.m_natureDistances = file.m_natureDistances;
    // Scenery and islands have separate parents, so each group can have distances of its own.
    reveal.m_natureParent = natureParent;
    reveal.m_mapParent = mapParent;
    scene.CreateObject("MapCameraDistance").AddComponent<MapCameraDistance>(reveal);

    MapManager::Settings manager;
    manager.m_audioListener = listener;
    manager.m_homeButton = BuildHomeButton(scene);
    manager.m_timeBeforePlaying = file.m_timeBeforePlaying;
    manager.m_cameraScript = camera;
    manager.m_allIslands = allIslands;
    // Also fills the manager's effect renderer and animator, so it must run before the settings
    // are handed over.
    manager.m_effectTransform = BuildEffect(scene, manager.m_effectRenderer, manager.m_effectAnimator);
    manager.m_shaderID = &shaderID;
    scene.CreateObject("MapManager").AddComponent<MapManager>(manager);

    IslandFocus::Settings focus;
    focus.m_allIslands = allIslands;
    focus.m_camera = camera;
    // Needs the home button to exist already. BuildHomeButton puts it under a canvas, so the
    // search upwards has something to find.
    focus.m_canvas = *manager.m_homeButton.m_gameObject()->GetComponentInParent<engine::Canvas>();
    scene.CreateObject("IslandFocus").AddComponent<IslandFocus>(focus);
}

// Reads the map and registers its scene. A file that cannot be used is logged with its report, and
// the scene is registered all the same.
void RegisterMapScene(engine::Engine& engine)
{
    MapReadResult read = ReadMapFile(MapFilePath());
    if (!read.m_file)
    {
        engine::LogError("map", MapFilePath(), "the world map cannot be used:\n%s",
                         read.m_report.Text().c_str());
    }
    // The fallback is a default MapFile, so the builder always has a map to work from.
    std::shared_ptr<const MapFile> file = read.m_file ? read.m_file : std::make_shared<const MapFile>();
    // The lambda holds its own shared pointer, which keeps the map alive as long as the
    // registration. Edits to the file on disk have no effect until this function runs again.
    engine.GetSceneRegistry().Register(GameManager::StateName(GameManager::State::Map),
                                       [file](engine::Scene& scene) { BuildMapScene(scene, *file); });
}

} // namespace Gribo
