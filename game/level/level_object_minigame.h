// LevelObjectMinigame: the starter of a minigame. Touched, it hides its collider, closes the
// minigame's area with its wall and starts the minigame (RealStartMinigame, the kind's own part).
// The minigame calls FinishMinigame when it is done: the camera stopper moves away, the id is
// recorded, the minigame's points join the level's coin score, a save is asked for and the starter
// hides itself 0.1 s of game time later. A minigame left unfinished is offered again next play.
#pragma once

#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "game/level/game_object_and_transform.h"
#include "game/level/level_object_base.h"

#include <cstdint>

namespace engine {
class Transform;
}

namespace Gribo {

class LevelContentMinigame;

class LevelObjectMinigame : public LevelObjectBase
{
public:
    enum class WallApparitionType : int32_t
    {
        Scaling = 0,
        EnablingOrDisabling = 1,
    };

    /// What the scene sets up.
    struct Settings : LevelObjectBase::Settings
    {
        /// A camera stopper at the minigame's area; may be absent.
        engine::Ref<engine::Transform> m_cameraStopperTransform;
        /// The wall that closes the area.
        GameObjectAndTransform m_wallParent;
        WallApparitionType m_wallApparitionType = WallApparitionType::Scaling;
        /// The wall's local scale when closed.
        engine::Vector3 m_scalingClosed{1.0f};
        /// The content that owns this minigame.
        engine::Ref<LevelContentMinigame> m_manager;
        /// How far up the camera stopper moves when the minigame ends.
        float m_cameraStopperYAtEnd = 15.0f;
    };

    static constexpr float kHideDelaySeconds = 0.1f;

    void ActivateMe() final;
    /// Called by the minigame when it is done.
    void FinishMinigame(int scoreToAdd);

protected:
    explicit LevelObjectMinigame(const Settings& settings);
    LevelObjectMinigame(const LevelObjectMinigame& other) = default;

    virtual void RealStartMinigame() = 0;

private:
    void CloseWall();

    engine::Ref<engine::Transform> _cameraStopperTransform;
    GameObjectAndTransform _wallParent;
    WallApparitionType _wallApparitionType;
    engine::Vector3 _scalingClosed;
    engine::Ref<LevelContentMinigame> _manager;
    float _cameraStopperYAtEnd;
};

} // namespace Gribo
