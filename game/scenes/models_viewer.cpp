/*
 * Turns the models and moves the camera between the overview and a close-up of one stand. Each
 * update first advances the turntables, then reads the input and passes the chosen stand to Focus,
 * which sets the camera at once, without a blend. The focused index is the shared state: it
 * decides whether a click picks a stand or leaves the close-up, and where the arrow keys continue
 * from.
 */
#include "game/scenes/models_viewer.h"

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"

#include <cmath>

namespace Gribo {
namespace {

// The close-up looks down at the model from the front and high enough that its neighbours stay out of
// the way.
const engine::Vector3 kCloseUpDirection = glm::normalize(engine::Vector3(0.0f, 1.7f, -1.0f));
constexpr float kCloseUpDistancePerRadius = 3.6f;

} // namespace

// Accepts any number: one outside the list counts as -1 and restores the overview. When the camera
// is gone it returns before changing the focused index.
void ModelsViewer::Focus(int stand)
{
    engine::Transform* camera = _settings.m_camera.Get();
    if (camera == nullptr)
    {
        return;
    }
    _focused = stand >= 0 && static_cast<size_t>(stand) < _settings.m_stands.size() ? stand : -1;
    if (_focused < 0)
    {
        camera->SetPositionAndRotation(_settings.m_overviewPosition, _settings.m_overviewRotation);
        return;
    }
    const Stand& focused = _settings.m_stands[static_cast<size_t>(_focused)];
    // The distance grows with the model, plus a fixed 0.8: a radius of 0.87 gives about 3.9.
    const engine::Vector3 eye =
        focused.m_centre + kCloseUpDirection * (focused.m_radius * kCloseUpDistancePerRadius + 0.8f);
    camera->SetPositionAndRotation(eye, engine::LookRotation(focused.m_centre - eye));
}

void ModelsViewer::Update()
{
    // Unscaled time keeps the models turning when game time is stopped. At the default 40 degrees
    // per second a full turn takes 9 seconds.
    const float turn = _settings.m_degreesPerSecond * GetTime().UnscaledDeltaTime();
    const engine::Quaternion step =
        glm::angleAxis(turn * engine::kDegToRad, engine::Vector3(0.0f, 1.0f, 0.0f));
    for (const Stand& stand : _settings.m_stands)
    {
        if (engine::Transform* turntable = stand.m_turntable.Get())
        {
            // The step is multiplied on the left, so it turns about the parent's vertical axis
            // whatever the turntable's present rotation.
            turntable->SetLocalRotation(step * turntable->LocalRotation());
        }
    }
    const auto* input = GetEngine().GetService<engine::InputService>();
    if (input == nullptr)
    {
        return;
    }
    const int count = static_cast<int>(_settings.m_stands.size());
    // One action per frame at most, with the click before the keys. In a close-up a click skips
    // picking and goes back to the overview.
    if (input->GetMouseButtonDown(0))
    {
        const int hit = _focused < 0 ? StandUnderPointer() : -1;
        Focus(hit);
    }
    else if (input->GetKeyDown(engine::KeyCode::Right) && count > 0)
    {
        // From the overview, -1 + 1 selects stand 0; from the last stand the remainder wraps to 0.
        Focus((_focused + 1) % count);
    }
    else if (input->GetKeyDown(engine::KeyCode::Left) && count > 0)
    {
        // Both the overview (-1) and the first stand (0) lead to the last one.
        Focus(_focused <= 0 ? count - 1 : _focused - 1);
    }
    else if (input->GetKeyDown(engine::KeyCode::Escape))
    {
        Focus(-1);
    }
}

// Returns the index of the stand whose centre lies closest to the pointer's ray, or -1 for none.
// Closeness to the ray decides, not closeness to the camera.
int ModelsViewer::StandUnderPointer() const
{
    const auto* input = GetEngine().GetService<engine::InputService>();
    const engine::Camera* camera = engine::Camera::Main(GetEngine());
    if (input == nullptr || camera == nullptr)
    {
        return -1;
    }
    const engine::Vector2 pointer = input->MousePosition();
    const engine::CameraRay ray = camera->ScreenPointToRay(engine::Vector3(pointer, 0.0f));
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < _settings.m_stands.size(); ++i)
    {
        // Distance from the stand's centre to the ray.
        const Stand& stand = _settings.m_stands[i];
        const engine::Vector3 toCentre = stand.m_centre - ray.m_origin;
        // Length of the projection onto the ray, which relies on a direction of unit length.
        // Taking that part away leaves the perpendicular offset.
        const float along = glm::dot(toCentre, ray.m_direction);
        const float distance = glm::length(toCentre - ray.m_direction * along);
        // Stands behind the camera have a negative projection and are skipped. The radius is
        // widened by 1.3 to make picking easier, and the test on best lets the first hit in before
        // bestDistance means anything.
        if (along > 0.0f && distance < stand.m_radius * 1.3f && (best < 0 || distance < bestDistance))
        {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace Gribo
