// A device fixture level: a .tmj file read through the game's loader and prefab classes, built as
// a scene of the headless game and started as the level flow starts it (the ball released). Tests
// then move the ball and let it touch things through real contacts.
#pragma once

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "game/level/level_manager.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "game/player/player_state.h"
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace devices_test {

using engine::Vector3;

inline std::string DeviceFixturePath(const std::string& family, const std::string& file)
{
    return std::string(GRIBO_SOURCE_DIR) + "/tests/game/devices/" + family + "/" + file;
}

class FixtureLevel
{
public:
    FixtureLevel(const std::string& path, const std::string& sceneName)
    {
        auto* registry = game.Engine().GetAssets().Find<Gribo::PrefabRegistry>(Gribo::kPrefabRegistryAsset);
        const Gribo::LevelReadResult read = Gribo::ReadLevelFile(path, *registry);
        EXPECT_TRUE(read.m_report.Ok()) << read.m_report.Text();
        std::shared_ptr<const Gribo::LevelFile> file = read.m_file;
        game.Engine().GetSceneRegistry().Register(
            sceneName, [file, registry](engine::Scene& s) { Gribo::BuildLevelScene(s, *file, *registry); });
        scene = game.Start(sceneName);
        game.Step(2);
        Gribo::LevelManager::m_onLevelCanStart.Raise();
        game.Step(1);
    }

    engine::SceneObject& Object(const std::string& path) const
    {
        engine::SceneObject* object = scene->FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    template <class T> T& Get(const std::string& path) const
    {
        T* component = Object(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    engine::Rigidbody& Ball() const { return Get<engine::Rigidbody>("Player"); }
    Gribo::PlayerState& State() const { return Get<Gribo::PlayerState>("Player"); }

    /// Puts the ball still above the point and lets it fall onto it.
    void DropBallOn(const Vector3& point, int frames = 40)
    {
        Object("Player").GetTransform().SetPosition(point + Vector3(0.0f, 0.6f, 0.0f));
        Ball().SetVelocity(Vector3(0.0f));
        Ball().SetAngularVelocity(Vector3(0.0f));
        game.Step(frames);
    }
    /// Puts the ball at rest on the floor at the point (somewhere that touches nothing).
    void PutBallAt(const Vector3& point, int frames = 20)
    {
        DropBallOn(Vector3(point.x, 0.0f, point.z), frames);
    }

    testing_support::HeadlessGame game;
    engine::Scene* scene = nullptr;
};

} // namespace devices_test
