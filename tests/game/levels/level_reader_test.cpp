// Reading a level map: what a good file gives, and what each kind of damage is reported as.
#include "game/levels/level_reader.h"

#include "tests/game/levels/level_test_prefabs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace levels_test {
namespace {

using Json = nlohmann::json;

// Applies one change to a fresh parse of the fixture and reads the result as text. The change
// works on parsed JSON, so the text stays valid JSON and the refusal must come from the level
// checks. The fixture's path goes along because the tileset is looked up from it and the report
// lines start with it.
Gribo::LevelReadResult ReadFixtureWith(const std::function<void(Json&)>& change)
{
    Json map = Json::parse(ReadText(FixturePath()));
    change(map);
    return Gribo::ReadLevelText(map.dump(), FixturePath(), MakeTestRegistry());
}

// Layer 2 is the object layer; 0 is the floor and 1 the group with the walls. The result refers
// into the map, so assigning to it changes the map itself. An id that is absent throws, so a case
// that no longer fits the fixture fails instead of testing nothing.
Json& ObjectWithId(Json& map, int id)
{
    for (Json& object : map["layers"][2]["objects"])
    {
        if (object["id"] == id)
        {
            return object;
        }
    }
    throw std::runtime_error("no such object in the fixture");
}

// Works on the map, a layer or an object alike, since each keeps its properties as a list of name
// and value entries. It finds only properties written in the file: one left to its default throws,
// and a case that needs it has to append it.
Json& Property(Json& node, const std::string& name)
{
    for (Json& property : node["properties"])
    {
        if (property["name"] == name)
        {
            return property;
        }
    }
    throw std::runtime_error("no such property in the fixture");
}

TEST(LevelReaderTest, GoodFileGivesLevelDataBricksAndObjectsWithDefaults)
{
    const Gribo::LevelReadResult read = Gribo::ReadLevelFile(FixturePath(), MakeTestRegistry());
    // ASSERT rather than EXPECT, because the next line dereferences the file, which is null when
    // the level is refused.
    ASSERT_TRUE(read.m_report.Ok()) << read.m_report.Text();
    const Gribo::LevelFile& file = *read.m_file;

    EXPECT_EQ(file.m_levelData.m_level, 4);
    EXPECT_EQ(file.m_levelData.m_sceneName, "FixtureLevel");
    EXPECT_EQ(file.m_levelData.m_totalPoints, 3);
    EXPECT_EQ(file.m_levelData.m_portalsTotal, 1);
    EXPECT_EQ(file.m_levelData.m_characterToFind, Gribo::CharacterToFind::Harvester);
    EXPECT_EQ(file.m_levelData.m_characterRequired, Gribo::CharacterToFind::None);
    EXPECT_EQ(file.m_title, "Fixture");
    EXPECT_EQ(file.m_sky, "day") << "a map property left out takes its default";

    // The map is 8 cells wide and 10 deep, hence 80 floor bricks.
    ASSERT_EQ(file.m_bricks.size(), 80u + 3u)
        << "every floor cell and the three wall cells of the group layer";
    const Gribo::LevelBrick& topLeft = file.m_bricks.front();
    EXPECT_EQ(topLeft.m_surface, "stone");
    const Gribo::LevelBrick& wall = file.m_bricks.back();
    // A wall cell is one brick entry with a height, not one entry per course: this one starts at
    // level 1, on top of the floor, and is 3 high.
    EXPECT_EQ(wall.m_baseLevel, 1);
    EXPECT_EQ(wall.m_height, 3);
    EXPECT_EQ(wall.m_surface, "stone");
    EXPECT_EQ(wall.m_look, "brick") << "the tile's look property, not its surface";

    ASSERT_EQ(file.m_objects.size(), 6u);
    const Gribo::LevelObject& player = file.m_objects[0];
    EXPECT_EQ(player.m_class, "Player");
    // A tile of 32 pixels is one world unit, so the map's centre is pixel (128, 160). The player
    // at pixel (128, 288) is 128 pixels below it, which gives z = -4.
    EXPECT_EQ(player.m_position, engine::Vector3(0.0f, 0.0f, -4.0f))
        << "map centre is the world origin, map y is -z";
    const Gribo::LevelObject& coin = *file.FindObject(3);
    EXPECT_EQ(coin.Int("points"), 1) << "a property Tiled leaves out has the class default";
    const Gribo::LevelObject& portal = *file.FindObject(4);
    // Tiled turns a rectangle clockwise about its top left corner. Here that corner is at world
    // (-2, 3) and the size is 2 x 1, so a quarter turn puts the centre at (-2 - 0.5, 3 - 1) =
    // (-2.5, 2); unrotated it would be (-1, 2.5). The comparison allows for rounding in the
    // rotation.
    EXPECT_NEAR(portal.m_position.x, -2.5f, 1e-5f) << "a rotated rectangle gives its rotated centre";
    EXPECT_NEAR(portal.m_position.z, 2.0f, 1e-5f);
    // The size stays that of the unrotated rectangle; the turn is kept apart in the rotation.
    EXPECT_EQ(portal.m_size, engine::Vector2(2.0f, 1.0f));
    EXPECT_EQ(portal.m_rotationDeg, 90.0f);
    const Gribo::LevelObject& gate = *file.FindObject(5);
    EXPECT_FALSE(gate.Bool("open"));
    EXPECT_FLOAT_EQ(gate.Float("delaySeconds"), 1.5f);
    EXPECT_EQ(gate.String("mode"), "Fade");
    EXPECT_EQ(gate.Color("tint"), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    // A reference is kept as the id of the target object and is looked up with FindObject, here
    // the gate above.
    EXPECT_EQ(file.FindObject(6)->Object("gate"), 5);
}

struct BrokenCase
{
    const char* name;
    std::function<void(Json&)> change;
    const char* message; ///< a line of the report must contain this
};

class BrokenLevel : public ::testing::TestWithParam<BrokenCase>
{};

TEST_P(BrokenLevel, IsRefusedWithAReportNamingWhereAndWhat)
{
    const Gribo::LevelReadResult read = ReadFixtureWith(GetParam().change);
    // A refused level gives no file at all, so a caller cannot pick up a half-read one.
    EXPECT_EQ(read.m_file, nullptr);
    EXPECT_NE(read.m_report.Text().find(GetParam().message), std::string::npos) << read.m_report.Text();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(read.m_report.Text().rfind(FixturePath(), 0), 0u) << "each line names the file";
}

// Each case damages the otherwise good fixture in one way, so the refusal can be put down to it.
// The number cases sit at the edges of the types: 1e300 fits no integer, 1e39 is finite as a
// double but beyond the float maximum of about 3.4e38, and 18446744073709551615 is the largest
// unsigned 64-bit value, which must be reported as above 100 and not wrap round to -1 and fail the
// lower bound.
const BrokenCase kBroken[] = {
    {"UnknownClass", [](Json& m) { ObjectWithId(m, 3)["type"] = "Coyn"; },
     "object 3 (Coyn): unknown class 'Coyn'"},
    {"NoClass", [](Json& m) { ObjectWithId(m, 3)["type"] = ""; }, "object 3: has no class"},
    {"UnknownProperty",
     [](Json& m) {
         // Name, type and value are all given and agree with each other, so only the unknown name
         // is left to complain about.
         ObjectWithId(m, 2)["properties"].push_back({{"name", "colour"}, {"type", "int"}, {"value", 1}});
     },
     "object 2 (Coin) property 'colour': unknown property"},
    {"WrongDeclaredType", [](Json& m) { Property(ObjectWithId(m, 2), "points")["type"] = "float"; },
     "object 2 (Coin) property 'points': is of type 'float', its class declares 'int'"},
    {"WrongValueType", [](Json& m) { Property(ObjectWithId(m, 2), "points")["value"] = "two"; },
     "property 'points': must be a whole number"},
    {"BelowRange", [](Json& m) { Property(ObjectWithId(m, 2), "points")["value"] = 0; },
     "object 2 (Coin) property 'points': must be at least 1"},
    {"HugeNumber", [](Json& m) { Property(ObjectWithId(m, 2), "points")["value"] = 1e300; },
     "property 'points': must be a whole number"},
    {"HugeInteger",
     [](Json& m) { Property(ObjectWithId(m, 2), "points")["value"] = 18446744073709551615ull; },
     "property 'points': must be at most 100"},
    {"FloatNotFinite", [](Json& m) { Property(ObjectWithId(m, 5), "delaySeconds")["value"] = 1e39; },
     "property 'delaySeconds': must be a finite number"},
    {"BadColour", [](Json& m) { Property(ObjectWithId(m, 5), "tint")["value"] = "green"; },
     "property 'tint': must be a colour"},
    {"EnumValueUnknown", [](Json& m) { Property(ObjectWithId(m, 5), "mode")["value"] = "Spin"; },
     "property 'mode': must be one of Slide, Fade"},
    {"EnumOfAnotherType",
     [](Json& m) { Property(ObjectWithId(m, 5), "mode")["propertytype"] = "CharacterToFind"; },
     "property 'mode': is of type \"CharacterToFind\", its class declares 'GateMode'"},
    {"DanglingReference", [](Json& m) { Property(ObjectWithId(m, 6), "gate")["value"] = 42; },
     "object 6 (Switch) property 'gate': refers to object 42, which does not exist"},
    {"ReferenceToWrongClass", [](Json& m) { Property(ObjectWithId(m, 6), "gate")["value"] = 3; },
     "property 'gate': refers to object 3 (Coin), it must be a Gate"},
    {"RequiredReferenceMissing", [](Json& m) { Property(ObjectWithId(m, 6), "gate")["value"] = 0; },
     "property 'gate': must name an object of class Gate"},
    {"DuplicateGoalId", [](Json& m) { Property(ObjectWithId(m, 3), "id")["value"] = 1; },
     "object 3 (Coin) property 'id': id 1 is already used by object 2"},
    {"DuplicateTiledId", [](Json& m) { ObjectWithId(m, 3)["id"] = 2; },
     "object 2 (Coin): its id is used by another"},
    {"PointsDoNotMatch", [](Json& m) { Property(m, "totalPoints")["value"] = 4; },
     "map property 'totalPoints': is 4, the objects placed give 3"},
    {"PortalsDoNotMatch", [](Json& m) { Property(m, "portalsTotal")["value"] = 2; },
     "map property 'portalsTotal': is 2, the level has 1 portal(s)"},
    {"NoPlayerStart", [](Json& m) { m["layers"][2]["objects"].erase(0); },
     "has 0 Player object(s), needs at least 1"},
    {"TwoPlayerStarts",
     [](Json& m) {
         // A copy, so that the new id does not change the first player. Without a new id the
         // report would also hold a duplicate id.
         Json second = ObjectWithId(m, 1);
         second["id"] = 99;
         m["layers"][2]["objects"].push_back(second);
     },
     "has 2 Player object(s), may have at most 1"},
    {"ClassCheck",
     [](Json& m) {
         // The value is valid for the property by itself. Only together with the gate's delay of
         // 1.5 seconds is it refused, by the check of the class and not that of a single property.
         ObjectWithId(m, 5)["properties"].push_back({{"name", "open"}, {"type", "bool"}, {"value", true}});
     },
     "object 5 (Gate) property 'delaySeconds': an open gate has no delay"},
    {"NoSceneName", [](Json& m) { Property(m, "sceneName")["value"] = ""; },
     "map property 'sceneName': must name"},
    {"LevelNegative", [](Json& m) { Property(m, "level")["value"] = -1; },
     "map property 'level': must be at least 0"},
    {"UnknownMapProperty",
     [](Json& m) {
         m["properties"].push_back({{"name", "gravity"}, {"type", "float"}, {"value", 1}});
     },
     "map property 'gravity': unknown property"},
    {"NoLayers", [](Json& m) { m.erase("layers"); }, "'layers' must be a list"},
    {"NoFloor", [](Json& m) { m["layers"].erase(0); }, "has no floor"},
    {"GidOutOfRange", [](Json& m) { m["layers"][0]["data"][5] = 77; },
     "layer 'floor': cell (5, 0) holds tile 77, which no tileset gives a surface type"},
    {"CellNotANumber", [](Json& m) { m["layers"][0]["data"][3] = "x"; },
     "layer 'floor': cell (3, 0) is not a tile id"},
    {"DataTooShort", [](Json& m) { m["layers"][0]["data"].erase(0); },
     "layer 'floor': 'data' must list 80 cells"},
    {"Base64Layer", [](Json& m) { m["layers"][0]["encoding"] = "base64"; }, "must be stored as CSV"},
    {"WallHeightOutOfRange", [](Json& m) { Property(m["layers"][1]["layers"][0], "height")["value"] = 40; },
     "layer 'low wall': property 'height': must be at most 16"},
    {"TwoFloorLayersOnOneCell", [](Json& m) { m["layers"].push_back(m["layers"][0]); },
     "cell (0, 0) already has a floor brick in another layer"},
    {"MapTooLarge", [](Json& m) { m["width"] = 300; }, "'width' must be a whole number from 1 to 256"},
    {"WrongTileSize", [](Json& m) { m["tilewidth"] = 16; },
     "'tilewidth' must be a whole number from 32 to 32"},
    {"InfiniteMap", [](Json& m) { m["infinite"] = true; }, "the map must not be infinite"},
    {"Isometric", [](Json& m) { m["orientation"] = "isometric"; }, "the map must be orthogonal"},
    {"NotAMap",
     [](Json& m) {
         // Replaces the whole document through the reference. It is still valid JSON, so the
         // parser accepts it and the refusal comes from the kind of the root value.
         m = Json::array({1, 2});
     },
     "is not a Tiled map"},
    {"MissingTileset", [](Json& m) { m["tilesets"][0]["source"] = "nowhere.tsj"; },
     "tileset 'nowhere.tsj' cannot be read"},
    {"NegativeSize", [](Json& m) { ObjectWithId(m, 5)["width"] = -32; },
     "object 5 (Gate): has a negative size"},
    {"OutsideTheMap", [](Json& m) { ObjectWithId(m, 3)["x"] = 5000; },
     "object 3 (Coin): lies outside the map"},
    {"PositionNotANumber", [](Json& m) { ObjectWithId(m, 3)["y"] = "top"; },
     "object 3 (Coin): 'y' must be a number"},
    {"TemplateInstance", [](Json& m) { ObjectWithId(m, 3)["template"] = "coin.tx"; },
     "object 3 (Coin): is a template instance"},
    {"Polygon", [](Json& m) { ObjectWithId(m, 5)["polygon"] = Json::array(); },
     "object 5 (Gate): is a polygon"},
    {"PropertiesNotAList", [](Json& m) { ObjectWithId(m, 2)["properties"] = 3; },
     "object 2 (Coin): 'properties' must be a list"},
    {"PropertyWithoutName", [](Json& m) { ObjectWithId(m, 2)["properties"].push_back(Json::object()); },
     "object 2 (Coin): a property without a name"},
    {"ObjectWithoutId", [](Json& m) { ObjectWithId(m, 2).erase("id"); }, "an object without a valid 'id'"},
    {"TypeOfWrongKind", [](Json& m) { Property(ObjectWithId(m, 2), "points")["type"] = 7; },
     "property 'points': is of type '7'"},
};
INSTANTIATE_TEST_SUITE_P(Reader, BrokenLevel, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& test) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits and underscores, as
                             // GoogleTest demands.
                             return std::string(test.param.name);
                         });

