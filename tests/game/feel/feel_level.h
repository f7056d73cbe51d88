// The feel's fixture level (fixtures/feel.tmj) played headless: read and built through the game's
// real loader and level classes, the ball released at once and moved by placing it with a speed.
#pragma once

#include "engine/math/math_types.h"
#include "tests/support/game_fixture.h"

#include <string>

namespace engine {
class Rigidbody;
class Scene;
class SceneObject;
} // namespace engine

namespace feel_test {

std::string FixturePath();

class FeelLevel
{
public:
    FeelLevel();

    testing_support::HeadlessGame& Game() { return _game; }
    engine::SceneObject& Find(const std::string& path);
    engine::SceneObject& Ball() { return *_ball; }
    engine::Rigidbody& Body() { return *_body; }
    /// Puts the ball at the position with that speed and plays the frames.
    void Launch(const engine::Vector3& position, const engine::Vector3& velocity, int frames);
    void Steps(int frames) { _game.Step(frames); }

private:
    testing_support::HeadlessGame _game;
    engine::Scene* _scene = nullptr;
    engine::SceneObject* _ball = nullptr;
    engine::Rigidbody* _body = nullptr;
};

/// The check report of the fixture with one object's property set to a JSON value (added when
/// absent; x, y, width and height are the object's own), or "" when the changed file passes.
std::string CheckReportWith(int objectId, const std::string& property, const std::string& type,
                            const std::string& value);

} // namespace feel_test
