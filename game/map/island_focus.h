// IslandFocus: the gamepad and arrow keys on the map. The focus goes from island to island among
// the islands the player has (in level order) with left and right, the camera following the focused
// one; A or Enter taps it as a finger would; up and down hand the focus to the map's buttons. The
// ring is drawn around the island's screen position.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_navigation.h"

namespace Gribo {

class AllIslands;
class Island;
class MapCamera2;

class IslandFocus final : public engine::Behaviour, public engine::NavigationWorldFocus
{
public:
    struct Settings
    {
        engine::Ref<AllIslands> m_allIslands;
        engine::Ref<MapCamera2> m_camera;
        /// The canvas of the map's own buttons, which share the focus with the islands.
        engine::Ref<engine::Canvas> m_canvas;
        /// Metres around an island's centre the ring goes.
        float m_ringRadius = 1.6f;
    };

    IslandFocus() = default;
    explicit IslandFocus(const Settings& settings) : _s(settings) {}
    IslandFocus(const IslandFocus& other) : Behaviour(other), NavigationWorldFocus(other), _s(other._s) {}

    Island* Focused() const { return _focused.Get(); }

    bool TakeFocus() override;
    bool MoveFocus(engine::NavDirection direction) override;
    void SubmitFocus() override;
    void DropFocus() override;
    std::optional<engine::Rect> FocusScreenRect() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The islands the player has, in level order.
    std::vector<Island*> Reachable() const;
    void FocusOn(Island& island);

    Settings _s;
    engine::Ref<Island> _focused;
};

} // namespace Gribo
