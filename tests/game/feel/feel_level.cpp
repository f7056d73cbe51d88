/*
 * Builds the fixture level in a headless game through the real reader and scene builder, and can
 * also check an altered copy of the same level file. The constructor reads the file, builds the
 * scene, makes it active and plays one frame; only then does it look up the ball and its body,
 * which launches and accessors use from there on. When the read yields no file it reports the
 * failure and leaves those pointers null. The altered copy exists only in memory and goes to the
 * reader as text, so the fixture on disk stays as it is and no scene is built.
 */
#include "tests/game/feel/feel_level.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "game/levels/level_prefabs.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace feel_test {
namespace {

// Makes a fresh registry on each call, so a level check and a level build start from the same
// registrations without sharing state.
Gribo::PrefabRegistry GameRegistry()
{
    Gribo::PrefabRegistry registry;
    Gribo::RegisterLevelPrefabs(registry);
    return registry;
}

} // namespace

std::string FixturePath()
{
    return std::string(GRIBO_SOURCE_DIR) + "/tests/game/feel/fixtures/feel.tmj";
}

FeelLevel::FeelLevel()
{
    // Reading and building get the same registry, so what the reader accepted is built from the
    // same set of prefabs.
    const Gribo::PrefabRegistry registry = GameRegistry();
    const Gribo::LevelReadResult read = Gribo::ReadLevelFile(FixturePath(), registry);
    EXPECT_TRUE(read.m_report.Ok()) << read.m_report.Text();
    if (!read.m_file)
    {
        return;
    }
    _scene = &_game.Engine().CreateScene(read.m_file->m_levelData.m_sceneName);
    Gribo::BuildLevelScene(*_scene, *read.m_file, registry);
    _game.Engine().SetActiveScene(*_scene);
    // The first frame runs before the ball is released below, so whatever that frame does to the
    // body's kinematic and gravity flags is overridden.
    _game.Step(1);
    _ball = _scene->FindObject("Player");
    _body = _ball->GetComponent<engine::Rigidbody>();
    // Released at once: the tests do not wait for the level's start.
    _body->SetKinematic(false);
    _body->SetUseGravity(true);
}

engine::SceneObject& FeelLevel::Find(const std::string& path)
{
    engine::SceneObject* object = _scene->FindObject(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
}

void FeelLevel::Launch(const engine::Vector3& position, const engine::Vector3& velocity, int frames)
{
    _ball->GetTransform().SetPosition(position);
    _body->SetVelocity(velocity);
    // Spin left from an earlier launch would steer the next roll, so it is cleared along with
    // setting the speed.
    _body->SetAngularVelocity(engine::Vector3(0.0f));
    _game.Step(frames);
}

std::string CheckReportWith(int objectId, const std::string& property, const std::string& type,
                            const std::string& value)
{
    std::ifstream in(FixturePath(), std::ios::binary);
    nlohmann::json map = nlohmann::json::parse(in);
    for (nlohmann::json& layer : map["layers"])
    {
        // Layers that hold no objects, such as tile layers, lack this key.
        if (!layer.contains("objects"))
        {
            continue;
        }
        for (nlohmann::json& object : layer["objects"])
        {
            if (object["id"] != objectId)
            {
                continue;
            }
            // These four sit directly on the object instead of in its property list, and the type
            // argument plays no part for them.
            if (property == "width" || property == "height" || property == "x" || property == "y")
            {
                // The value is JSON text: 0 gives a number, while a string must bring its own
                // quotes.
                object[property] = nlohmann::json::parse(value);
                continue;
            }
            nlohmann::json& properties = object["properties"];
            auto it = std::find_if(properties.begin(), properties.end(),
                                   [&](const nlohmann::json& p) { return p["name"] == property; });
            if (it == properties.end())
            {
                // Only an added property takes the given type; one already there keeps its own and
                // just gets the new value. The iterator is taken again because push_back may have
                // moved the array.
                properties.push_back({{"name", property}, {"type", type}});
                it = properties.end() - 1;
            }
            (*it)["value"] = nlohmann::json::parse(value);
        }
    }
    const Gribo::LevelReadResult read = Gribo::ReadLevelText(map.dump(), FixturePath(), GameRegistry());
    return read.m_report.Ok() ? std::string() : read.m_report.Text();
}

} // namespace feel_test
