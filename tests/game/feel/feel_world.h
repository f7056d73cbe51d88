// A player world for the feel behaviours: the ball with its contact relay on a floor, and ways to
// set it rolling at a known speed so every knock, roll and hit is a real contact of the physics.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/player/player_rig_world.h"

#include <string>
#include <vector>

namespace feel_test {

using engine::Vector3;

/// A silent clip, told apart by its name.
inline engine::ClipPtr NamedClip(const std::string& name)
{
    return engine::AudioClip::FromFloat(name, 44100, 1, std::vector<float>(441, 0.0f));
}

class FeelWorld : public player_test::PlayerRigWorld
{
public:
    static constexpr float kRadius = player_test::PlayerRigWorld::kBallRadius;

    FeelWorld() : ball(PlayerBall(Vector3(-1.0f, kRadius, 0.0f))), body(Body(ball))
    {
        // Free to roll fast, as the level's ball is.
        body.SetMaxAngularVelocity(100.0f);
    }

    /// A floor box of the given name and tag from x = fromX to toX. Each one lies a hair below the
    /// one before, so the ball rolling along +x drops onto the next instead of striking its edge.
    engine::SceneObject& Ground(const std::string& name, const std::string& tag, float fromX, float toX)
    {
        const float top = -0.002f * static_cast<float>(_grounds++);
        engine::SceneObject& ground =
            Box(name, Vector3((fromX + toX) * 0.5f, top - 0.5f, 0.0f), Vector3(toX - fromX, 1.0f, 20.0f));
        ground.SetTag(tag);
        return ground;
    }

    /// A standing wall across the x axis whose near face is at x.
    engine::SceneObject& Wall(const std::string& name, const std::string& tag, float x, int layer = 0)
    {
        engine::SceneObject& wall = Box(name, Vector3(x + 0.5f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 20.0f));
        wall.SetTag(tag);
        wall.SetLayer(layer);
        return wall;
    }

    /// Puts the ball on the floor at x, rolling (not sliding) along +x at the speed.
    void Roll(float x, float speed, float z = 0.0f)
    {
        ball.GetTransform().SetPosition(Vector3(x, kRadius, z));
        body.SetVelocity(Vector3(speed, 0.0f, 0.0f));
        body.SetAngularVelocity(Vector3(0.0f, 0.0f, -speed / kRadius));
    }

    engine::AudioSource& Source(engine::SceneObject& owner)
    {
        auto& source = owner.AddComponent<engine::AudioSource>();
        source.SetPlayOnAwake(false);
        return source;
    }

    engine::SceneObject& ball;
    engine::Rigidbody& body;

private:
    int _grounds = 0;
};

} // namespace feel_test
