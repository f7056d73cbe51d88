// LevelRefusalNotice: the visible side of a refused level. When the state machine refuses a level
// (a broken level file, an unknown scene), the notice shows a short message on the main UI canvas
// for a few seconds of real time, over whatever state the game stayed in. The log line with the
// file and the problem is the state machine's.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

#include <string>

namespace engine {
class SceneObject;
class TextLabel;
} // namespace engine

namespace Gribo {

class LevelRefusalNotice final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// The notice's panel, hidden until a refusal.
        engine::Ref<engine::SceneObject> m_panel;
        engine::Ref<engine::TextLabel> m_text;
        /// Seconds of real time the notice stays.
        float m_showSeconds = 4.0f;
    };

    LevelRefusalNotice() = default;
    explicit LevelRefusalNotice(Settings settings);
    LevelRefusalNotice(const LevelRefusalNotice& other);

    /// The words shown for a refused level scene.
    static std::string MessageFor(const std::string& sceneName);
    bool IsShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const std::string& sceneName);
    engine::Sequence HideLater(uint64_t showing);

    engine::Ref<engine::SceneObject> _panel;
    engine::Ref<engine::TextLabel> _text;
    float _showSeconds = 4.0f;
    /// Each showing counts; only the latest one's timer hides the notice.
    uint64_t _showing = 0;
    engine::Subscription _refused;
};

} // namespace Gribo