// Damage done to the text itself, for what a parsed document cannot express: broken syntax, raw
// bytes, extreme nesting and sheer size.
struct DamagedText
{
    const char* name;
    std::function<std::string(const std::string&)> damage;
    const char* message;
};

class DamagedLevelText : public ::testing::TestWithParam<DamagedText>
{};

TEST_P(DamagedLevelText, IsRefusedWithoutThrowing)
{
    const std::string text = GetParam().damage(ReadText(FixturePath()));
    // The JSON library throws on bad syntax by default. An exception that got out of the reader
    // would fail the test here, before the report is looked at.
    const Gribo::LevelReadResult read = Gribo::ReadLevelText(text, FixturePath(), MakeTestRegistry());
    EXPECT_EQ(read.m_file, nullptr);
    EXPECT_NE(read.m_report.Text().find(GetParam().message), std::string::npos) << read.m_report.Text();
}

// The explicit length of 10 in Binary keeps the two zero bytes at the end, which a plain C string
// would lose. DeeplyNested is valid JSON, so it must get through parsing without exhausting the
// stack and be refused as no map. OverTheSizeLimit adds only blanks, which JSON allows at the end,
// so nothing but the size is wrong.
const DamagedText kDamaged[] = {
    {"Truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); },
     "the file is not valid JSON (at byte"},
    {"Empty", [](const std::string&) { return std::string(); }, "not valid JSON"},
    {"Binary", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0", 10); }, "not valid JSON"},
    {"DeeplyNested", [](const std::string&) { return std::string(200000, '[') + std::string(200000, ']'); },
     "is not a Tiled map"},
    {"DeeplyNestedValue",
     [](const std::string& t) {
         // Matched as text, so it depends on the fixture's spacing and on its first such value
         // being a coin's points. If the text is not found, replace throws std::out_of_range and
         // the case fails.
         const std::string points = "\"value\": 2";
         std::string damaged = t;
         // Puts a list 200000 levels deep where a number belongs. The message names the kind of
         // value found and does not print it.
         damaged.replace(damaged.find(points), points.size(),
                         "\"value\":" + std::string(200000, '[') + std::string(200000, ']'));
         return damaged;
     },
     "property 'points': must be a whole number, not a list"},
    {"OverTheSizeLimit", [](const std::string& t) { return t + std::string(Gribo::kMaxLevelFileBytes, ' '); },
     "larger than a level file may be"},
};
INSTANTIATE_TEST_SUITE_P(Reader, DamagedLevelText, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<DamagedText>& test) {
                             return std::string(test.param.name);
                         });

