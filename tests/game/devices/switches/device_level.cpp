/*
 * Reads a fixture map, builds its scene inside a headless game and hands tests the ball to place
 * and push. The constructor runs in a fixed order: player progress, then reading, building and one
 * frame, and last the lookups whose results the accessors return. Those pointers refer to objects
 * that live in the engine of _game, so they are valid as long as the DeviceLevel is.
 * CheckReportWith stands apart: it changes a map in memory and returns what the reader reports,
 * with no scene built.
 */
#include "tests/game/devices/switches/device_level.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "game/flow/game_assets.h"
#include "game/levels/level_prefabs.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "game/progress/player_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace switches_test {
namespace {

Gribo::PrefabRegistry GameRegistry()
{
    Gribo::PrefabRegistry registry;
    Gribo::RegisterLevelPrefabs(registry);
    return registry;
}

} // namespace

std::string FixturePath(const std::string& family, const std::string& file)
{
    return std::string(GRIBO_SOURCE_DIR) + "/tests/game/devices/" + family + "/fixtures/" + file;
}

DeviceLevel::DeviceLevel(const std::string& path, const std::function<void(Gribo::PlayerData&)>& progress)
{
    // The default argument is an empty std::function, and calling one of those throws.
    if (progress)
    {
        progress(Gribo::PlayerDataAsset(_game.Engine()));
    }
    const Gribo::PrefabRegistry registry = GameRegistry();
    const Gribo::LevelReadResult read = Gribo::ReadLevelFile(path, registry);
    // EXPECT records the failure and goes on, so a map that was read but has complaints is still
    // built.
    EXPECT_TRUE(read.m_report.Ok()) << read.m_report.Text();
    if (!read.m_file)
    {
        return;
    }
    _scene = &_game.Engine().CreateScene(read.m_file->m_levelData.m_sceneName);
    Gribo::BuildLevelScene(*_scene, *read.m_file, registry);
    _game.Engine().SetActiveScene(*_scene);
    _game.Step(1);
    _ball = _scene->FindObject("Player");
    _body = _ball->GetComponent<engine::Rigidbody>();
    _state = _ball->GetComponent<Gribo::PlayerState>();
    // Released at once: the tests do not wait for the level's start.
    _body->SetKinematic(false);
    _body->SetUseGravity(true);
}

engine::SceneObject& DeviceLevel::Find(const std::string& name)
{
    engine::SceneObject* object = _scene->FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
}

void DeviceLevel::Launch(const Vector3& position, const Vector3& velocity, int frames)
{
    _ball->GetTransform().SetPosition(position);
    _body->SetVelocity(velocity);
    // Spin left over from an earlier roll would otherwise push the ball sideways or onward at the
    // next contact.
    _body->SetAngularVelocity(Vector3(0.0f));
    _game.Step(frames);
}

std::string CheckReportWith(const std::string& path, int objectId, const std::string& property,
                            const std::string& type, const std::string& value)
{
    std::ifstream in(path, std::ios::binary);
    nlohmann::json map = nlohmann::json::parse(in);
    for (nlohmann::json& layer : map["layers"])
    {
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
            // These four are fields of a Tiled object itself, not entries of its property list, so
            // type plays no part for them.
            if (property == "width" || property == "height" || property == "x" || property == "y")
            {
                object[property] = nlohmann::json::parse(value);
                continue;
            }
            // An object without properties yields a null here: the search finds nothing in it, and
            // push_back turns it into an array.
            nlohmann::json& properties = object["properties"];
            auto it = std::find_if(properties.begin(), properties.end(),
                                   [&](const nlohmann::json& p) { return p["name"] == property; });
            if (it == properties.end())
            {
                properties.push_back({{"name", property}, {"type", type}});
                // push_back can move the elements, so the iterator is taken again; the new entry
                // is the last one.
                it = properties.end() - 1;
            }
            (*it)["value"] = nlohmann::json::parse(value);
        }
    }
    // The changed map goes to the reader as text, so the fixture on disk stays as it was.
    const Gribo::LevelReadResult read = Gribo::ReadLevelText(map.dump(), path, GameRegistry());
    return read.m_report.Ok() ? std::string() : read.m_report.Text();
}

} // namespace switches_test
