/*
 * Makes a registry of five small prefab classes whose callbacks write to one shared log. Decl
 * fills in a property and Class a prefab with a common build step; MakeTestRegistry then adds the
 * counts, goals, checks and links in which the classes differ. The build step stores an object's
 * root under its id and the Switch's link step looks its gate up by that id, so a gate has to be
 * built before a switch is linked to it. The order of registration counts as well, because the
 * project file tests find classes by index.
 */
#include "tests/game/levels/level_test_prefabs.h"

#include "engine/core/scene.h"
#include "game/levels/level_build.h"
#include "game/levels/validation_report.h"

#include <fstream>
#include <sstream>

namespace levels_test {
namespace {

using Gribo::PropertyDecl;
using Gribo::PropertyType;

// The default range of -1e30 to 1e30 leaves ordinary numbers unbounded, so bool, colour, enum,
// string and object properties can omit it.
PropertyDecl Decl(std::string name, PropertyType type, Gribo::PropertyValue fallback, double lowest = -1e30,
                  double highest = 1e30)
{
    PropertyDecl decl;
    decl.m_name = std::move(name);
    decl.m_type = type;
    decl.m_default = std::move(fallback);
    decl.m_min = lowest;
    decl.m_max = highest;
    decl.m_doc = "test property";
    return decl;
}

Gribo::PrefabClass Class(std::string name, std::vector<PropertyDecl> properties,
                         const std::shared_ptr<BuildLog>& log)
{
    Gribo::PrefabClass prefabClass;
    prefabClass.m_name = std::move(name);
    prefabClass.m_doc = "test class";
    prefabClass.m_properties = std::move(properties);
    // The lambda holds its own shared_ptr to the log, so the log lives as long as a copy of the
    // registry that can still write to it.
    prefabClass.m_build = [log](Gribo::LevelBuild& build, const Gribo::LevelObject& object) {
        // The root is named after class and id, for example "Gate 3"; the link step logs that
        // name.
        engine::SceneObject& root =
            build.Scene().CreateObject(object.m_class + " " + std::to_string(object.m_id));
        root.GetTransform().SetPosition(object.m_position);
        build.SetBuilt(object.m_id, root);
        log->push_back("build " + std::to_string(object.m_id));
    };
    return prefabClass;
}

} // namespace

Gribo::PrefabRegistry MakeTestRegistry(std::shared_ptr<BuildLog> log)
{
    Gribo::PrefabRegistry registry;
    Gribo::PrefabClass player = Class("Player", {}, log);
    player.m_minCount = 1;
    player.m_maxCount = 1;
    registry.Add(player);

    Gribo::PrefabClass coin =
        Class("Coin",
              {Decl("id", PropertyType::Int, 0, 0, 1000), Decl("points", PropertyType::Int, 1, 1, 100)}, log);
    coin.m_goal = Gribo::LevelGoal::GrabbedCoins;
    coin.m_idProperty = "id";
    coin.m_pointsProperty = "points";
    registry.Add(coin);

    Gribo::PrefabClass portal = Class(
        "Portal",
        {Decl("id", PropertyType::Int, 0, 0, 1000), Decl("targetLevel", PropertyType::Int, 1, 0, 99)}, log);
    portal.m_goal = Gribo::LevelGoal::FoundPortals;
    portal.m_idProperty = "id";
    registry.Add(portal);

    PropertyDecl mode = Decl("mode", PropertyType::Enum, std::string("Slide"));
    mode.m_enumValues = {"Slide", "Fade"};
    Gribo::PrefabClass gate = Class("Gate",
                                    {Decl("open", PropertyType::Bool, false),
                                     Decl("delaySeconds", PropertyType::Float, 0.5f, 0.0, 60.0),
                                     Decl("tint", PropertyType::Color, engine::Color(1.0f)), mode},
                                    log);
    // With open true and a delay of 0.5 this reports an error on delaySeconds; the declared
    // defaults, false and 0.5, pass because the gate is closed.
    gate.m_check = [](const Gribo::LevelObject& object, Gribo::ValidationReport& report) {
        if (object.Bool("open") && object.Float("delaySeconds") > 0.0f)
        {
            report.Error(object.m_id, "delaySeconds", "an open gate has no delay");
        }
    };
    registry.Add(gate);

    PropertyDecl target = Decl("gate", PropertyType::Object, Gribo::ObjectRef{});
    target.m_objectClass = "Gate";
    target.m_required = true;
    Gribo::PrefabClass lever =
        Class("Switch", {target, Decl("label", PropertyType::String, std::string())}, log);
    lever.m_link = [log](Gribo::LevelBuild& build, const Gribo::LevelObject& object) {
        // A null root is logged as "nothing" instead of being dereferenced, so a switch without a
        // built gate still leaves its line, such as "link 5 -> nothing".
        engine::SceneObject* gateRoot = build.Built(object.Object("gate"));
        log->push_back("link " + std::to_string(object.m_id) + " -> " +
                       (gateRoot != nullptr ? gateRoot->Name() : std::string("nothing")));
    };
    registry.Add(lever);

    registry.SetLevelFrame([log](Gribo::LevelBuild&) { log->push_back("begin"); },
                           [log](Gribo::LevelBuild&) { log->push_back("end"); });
    return registry;
}

std::string FixturePath(const std::string& name)
{
    return std::string(GRIBO_SOURCE_DIR) + "/tests/game/levels/fixtures/" + name;
}

// Binary mode keeps line endings as they are on disk, which exact comparisons need. A file that
// can't be opened gives an empty string, not an error.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace levels_test
