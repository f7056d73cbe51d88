// A player world with the player's usual pieces: a floor, the player ball with its contact relay,
// and drops and teleports that make the ball touch things through real contacts.
#pragma once

#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "game/player/collision_manager.h"
#include "game/player/player_methods.h"
#include "tests/game/player/player_world.h"

#include <string>

namespace player_test {

using engine::Vector3;

class PlayerRigWorld : public PlayerWorld
{
public:
    static constexpr float kBallRadius = 0.25f;

    PlayerRigWorld() { Gribo::RegisterPlayerMethods(); }

    /// A 40 x 40 floor whose top is y = 0.
    engine::SceneObject& Floor() { return Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40)); }

    engine::SceneObject& PlayerBall(const Vector3& position)
    {
        engine::SceneObject& ball = Ball("Player", position, kBallRadius);
        ball.AddComponent<Gribo::CollisionManager>(&Body(ball));
        return ball;
    }

    /// A trigger box, tagged and on a layer.
    engine::SceneObject& Volume(const std::string& name, const Vector3& position, const Vector3& scale,
                                const std::string& tag = "Untagged", int layer = 0,
                                engine::Transform* parent = nullptr)
    {
        engine::SceneObject& volume = Box(name, position, scale, parent);
        volume.GetComponent<engine::BoxCollider>()->SetTrigger(true);
        volume.SetTag(tag);
        volume.SetLayer(layer);
        return volume;
    }

    /// A particle system that plays only when told.
    engine::ParticleSystem& Particles(const std::string& name, engine::Transform* parent = nullptr)
    {
        auto& particles = scene.CreateObject(name, parent).AddComponent<engine::ParticleSystem>();
        particles.m_main.m_playOnAwake = false;
        particles.m_main.m_loop = false;
        return particles;
    }

    /// Puts the ball still at the position and lets it fall for the given steps.
    void Drop(engine::SceneObject& ball, const Vector3& position, int steps = 40)
    {
        ball.GetTransform().SetPosition(position);
        Body(ball).SetVelocity(Vector3(0.0f));
        Steps(steps);
    }
};

} // namespace player_test
