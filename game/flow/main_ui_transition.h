// MainUITransition: the transition mask, a full-screen image of a colour that changes at every
// transition. Enabling it starts one of four covering animations (integer Next = 1..4); at full
// cover an animation event hands over to the GameManager, and the next PlayNextTransition starts
// an uncovering animation whose end event deactivates the mask. Two transitions in a row never
// share a colour, so the list of colours needs at least two entries.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

#include <vector>

namespace engine {
class Animator;
class Image;
class SceneObject;
} // namespace engine

namespace Gribo {

class MainUITransition final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// Driven by the integer Next; must come before this behaviour on the object.
        engine::Ref<engine::Animator> m_animator;
        engine::Ref<engine::Image> m_image;
        std::vector<engine::Color> m_colors;
        /// Index of the colour in use at start.
        int m_currentColor = 0;
    };

    MainUITransition() = default;
    explicit MainUITransition(Settings settings);
    MainUITransition(const MainUITransition& other);

    void PlayNextTransition();
    /// Animation event at full cover.
    void GameManagerTransitionMaskOnScreen();
    /// Animation event at the end of the uncovering.
    void DisableMe();
    void InitParameter();
    void SetImageColor();
    int GetRandomInt();

    int p_currentColor() const { return _currentColor; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::SceneObject> _go;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Image> _image;
    std::vector<engine::Color> _colors;
    int _currentColor = 0;
};

} // namespace Gribo
