// A fixture level file read and built through the game's own loader and prefab classes on the
// headless game, with the ball released at once and helpers to put it somewhere with a speed.
#pragma once

#include "engine/core/scene_object.h"
#include "engine/math/math_types.h"
#include "game/player/player_state.h"
#include "tests/support/game_fixture.h"

#include <functional>
#include <string>

namespace engine {
class Rigidbody;
class Scene;
} // namespace engine

namespace device_test {

class DeviceLevel
{
public:
    /// path: relative to the source folder.
    explicit DeviceLevel(const std::string& path);

    testing_support::HeadlessGame game;

    engine::SceneObject& Object(const std::string& path) const;
    template <class T> T& Get(const std::string& path) const
    {
        T* component = Object(path).GetComponent<T>();
        if (component == nullptr)
        {
            Fail("no such component on " + path);
        }
        return *component;
    }
    engine::Rigidbody& Ball() const;
    engine::Vector3 BallPosition() const;
    /// Teleports the ball there (its centre) with that velocity.
    void Throw(const engine::Vector3& position, const engine::Vector3& velocity);
    /// Changes the character through the player's state, as a base does.
    void SetCharacter(Gribo::PlayerState::State state);
    void StepSeconds(double seconds);
    /// Steps until the condition holds; false when it did not within the seconds.
    bool StepUntil(const std::function<bool()>& condition, double seconds);

private:
    [[noreturn]] static void Fail(const std::string& what);

    engine::Scene* _scene = nullptr;
};

} // namespace device_test
