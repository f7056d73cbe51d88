// AudioAtContact: on the player, knocks when the ball starts touching something, with the clip of
// the surface's tag (or of the collider's AudioRef) at a volume that grows with the ball's speed.
// A surface the ball has stayed on keeps silent until a while after that lasting contact ended;
// surfaces are told apart by their object's name, so objects sharing a name share the silence.
// The ends of contacts wait in a reused list checked by one timed sequence each frame, so rolling
// from surface to surface allocates nothing once warm; deactivating the object drops them.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "engine/math/math_types.h"
#include "game/player/collision_manager.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
} // namespace engine

namespace Gribo {

class AudioRef;

class AudioAtContact final : public engine::Behaviour
{
public:
    struct AudioAndTags
    {
        std::string m_tagName;
        engine::ClipPtr m_audioClip;
    };

    struct Settings
    {
        /// Tag-to-clip table; the first entry of a tag wins.
        std::vector<AudioAndTags> m_audioAndTags;
        engine::Ref<engine::AudioSource> m_audioSource;
        /// Pitch range of a knock: x lowest, y highest.
        engine::Vector2 m_audioSourcePitch{1.0f, 1.0f};
        engine::Ref<engine::Rigidbody> m_rb;
        /// Speed (m/s) that gives volume 1; faster knocks are louder still.
        float m_velocityMagnitudeMax = 1.0f;
        /// Seconds a surface stays silent after a lasting contact with it ended.
        float m_timerLimit = 0.2f;
    };

    AudioAtContact() = default;
    explicit AudioAtContact(Settings settings);
    AudioAtContact(const AudioAtContact& other) = default;

    /// The volume of the last knock.
    float p_volumeScale() const { return _volumeScale; }
    /// The clip of the last knock; null before the first.
    const engine::ClipPtr& p_lastClip() const { return _lastClip; }
    const std::vector<std::string>& p_collidersStayedOn() const { return _collidersStayedOn; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckKnock(const CollisionManager::ReturnedObject& payload);
    void Knock(engine::Collider& collider);
    void RememberSurface(const CollisionManager::ReturnedObject& payload);
    void ForgetSurfaceLater(const CollisionManager::ReturnedObject& payload);
    engine::Sequence ForgetDueSurfacesEachFrame();
    void ForgetDueSurfaces();

    /// A surface to forget once _timerLimit game seconds have passed since its contact ended.
    struct PendingForget
    {
        std::string m_name;
        double m_endTime = 0.0;
        int64_t m_endFrame = 0;
    };

    std::vector<AudioAndTags> _audioAndTags;
    std::map<std::string, engine::ClipPtr, std::less<>> _dicoAudioClips;
    std::unordered_map<const engine::Collider*, engine::Ref<AudioRef>> _dicoAudioRefs;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Vector2 _audioSourcePitch{1.0f, 1.0f};
    engine::Ref<engine::Rigidbody> _rb;
    float _volumeScale = 0.0f;
    float _velocityMagnitudeMax = 1.0f;
    float _timerLimit = 0.2f;
    std::vector<std::string> _collidersStayedOn;
    engine::ClipPtr _lastClip;
    // The first _pendingCount entries are pending; the rest keep their names' storage for reuse.
    std::vector<PendingForget> _pendingForgets;
    size_t _pendingCount = 0;

    engine::Subscription _enter;
    engine::Subscription _stay;
    engine::Subscription _exit;
};

} // namespace Gribo
