/*
 * Builds a scene that shows the whole model library on a grid of stands and leaves the interaction
 * to ModelsViewer. The number of models sets the grid's rows, the grid's size sets the camera
 * distance, and that distance in turn sets the far clip plane and the reach of the sky. The camera
 * pose is worked out before the stands, because their labels are turned to match it. Each stand
 * gives back a small record of its turntable, centre and radius, and the viewer receives these
 * together with the camera and its overview pose.
 */
#include "game/scenes/models_scene.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "engine/platform/platform_service.h"
#include "engine/render/camera.h"
#include "engine/render/model.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/level_file.h"
#include "game/prefabs/level_sky.h"
#include "game/scenes/models_viewer.h"
#include "game/scenes/ui_kit.h"

#include <algorithm>
#include <cmath>

namespace Gribo {
namespace {

using engine::Vector3;

constexpr int kColumns = 4;
// Plinths have a radius of 0.7, so neighbours stand 1.7 - 1.4 = 0.3 apart.
constexpr float kCell = 1.7f;
/// Every model is shown this large (its box's longest side), the small characters as the big island.
constexpr float kShownSize = 1.0f;
constexpr float kCameraFieldOfView = 50.0f;
// The overview looks at the grid from the front and above, as a menu would.
const Vector3 kViewDirection = glm::normalize(Vector3(0.0f, 2.4f, -1.0f));

// Creates a plinth with two children: a turntable that carries the model, and a label that stays
// still because it hangs on the stand and not on the turntable. The returned record describes the
// model at its shown size, in world space.
ModelsViewer::Stand BuildStand(engine::Scene& scene, const engine::Model& model, const Vector3& place,
                               engine::Quaternion labelRotation)
{
    const engine::Bounds bounds = model.GetBounds();
    // Extents are half sizes, hence the doubling.
    const float size = std::max({bounds.m_extents.x, bounds.m_extents.y, bounds.m_extents.z}) * 2.0f;
    // A longest side of 2.5 gives a scale of 0.4. The lower limit prevents a division by zero for
    // a model with an empty box.
    const float scale = kShownSize / std::max(size, 1e-3f);

    engine::SceneObject& stand = scene.CreateObject("Stand " + model.Name());
    stand.GetTransform().SetPosition(place);
    auto& plinth = stand.AddComponent<engine::MeshRenderer>(
        engine::MakeCylinder(0.7f, 0.06f, 40), engine::MakeLitMaterial("Plinth", ui::palette::kPanel, 0.3f));
    plinth.m_castShadows = false;

    // The turntable's axis runs through the model's centre; the model stands on the plinth.
    engine::SceneObject& turntable = scene.CreateObject("Turntable", &stand.GetTransform());
    // Half the plinth's height of 0.06, which puts the turntable on its upper face.
    turntable.GetTransform().SetLocalPosition(Vector3(0.0f, 0.03f, 0.0f));
    engine::SceneObject& instance = engine::InstantiateModel(scene, model, &turntable.GetTransform());
    instance.GetTransform().SetLocalScale(Vector3(scale));
    // An object's own scale does not act on its local position, so the offset has to be scaled
    // here. It brings the middle of the box onto the axis and its lowest point to the turntable's
    // height.
    instance.GetTransform().SetLocalPosition(
        Vector3(-bounds.m_center.x, -bounds.Min().y, -bounds.m_center.z) * scale);

    engine::SceneObject& label = scene.CreateObject("Label", &stand.GetTransform());
    label.GetTransform().SetLocalPosition(Vector3(0.0f, 0.05f, -0.72f));
    // A world rotation equal to the overview camera's, so the text lies parallel to the screen in
    // the overview.
    label.GetTransform().SetRotation(labelRotation);
    auto& text = label.AddComponent<engine::TextLabel3D>();
    text.SetText(model.Name());
    text.m_characterSize = 0.14f;
    text.m_color = ui::palette::kText;

    ModelsViewer::Stand out;
    out.m_name = model.Name();
    out.m_turntable = engine::Ref<engine::Transform>(&turntable.GetTransform());
    // Half the diagonal of the scaled box: a cube gives about 0.87. The floor of 0.2 matters only
    // for nearly empty boxes, as any other has a half side of 0.5 after scaling.
    out.m_radius = std::max(glm::length(bounds.m_extents) * scale, 0.2f);
    out.m_centre = place + Vector3(0.0f, 0.03f + bounds.m_extents.y * scale, 0.0f);
    return out;
}

// The levels' own light: the "day" sky preset, its sun, and the standard picture look.
void AddSunAndSky(engine::Scene& scene, float reach)
{
    LevelFile day;
    day.m_sky = "day";
    prefabs::ApplySky(scene, day, reach);
    scene.CreateObject("PostProcessStandard").AddComponent<engine::PostProcessVolume>().m_profile =
        prefabs::StandardLook();
}

} // namespace

void BuildModelsScene(engine::Scene& scene)
{
    engine::Engine& engine = scene.GetEngine();
    engine::ModelLibrary& library = engine::ModelsOf(engine);
    const std::vector<std::string> names = library.Names();
    // Division rounded up: 9 models give 12 / 4 = 3 rows. At least one row is kept for an empty
    // library, so the depth and the sizes derived from it do not become zero.
    const int rows = std::max(1, (static_cast<int>(names.size()) + kColumns - 1) / kColumns);
    const float width = kColumns * kCell;
    const float depth = static_cast<float>(rows) * kCell;

    const auto* platform = engine.GetService<engine::PlatformService>();
    // Converted to float before dividing, since an integer division would turn a portrait ratio
    // into 0. Without a platform service a portrait ratio of 0.5625 is used.
    const float aspect = platform != nullptr ? static_cast<float>(platform->ScreenWidth()) /
                                                   static_cast<float>(platform->ScreenHeight())
                                             : 540.0f / 960.0f;
    const float tanVertical = std::tan(kCameraFieldOfView * 0.5f * engine::kDegToRad);
    // Far enough that the whole grid fits the view, seen slanted.
    const float distance = std::max(depth * 0.56f / tanVertical, width * 0.6f / (tanVertical * aspect));
    const Vector3 centre(0.0f, 0.0f, 0.0f);
    const Vector3 eye = centre + kViewDirection * distance;
    const engine::Quaternion view = engine::LookRotation(centre - eye);

    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    // The viewer's picking asks for Camera::Main, so this camera has to carry the main tag.
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPositionAndRotation(eye, view);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(kCameraFieldOfView);
    camera.SetClipPlanes(0.1f, distance * 6.0f + 40.0f);
    AddSunAndSky(scene, distance + depth + 4.0f);

    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition(Vector3(0.0f, -0.01f, 0.0f));
    auto& groundRenderer = ground.AddComponent<engine::MeshRenderer>(
        engine::MakePlane(width * 12.0f, depth * 12.0f),
        engine::MakeLitMaterial("Ground", ui::palette::kBackground, 0.1f));
    groundRenderer.m_castShadows = false;

    ModelsViewer::Settings settings;
    settings.m_camera = engine::Ref<engine::Transform>(&cameraObject.GetTransform());
    settings.m_overviewPosition = eye;
    settings.m_overviewRotation = view;
    for (size_t i = 0; i < names.size(); ++i)
    {
        // Example with 3 rows: model 5 falls in column 1, row 1, which gives x = 1.5 * 1.7 - 3.4 =
        // -0.85 and z = 2.55 - 2.55 = 0.
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // The first models at the top of the screen (far side), left to right.
        const Vector3 place((static_cast<float>(column) + 0.5f) * kCell - width * 0.5f, 0.0f,
                            depth * 0.5f - (static_cast<float>(row) + 0.5f) * kCell);
        // Stands are added in the order of the names, and that index is what the viewer focuses
        // and steps through with the arrow keys.
        settings.m_stands.push_back(BuildStand(scene, *library.FindModel(names[i]), place, view));
    }
    // The viewer starts with nothing focused, which agrees with the camera already standing at the
    // overview pose.
    scene.CreateObject("Models Viewer").AddComponent<ModelsViewer>(std::move(settings));
}

void RegisterModelsScene(engine::SceneRegistry& registry)
{
    registry.Register(kModelsSceneName, &BuildModelsScene);
}

} // namespace Gribo
