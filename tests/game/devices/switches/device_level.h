// A device fixture level played headless: a small .tmj read and built through the game's real
// loader and level classes, with the ball released at once. Tests move the ball by placing it and
// giving it a speed, so every touch is a real contact of the physics.
#pragma once

#include "engine/math/math_types.h"
#include "game/player/player_state.h"
#include "tests/support/game_fixture.h"

#include <functional>
#include <string>

namespace engine {
class Rigidbody;
class Scene;
class SceneObject;
} // namespace engine

namespace Gribo {
class PlayerData;
}

namespace switches_test {

using engine::Vector3;

/// The fixtures' folder of one family ("switches", "puzzle", "teleporters").
std::string FixturePath(const std::string& family, const std::string& file);

class DeviceLevel
{
public:
    /// progress runs on the run's player progress store before the level is built.
    explicit DeviceLevel(const std::string& path,
                         const std::function<void(Gribo::PlayerData&)>& progress = {});

    testing_support::HeadlessGame& Game() { return _game; }
    engine::Scene& Scene() { return *_scene; }
    engine::SceneObject& Find(const std::string& name);
    engine::SceneObject& Ball() { return *_ball; }
    engine::Rigidbody& Body() { return *_body; }
    Gribo::PlayerState& State() { return *_state; }

    void Become(Gribo::PlayerState::State state) { _state->p_state(state); }
    /// Puts the ball at the position with that speed and plays the frames.
    void Launch(const Vector3& position, const Vector3& velocity, int frames);
    void Steps(int frames) { _game.Step(frames); }

private:
    testing_support::HeadlessGame _game;
    engine::Scene* _scene = nullptr;
    engine::SceneObject* _ball = nullptr;
    engine::Rigidbody* _body = nullptr;
    Gribo::PlayerState* _state = nullptr;
};

/// The check report of the fixture with one object's property set (added when absent), or "" when
/// the changed file passes. value is JSON; type is Tiled's ("int", "object", "string"...).
std::string CheckReportWith(const std::string& path, int objectId, const std::string& property,
                            const std::string& type, const std::string& value);

} // namespace switches_test
