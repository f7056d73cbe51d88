// The device's back button, Escape on a desktop. A press goes to the on-screen back button in
// front (the BackButton enabled last: a screen's back, the map's back, a level's pause), as if it
// had been clicked; with none in front (the boot and home screens) it leaves the application, once
// the boot has allowed that. While a BackBlocker is enabled (a screen opening or leaving, a
// transition or a load running) a press with no back button in front does nothing. A gamepad's B
// is the same press while the pad navigates a screen; its Start presses a back button in front too
// but never leaves. BackKey lives in the boot scene, which stays loaded for the whole run.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
}

namespace Gribo {

/// Marks a button as its screen's way back.
class BackButton final : public engine::Behaviour
{
public:
    /// The enabled back button in front, or nullptr.
    static engine::Button* InFront();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Marks an object whose time on screen is a screen or transition in progress: while it is
/// active, Escape never leaves the application.
class BackBlocker final : public engine::Behaviour
{
public:
    static bool AnyEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BackKey final : public engine::Behaviour
{
public:
    /// Whether a press with no back button in front leaves the application.
    void SetLeavesApplication(bool leaves) { _leavesApplication = leaves; }
    bool LeavesApplication() const { return _leavesApplication; }

protected:
    void Update() override;

private:
    bool _leavesApplication = false;
};

} // namespace Gribo
