/*
 * Gives the UI navigation a focus that walks over the islands of the map. Enabling registers the
 * object with the navigation, which then works through the overridden focus methods. Taking or
 * moving the focus rebuilds the list of eligible islands, picks one and hands it to FocusOn, the
 * one place that sets _focused and sends the camera after it. Submitting and the ring's rectangle
 * work from that same reference.
 */
#include "game/map/island_focus.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_service.h"
#include "game/map/all_islands.h"
#include "game/map/island.h"
#include "game/map/map_camera2.h"

#include <algorithm>
#include <limits>

namespace Gribo {

void IslandFocus::OnEnable()
{
    if (auto* ui = GetEngine().GetService<engine::UiService>())
    {
        ui->Navigation().SetWorldFocus(this, _s.m_canvas.Get());
    }
}

void IslandFocus::OnDisable()
{
    if (auto* ui = GetEngine().GetService<engine::UiService>())
    {
        ui->Navigation().ClearWorldFocus(this);
    }
    _focused.Reset();
}

// Built afresh on each call, so an island that was disabled or lost its current level since the
// last step drops out. Islands of equal level keep their order from m_allIslands, which keeps left
// and right steps repeatable.
std::vector<Island*> IslandFocus::Reachable() const
{
    std::vector<Island*> islands;
    if (const AllIslands* all = _s.m_allIslands.Get())
    {
        for (const engine::Ref<Island>& ref : all->m_allIslands)
        {
            Island* island = ref.Get();
            if (island != nullptr && island->IsActiveAndEnabled() && island->p_currentLevel())
            {
                islands.push_back(island);
            }
        }
    }
    std::stable_sort(islands.begin(), islands.end(), [](const Island* a, const Island* b) {
        return a->GetIslandLevel() < b->GetIslandLevel();
    });
    return islands;
}

void IslandFocus::FocusOn(Island& island)
{
    _focused = engine::Ref<Island>(&island);
    if (MapCamera2* camera = _s.m_camera.Get())
    {
        camera->FollowTo(island.GetTransformPosition());
    }
}

bool IslandFocus::TakeFocus()
{
    const std::vector<Island*> islands = Reachable();
    if (islands.empty())
    {
        return false;
    }
    // The island nearest to where the camera looks: the focus starts on what the player sees.
    Island* nearest = islands.front();
    if (const MapCamera2* camera = _s.m_camera.Get())
    {
        float best = std::numeric_limits<float>::max();
        for (Island* island : islands)
        {
            // Measured from the camera's target, not from the gliding rig, and with height
            // flattened. On a tie the strict comparison keeps the island that comes first in level
            // order.
            engine::Vector3 offset = island->GetTransformPosition() - camera->p_targetPosition();
            offset.y = 0.0f;
            if (glm::length(offset) < best)
            {
                best = glm::length(offset);
                nearest = island;
            }
        }
    }
    FocusOn(*nearest);
    return true;
}

bool IslandFocus::MoveFocus(engine::NavDirection direction)
{
    if (direction != engine::NavDirection::Left && direction != engine::NavDirection::Right)
    {
        return false;
    }
    const std::vector<Island*> islands = Reachable();
    const auto at = std::find(islands.begin(), islands.end(), _focused.Get());
    // Also true when nothing is focused, because the list holds no null. The focus is then chosen
    // anew by distance, and false comes back if no island is left.
    if (at == islands.end())
    {
        return TakeFocus();
    }
    // The ends hold the focus: a step past the last island is not a way out of the map.
    const bool next = direction == engine::NavDirection::Right;
    if (next && at + 1 != islands.end())
    {
        FocusOn(**(at + 1));
    }
    else if (!next && at != islands.begin())
    {
        FocusOn(**(at - 1));
    }
    return true;
}

void IslandFocus::SubmitFocus()
{
    if (Island* island = _focused.Get())
    {
        island->OnWorldPointerTap(engine::WorldPointerEvent{});
    }
}

void IslandFocus::DropFocus()
{
    _focused.Reset();
}

std::optional<engine::Rect> IslandFocus::FocusScreenRect() const
{
    const Island* island = _focused.Get();
    engine::Camera* camera = engine::Camera::Main(GetEngine());
    if (island == nullptr || camera == nullptr)
    {
        return std::nullopt;
    }
    const engine::Vector3 centre = island->GetTransformPosition();
    const engine::Vector3 screen = camera->WorldToScreenPoint(centre);
    if (screen.z <= 0.0f)
    {
        return std::nullopt;
    }
    const engine::Vector3 side =
        camera->WorldToScreenPoint(centre + engine::Vector3(_s.m_ringRadius, 0.0f, 0.0f));
    // The ring's world radius turned into screen units, with a floor of 8: a projected 40 gives an
    // 80 by 80 square, a projected 5 gives 16 by 16.
    const float half = std::max(glm::length(engine::Vector2(side) - engine::Vector2(screen)), 8.0f);
    return engine::Rect{screen.x - half, screen.y - half, 2.0f * half, 2.0f * half};
}

} // namespace Gribo
