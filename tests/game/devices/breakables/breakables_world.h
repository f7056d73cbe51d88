// A player world for the breakables: a floor, the player's ball with its contact relay, the
// character announced as the player state announces it, and the animation controllers loaded.
#pragma once

#include "engine/anim/animation_service.h"
#include "engine/physics/rigidbody.h"
#include "game/levels/level_bricks.h"
#include "game/player/player_state.h"
#include "tests/game/player/player_rig_world.h"

namespace breakables_test {

using player_test::Vector3;
using State = Gribo::PlayerState::State;

class BreakablesWorld : public player_test::PlayerRigWorld
{
public:
    BreakablesWorld()
        : animation(engine.AddService(std::make_unique<engine::AnimationService>(),
                                      engine::AnimationService::kPriority))
    {
        animation.LoadContent(GRIBO_SOURCE_DIR "/content/anim");
        // On the bricks' layer, like a level's floor, so the debris lands on it.
        Floor().SetLayer(Gribo::kLevelBricksLayer);
    }

    engine::SceneObject& Root(const std::string& name, const Vector3& position)
    {
        engine::SceneObject& root = scene.CreateObject(name);
        root.GetTransform().SetPosition(position);
        return root;
    }

    static void Become(State state) { Gribo::PlayerState::m_onStateChange.Raise(state); }

    /// The ball on the floor at the position, rolling with that velocity.
    void Launch(engine::SceneObject& ball, const Vector3& position, const Vector3& velocity)
    {
        ball.GetTransform().SetPosition(position);
        Body(ball).SetVelocity(velocity);
        Body(ball).SetAngularVelocity(Vector3(0.0f));
    }

    engine::AnimationService& animation;
};

} // namespace breakables_test
