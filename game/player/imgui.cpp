/*
 * Keeps a text of the player's squared speed up to date and draws it while the overlay is on.
 * Update handles the key, and OnGUI, run from LateUpdate, rebuilds the rectangle and text before
 * drawing.
 */
#include "game/player/imgui.h"

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/math/scalar.h"
#include "engine/physics/rigidbody.h"
#include "game/player/gravityer.h"

#include <charconv>

namespace Gribo {

IMGUI::IMGUI(const Settings& settings)
    : customLabel(settings.customLabel), _position(settings.m_position), _gravityer(settings.m_gravityer),
      _playerRb(settings.m_playerRb)
{}

IMGUI::IMGUI(const IMGUI& other)
    : Behaviour(other), customLabel(other.customLabel), _position(other._position),
      _gravityer(other._gravityer), _playerRb(other._playerRb)
{}

std::string IMGUI::Label(float squaredSpeed)
{
    std::string text;
    WriteLabel(squaredSpeed, text);
    return text;
}

void IMGUI::WriteLabel(float squaredSpeed, std::string& text)
{
    // Scales to hundredths, rounds and scales back: 12.3456 becomes 1234.56, then 1235, then
    // 12.35.
    const float rounded = engine::Round(squaredSpeed * 100.0f) / 100.0f;
    // The shortest form of a float fits well within 32 characters, so the conversion's error code
    // is not checked.
    char digits[32];
    // The shortest text that reads back as the same float, as the original's number formatting.
    const auto end = std::to_chars(digits, digits + sizeof(digits), rounded).ptr;
    // Rewritten in place every frame: the string keeps its room, so a frame allocates nothing.
    text.assign("player velocity : ");
    text.append(digits, end);
}

void IMGUI::Update()
{
    auto* input = GetEngine().GetService<engine::InputService>();
    if (input != nullptr && input->GetKeyDown(engine::KeyCode::F3))
    {
        _shown = !_shown;
    }
}

void IMGUI::OnGUI()
{
    // Without a body the last text is kept and nothing is drawn.
    if (!_playerRb)
    {
        return;
    }
    _rect = engine::Rect{_position.x, _position.y, customLabel.m_fixedWidth, customLabel.m_fixedHeight};
    const engine::Vector3 velocity = _playerRb->Velocity();
    // Written even while the label is hidden, so p_content stays current.
    WriteLabel(glm::dot(velocity, velocity), _content);
    if (_shown)
    {
        engine::DebugLabel(GetEngine(), _rect, _content, customLabel.m_style);
    }
}

} // namespace Gribo
