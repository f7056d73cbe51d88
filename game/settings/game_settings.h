// Everything the player sets on the settings screen apart from the volumes (those belong to the
// player's save file): how the inputs feel, the keys and buttons, the display, the drawing
// quality. The defaults are the game as it plays without a settings file.
#pragma once

#include "engine/input/input_bindings.h"
#include "engine/input/input_tuning.h"

#include <string>

namespace Gribo {

struct GameSettings
{
    engine::InputTuning m_tuning = engine::InputTuning::Defaults();
    engine::InputBindings m_bindings = engine::InputBindings::Defaults();
    bool m_fullscreen = false;
    bool m_vsync = true;
    /// The frames-per-second label in the bottom left corner, on every scene.
    bool m_showFps = false;
    /// A level in play pauses, through its pause panel, when the window loses focus.
    bool m_pauseOnFocusLoss = true;
    /// "auto", "low", "medium" or "high".
    std::string m_quality = "auto";

    bool operator==(const GameSettings&) const = default;
};

} // namespace Gribo