// Every cut of the file and a run of seeded byte changes: each read ends with a verdict, never a
// crash or an exception.
TEST(LevelReaderTest, DamagedCopiesNeverCrash)
{
    const std::string text = ReadText(FixturePath());
    const Gribo::PrefabRegistry registry = MakeTestRegistry();
    // Samples every 37th length, starting with the empty text. A piece that ends before the map's
    // closing brace cannot be valid JSON, so refusal is demanded outright.
    for (size_t cut = 0; cut < text.size(); cut += 37)
    {
        EXPECT_FALSE(Gribo::ReadLevelText(text.substr(0, cut), FixturePath(), registry).m_report.Ok()) << cut;
    }
    // A fixed seed makes the same 400 damaged copies on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned arithmetic wrapping at 2^32: from
    // 12345 the first value is 87628868. The seed is captured by reference, so each call moves it
    // on.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // Mostly characters with a meaning in JSON or in numbers, which reach further into the parser
    // and the checks than random bytes would.
    const char replacements[] = "0-9e\"{}[],:.x ";
    for (int round = 0; round < 400; ++round)
    {
        // Starts from the good text each round, so damage does not pile up: a copy differs in at
        // most three bytes, fewer when a place is hit twice or gets the character it had.
        std::string damaged = text;
        for (int change = 0; change < 3; ++change)
        {
            // The array's size counts the closing zero byte; taking 1 off leaves the 14 characters
            // and keeps zero bytes out of the text.
            damaged[next() % damaged.size()] = replacements[next() % (sizeof replacements - 1)];
        }
        const Gribo::LevelReadResult read = Gribo::ReadLevelText(damaged, FixturePath(), registry);
        // A change may land where it does no harm, such as in a title, so either verdict is
        // allowed. What must hold is that the two agree: a file exactly when the report is good.
        EXPECT_EQ(read.m_report.Ok(), read.m_file != nullptr);
    }
}

} // namespace
} // namespace levels_test
