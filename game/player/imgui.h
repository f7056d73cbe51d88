// IMGUI: a debug overlay that prints the player's squared speed, rounded to two decimals, in an
// immediate-mode label at a fixed place of the screen. It keeps the last text it made. A developer's
// tool: the label is drawn only once F3 has turned it on (F3 again turns it off).
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "engine/render/rect.h"
#include "engine/ui/ui_service.h"

#include <string>

namespace engine {
class Rigidbody;
}

namespace Gribo {

class Gravityer;

class IMGUI final : public engine::Behaviour
{
public:
    /// A label style with a fixed size in pixels.
    struct LabelStyle
    {
        engine::DebugLabelStyle m_style;
        float m_fixedWidth = 320.0f;
        float m_fixedHeight = 32.0f;
    };

    /// What the scene sets up.
    struct Settings
    {
        LabelStyle customLabel;
        /// Top-left corner of the label, pixels from the top left of the screen.
        engine::Vector2 m_position{0.0f};
        engine::Ref<Gravityer> m_gravityer;
        engine::Ref<engine::Rigidbody> m_playerRb;
    };

    IMGUI() = default;
    explicit IMGUI(const Settings& settings);
    IMGUI(const IMGUI& other);

    const std::string& p_content() const { return _content; }

    /// "player velocity : " and the squared speed rounded to hundredths (halves to even).
    static std::string Label(float squaredSpeed);
    /// The same text, written over text (keeping its capacity).
    static void WriteLabel(float squaredSpeed, std::string& text);
    /// Whether the label is drawn; off at start, for every overlay of the run.
    static bool Shown() { return _shown; }
    static void SetShown(bool shown) { _shown = shown; }

protected:
    void Update() override;
    // The label is drawn once per frame, after the frame's updates, like any immediate-mode GUI.
    void LateUpdate() override { OnGUI(); }

private:
    void OnGUI();

    static inline bool _shown = false;

    LabelStyle customLabel;
    engine::Vector2 _position{0.0f};
    engine::Rect _rect;
    std::string _content;
    engine::Ref<Gravityer> _gravityer;
    engine::Ref<engine::Rigidbody> _playerRb;
};

} // namespace Gribo
