// SimpleBaseManager: checks the puzzle's tiles after every turn. A check that finds every tile
// correct performs the victory action and plays the victory sound (each time); the first check
// that finds a solved puzzle broken plays the failure sound and performs the failure action. The
// level's manager is the last one created (static).
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace Gribo {

class SimpleBaseTurn;

class SimpleBaseManager : public engine::Behaviour
{
public:
    struct Settings
    {
        std::vector<engine::Ref<SimpleBaseTurn>> m_allSimpleBaseTurn;
        engine::Ref<engine::AudioSource> m_audioSource;
        engine::ClipPtr m_audioClipVictory;
        float m_pitchVictory = 1.0f;
        engine::ClipPtr m_audioClipFailure;
        float m_pitchFailure = 1.0f;
    };

    explicit SimpleBaseManager(const Settings& settings);
    SimpleBaseManager(const SimpleBaseManager& other) = default;
    ~SimpleBaseManager() override;

    /// Checks the tiles through the level's manager; nothing when there is none.
    static void CheckAllBases();
    static SimpleBaseManager* p_me() { return _me; }
    bool p_isSoundOk() const { return _isSoundOk; }

protected:
    void Awake() override;
    void Start() override;

    virtual void DoThingWhenFailure() = 0;
    virtual void DoThingWhenVictory() = 0;

private:
    void Check();

    std::vector<engine::Ref<SimpleBaseTurn>> _allSimpleBaseTurn;
    static SimpleBaseManager* _me;
    bool _isSoundOk = false;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::ClipPtr _audioClipVictory;
    float _pitchVictory = 1.0f;
    engine::ClipPtr _audioClipFailure;
    float _pitchFailure = 1.0f;
};

} // namespace Gribo
