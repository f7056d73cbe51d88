// Models from .glb files: the fixture made by tools/models/fixture.py arrives as written (hierarchy,
// names, poses, sub-meshes, materials, texture, vertex colours), and every kind of broken file is
// refused with its message and without a crash.
#include "engine/core/scene.h"
#include "engine/render/model.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_property.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

namespace {

using engine::Color;
using engine::Vector3;

const std::string kFixture = GRIBO_SOURCE_DIR "/tests/engine/render/data/model_fixture.glb";

// Binary mode keeps line-end bytes as they are. A file that cannot be opened gives an empty
// vector.
std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the caller loads it. An existing file is replaced, which lets a test write the same
    // path again and again.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies the bytes instead of casting the pointer, as the offset need not be aligned. Four bytes
// must be there from the offset on; they are taken in the machine's own byte order, which fits
// glTF's on little-endian machines.
uint32_t Word(const std::vector<unsigned char>& bytes, size_t at)
{
    uint32_t value;
    std::memcpy(&value, &bytes[at], 4);
    return value;
}

void PutWord(std::vector<unsigned char>& bytes, size_t at, uint32_t value)
{
    std::memcpy(&bytes[at], &value, 4);
}

/// The fixture with its JSON chunk edited, written again as a valid container.
std::vector<unsigned char> EditJson(const std::function<void(nlohmann::json&)>& edit)
{
    const std::vector<unsigned char> bytes = ReadBytes(kFixture);
    // A .glb starts with 12 bytes of header: magic, version, total length. The JSON chunk's length
    // follows at byte 12 and its type at 16, so the text itself starts at 20.
    const uint32_t jsonLength = Word(bytes, 12);
    nlohmann::json json = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
    edit(json);
    std::string text = json.dump();
    // Chunks must end on a multiple of four bytes, and JSON is padded with spaces: a text of 1001
    // bytes grows to 1004.
    while (text.size() % 4 != 0)
    {
        text += ' ';
    }
    std::vector<unsigned char> out(bytes.begin(), bytes.begin() + 20);
    out.reserve(20 + text.size() + bytes.size());
    out.insert(out.end(), text.begin(), text.end());
    out.insert(out.end(), bytes.begin() + 20 + jsonLength, bytes.end());
    // Both lengths are written again after the edit. Left at their old values they would make the
    // loader refuse the container, and the edited JSON would never be reached.
    PutWord(out, 8, static_cast<uint32_t>(out.size()));
    PutWord(out, 12, static_cast<uint32_t>(text.size()));
    return out;
}

// Compares channel by channel with a small tolerance, so rounding in a conversion does not fail
// the test.
void ExpectColour(const Color& actual, const Color& expected)
{
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "channel " << i;
    }
}

const engine::Material& MaterialNamed(const engine::Model& model, const std::string& name)
{
    for (const auto& material : model.Materials())
    {
        if (material->Name() == name)
        {
            return *material;
        }
    }
    // A missing material fails the test without stopping it, so a reference is still owed to the
    // caller: a blank material that outlives the call.
    ADD_FAILURE() << "no material " << name;
    static const engine::Material none;
    return none;
}

/// +1 when triangles wind as their normals say the engine's front faces do, -1 the other way, 0 mixed.
int WindingAgainstNormals(const engine::Mesh& mesh)
{
    // Zero stands for no triangle seen yet, so a mesh without triangles also returns 0.
    int sign = 0;
    for (size_t i = 0; i + 2 < mesh.m_indices.size(); i += 3)
    {
        const Vector3 a = mesh.m_positions[mesh.m_indices[i]];
        const Vector3 b = mesh.m_positions[mesh.m_indices[i + 1]];
        const Vector3 c = mesh.m_positions[mesh.m_indices[i + 2]];
        // The cross product points to the side from which the triangle turns one way; its dot with
        // the first vertex's normal tells whether that is the outer side.
        const float along = glm::dot(glm::cross(b - a, c - a), mesh.m_normals[mesh.m_indices[i]]);
        const int here = along > 0.0f ? 1 : -1;
        if (sign != 0 && here != sign)
        {
            return 0;
        }
        sign = here;
    }
    return sign;
}

// Loads the fixture anew for each test, as a member built before the test body runs. Fixture()
// dereferences the result, so a test has to assert load.Ok() before calling it.
class ModelTest : public testing_support::EngineTest
{
protected:
    engine::ModelLoad load = engine::LoadModel(kFixture);
    const engine::Model& Fixture() const { return *load.m_model; }
};

TEST_F(ModelTest, HierarchyNamesAndPosesArriveAsWritten)
{
    ASSERT_TRUE(load.Ok()) << load.m_error;
    const engine::Model& model = Fixture();
    EXPECT_EQ(model.Name(), "model_fixture");
    ASSERT_EQ(model.Nodes().size(), 3u);
    EXPECT_EQ(model.Nodes()[0].m_name, "Fixture");
    // A parent or mesh of -1 means there is none: the root only groups its children and draws
    // nothing.
    EXPECT_EQ(model.Nodes()[0].m_parent, -1);
    EXPECT_EQ(model.Nodes()[0].m_mesh, -1);
    EXPECT_EQ(model.Nodes()[1].m_name, "Body");
    EXPECT_EQ(model.Nodes()[1].m_parent, 0);
    const engine::ModelNode& arm = model.Nodes()[static_cast<size_t>(model.FindNode("Arm"))];
    EXPECT_EQ(arm.m_parent, 1);
    // glTF is right-handed: x comes in mirrored, and a turn about y the other way round.
    EXPECT_NEAR(arm.m_localPosition.x, -0.4f, 1e-5f);
    EXPECT_NEAR(arm.m_localPosition.y, 0.1f, 1e-5f);
    EXPECT_NEAR(arm.m_localScale.x, 2.0f, 1e-5f);
    const Vector3 turned = arm.m_localRotation * Vector3(0.0f, 0.0f, 1.0f);
    // A quarter turn that takes +z to -x; in the file's right-handed axes the same turn takes +z
    // to +x.
    EXPECT_NEAR(turned.x, -1.0f, 1e-4f);
    // Body is a 0.5 cube at the origin; the arm (0.2 x 2) reaches x = -0.6.
    EXPECT_NEAR(model.GetBounds().Min().x, -0.6f, 1e-3f);
    // The body alone sets this side, at half of 0.5. The upper limit in y comes from the arm: its
    // centre at 0.1 plus its half size of 0.2 gives 0.3, above the body's 0.25.
    EXPECT_NEAR(model.GetBounds().Max().x, 0.25f, 1e-3f);
    EXPECT_NEAR(model.GetBounds().Max().y, 0.3f, 1e-3f);
}

// Both primitives share one index buffer. A face is two triangles, or 6 indices, so the five red
// faces fill 0 to 29 and the glowing face starts at 30.
TEST_F(ModelTest, PrimitivesBecomeSubMeshesWithTheirMaterials)
{
    ASSERT_TRUE(load.Ok()) << load.m_error;
    const engine::Model& model = Fixture();
    const engine::ModelNode& body = model.Nodes()[static_cast<size_t>(model.FindNode("Body"))];
    const engine::ModelMesh& mesh = model.Meshes()[static_cast<size_t>(body.m_mesh)];
    ASSERT_EQ(mesh.m_mesh->SubMeshCount(), 2u);
    ASSERT_EQ(mesh.m_materials.size(), 2u);
    EXPECT_EQ(mesh.m_materials[0]->Name(), "Red");
    EXPECT_EQ(mesh.m_materials[1]->Name(), "Glow");
    // Five faces in red, the upper one in the second material.
    EXPECT_EQ(mesh.m_mesh->GetSubMesh(0).m_indexCount, 30u);
    EXPECT_EQ(mesh.m_mesh->GetSubMesh(1).m_indexCount, 6u);
    EXPECT_EQ(mesh.m_mesh->GetSubMesh(1).m_indexStart, 30u);
    // This mesh has no vertex colours, and none are made up for it: the list stays empty instead
    // of being filled with white.
    EXPECT_TRUE(mesh.m_mesh->m_colors.empty());
}

TEST_F(ModelTest, MaterialsMapOntoTheEngines)
{
    ASSERT_TRUE(load.Ok()) << load.m_error;
    const int glossiness = engine::ShaderPropertyToId(engine::shader_property::kGlossiness);
    const int metallic = engine::ShaderPropertyToId(engine::shader_property::kMetallic);
    const int emission = engine::ShaderPropertyToId(engine::shader_property::kEmissionColor);

    const engine::Material& red = MaterialNamed(Fixture(), "Red");
    ExpectColour(red.GetMainColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(red.IsTransparent());
    EXPECT_FALSE(red.m_doubleSided);
    // A material that does not glow must lack the property altogether, not carry a black one.
    EXPECT_FALSE(red.HasColor(emission));

    const engine::Material& glow = MaterialNamed(Fixture(), "Glow");
    EXPECT_NEAR(glow.GetFloat(metallic), 0.75f, 1e-5f);
    EXPECT_NEAR(glow.GetFloat(glossiness), 0.75f, 1e-5f);
    ExpectColour(glow.GetColor(emission), Color(0.0f, 1.0f, 0.0f, 1.0f));

    const engine::Material& glass = MaterialNamed(Fixture(), "Glass");
    EXPECT_TRUE(glass.IsTransparent());
    EXPECT_TRUE(glass.m_doubleSided);
    // The fourth channel of the main colour is the opacity.
    EXPECT_NEAR(glass.GetMainColor().w, 0.5f, 1e-5f);
    ASSERT_TRUE(glass.MainTexture());
    const engine::Texture& checker = *glass.MainTexture();
    ASSERT_EQ(checker.Width(), 2);
    // Rows from the bottom up, as the picture was painted: white then black along the bottom.
    EXPECT_EQ(checker.GetPixel(0, 0), Color(1.0f));
    EXPECT_EQ(checker.GetPixel(1, 0), Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(checker.GetPixel(0, 1), Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(ModelTest, VertexColoursAndWindingFollowTheEngine)
{
    ASSERT_TRUE(load.Ok()) << load.m_error;
    const engine::Model& model = Fixture();
    const engine::ModelNode& arm = model.Nodes()[static_cast<size_t>(model.FindNode("Arm"))];
    const engine::Mesh& armMesh = *model.Meshes()[static_cast<size_t>(arm.m_mesh)].m_mesh;
    // One colour for each vertex, as the two lists are read with the same index.
    ASSERT_EQ(armMesh.m_colors.size(), armMesh.m_positions.size());
    ExpectColour(armMesh.m_colors.front(), Color(0.0f, 1.0f, 0.0f, 1.0f));
    // Mirroring x must not turn the faces inside out: same winding as the engine's own box.
    const int engineWinding = WindingAgainstNormals(*engine::MakeBox());
    // The comparison below needs a clear reference: were the box mixed, its 0 would also match a
    // model with mixed faces.
    ASSERT_NE(engineWinding, 0);
    for (const engine::ModelMesh& mesh : model.Meshes())
    {
        EXPECT_EQ(WindingAgainstNormals(*mesh.m_mesh), engineWinding) << mesh.m_mesh->m_name;
    }
}

TEST_F(ModelTest, InstancesCopyTheTreeAndShareMeshesAndMaterials)
{
    ASSERT_TRUE(load.Ok()) << load.m_error;
    engine::SceneObject& first = engine::InstantiateModel(scene, Fixture());
    // The second copy hangs below the first, so a search from the first reaches the renderers of
    // both, 2 + 2 = 4.
    engine::SceneObject& second = engine::InstantiateModel(scene, Fixture(), &first.GetTransform());
    EXPECT_EQ(first.Name(), "model_fixture");
    // The path starts at an object named after the model; the file's own root node, Fixture, comes
    // below it.
    engine::SceneObject* arm = scene.FindObject("model_fixture/Fixture/Body/Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_NEAR(arm->GetTransform().LocalPosition().x, -0.4f, 1e-5f);
    EXPECT_EQ(second.GetTransform().Parent(), &first.GetTransform());

    const auto renderers = first.GetComponentsInChildren<engine::MeshRenderer>();
    // Two meshes in each copy.
    ASSERT_EQ(renderers.size(), 4u);
    const auto copies = second.GetComponentsInChildren<engine::MeshRenderer>();
    EXPECT_EQ(copies[0]->GetMesh(), renderers[2]->GetMesh());
    EXPECT_EQ(copies[0]->SharedMaterials(), renderers[2]->SharedMaterials());
}

TEST_F(ModelTest, MergedCopiesKeepASubMeshPerMaterial)
{
    ASSERT_TRUE(load.Ok()) << load.m_error;
    // Counts the vertices of one copy. The merge is expected to keep them all, without joining
    // equal ones, so two copies give exactly twice as many.
    size_t vertices = 0;
    for (const engine::ModelMesh& mesh : Fixture().Meshes())
    {
        vertices += mesh.m_mesh->m_positions.size();
    }
    const engine::Matrix4 moved = glm::translate(engine::Matrix4(1.0f), Vector3(5.0f, 0.0f, 0.0f));
    const engine::ModelMesh merged =
        engine::MergeModels({{&Fixture(), engine::Matrix4(1.0f), Color(1.0f)},
                             {&Fixture(), moved, Color(0.5f, 0.5f, 0.5f, 1.0f)}});
    // Materials are shared between the copies: Red, Glow and Glass give three sub-meshes, not six.
    ASSERT_EQ(merged.m_materials.size(), 3u);
    ASSERT_EQ(merged.m_mesh->SubMeshCount(), 3u);
    EXPECT_EQ(merged.m_mesh->m_positions.size(), vertices * 2);
    // The red sub-mesh holds both copies' five red faces.
    const size_t red =
        merged.m_materials[0]->Name() == "Red" ? 0 : (merged.m_materials[1]->Name() == "Red" ? 1 : 2);
    // Two copies of five faces at 6 indices each: 2 * 30 = 60.
    EXPECT_EQ(merged.m_mesh->GetSubMesh(red).m_indexCount, 60u);
    // The moved copy sets the right side, 5 + 0.25, and the copy left in place sets the left one,
    // the arm's -0.6.
    EXPECT_NEAR(merged.m_mesh->GetBounds().Max().x, 5.25f, 1e-3f);
    EXPECT_NEAR(merged.m_mesh->GetBounds().Min().x, -0.6f, 1e-3f);
    // The last vertex belongs to the second copy's arm: its green (0, 1, 0) times the tint of 0.5
    // gives (0, 0.5, 0). The tint is thus baked into the vertex colours, and the shared materials
    // need no change.
    ExpectColour(merged.m_mesh->m_colors.back(), Color(0.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(WindingAgainstNormals(*merged.m_mesh), WindingAgainstNormals(*engine::MakeBox()));
}

TEST_F(ModelTest, CoveredFacesOfACopyAreLeftOutOfTheMerge)
{
    ASSERT_TRUE(load.Ok()) << load.m_error;
    // One way of hiding faces of the second copy, with the index counts that must remain over both
    // copies. The heights default to minus and plus infinity, which hide nothing, so a row without
    // them tests its plane alone.
    struct Case
    {
        const char* what;
        engine::CoveredPlane plane;
        uint32_t redIndices;
        uint32_t glowIndices;
        float hiddenBelow = -std::numeric_limits<float>::infinity();
        float hiddenAbove = std::numeric_limits<float>::infinity();
    };
    // The body is a 0.5 box on the origin: red sides and bottom, a glowing top face.
    const engine::CoveredPlane elsewhere{Vector3(0.0f, 1.0f, 0.0f), 0.2f};
    // With nothing hidden, red has 2 * 30 = 60 indices and glow 2 * 6 = 12, and each hidden face
    // takes 6 away. The third row names the plane of the top face with the opposite normal, so it
    // must hide nothing. The height limits include a face lying exactly on them: -0.25 hides the
    // bottom and 0.25 the top, while -0.3 and 0.3 hide neither.
    const Case cases[] = {
        {"the top, facing up", {Vector3(0.0f, 1.0f, 0.0f), 0.25f}, 60u, 6u},
        {"the right side", {Vector3(1.0f, 0.0f, 0.0f), 0.25f}, 54u, 12u},
        {"the top's plane seen from below", {Vector3(0.0f, -1.0f, 0.0f), -0.25f}, 60u, 12u},
        {"a plane the faces do not lie in", elsewhere, 60u, 12u},
        {"all below the bottom's height", elsewhere, 54u, 12u, -0.25f},
        {"all above the top's height", elsewhere, 60u, 6u, -0.3f, 0.25f},
        {"heights outside the model", elsewhere, 60u, 12u, -0.3f, 0.3f},
    };
    // The move also lifts the copy by 1, putting its top at 1.25. A plane or height compared in
    // the merged space would miss the faces.
    const engine::Matrix4 moved = glm::translate(engine::Matrix4(1.0f), Vector3(5.0f, 1.0f, 0.0f));
    for (const Case& c : cases)
    {
        // Has no planes and keeps its default heights, so it always adds its full 30 red and 6
        // glowing indices.
        engine::ModelPlacement plain{&Fixture(), engine::Matrix4(1.0f), Color(1.0f), {}};
        // The plane is in the model's space: it finds the face of a moved copy too.
        engine::ModelPlacement covered{&Fixture(), moved, Color(1.0f), {c.plane}};
        covered.m_hiddenBelow = c.hiddenBelow;
        covered.m_hiddenAbove = c.hiddenAbove;
        const engine::ModelMesh merged = engine::MergeModels({plain, covered});
        ASSERT_EQ(merged.m_materials.size(), 3u) << c.what;
        // Slots are told apart by name. The arm's Glass is not checked, so what a plane or height
        // does to the arm does not matter here.
        for (size_t slot = 0; slot < merged.m_materials.size(); ++slot)
        {
            const std::string& name = merged.m_materials[slot]->Name();
            const uint32_t count = merged.m_mesh->GetSubMesh(slot).m_indexCount;
            if (name == "Red")
            {
                EXPECT_EQ(count, c.redIndices) << c.what;
            }
            else if (name == "Glow")
            {
                EXPECT_EQ(count, c.glowIndices) << c.what;
            }
        }
    }
}

// The first request gives this copy a Glow of its own, and later ones return the same object, so a
// tint set earlier is kept. The model's material and the other copy must stay untouched.
TEST_F(ModelTest, OneCopyIsTintedAloneAndOnlyOnce)
{
    ASSERT_TRUE(load.Ok()) << load.m_error;
    engine::SceneObject& tinted = engine::InstantiateModel(scene, Fixture());
    engine::SceneObject& plain = engine::InstantiateModel(scene, Fixture());
    engine::Material* glow = engine::OwnMaterialNamed(tinted, "Glow");
    ASSERT_NE(glow, nullptr);
    glow->SetMainColor(Color(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(engine::OwnMaterialNamed(tinted, "Glow"), glow);
    // A name that no material of the copy has gives null.
    EXPECT_EQ(engine::OwnMaterialNamed(tinted, "Nothing"), nullptr);

    const engine::Material& shared = MaterialNamed(Fixture(), "Glow");
    ExpectColour(shared.GetMainColor(), Color(0.0f, 0.0f, 1.0f, 1.0f));
    const auto* body = plain.GetTransform().Find("Body");
    ASSERT_NE(body, nullptr);
    // Slot 1 of the body is Glow. Comparing addresses shows that the other copy still uses the
    // model's own material, not an equal one.
    EXPECT_EQ(body->GetObject().GetComponent<engine::MeshRenderer>()->SharedMaterials()[1].get(), &shared);
}

TEST_F(ModelTest, ALowTwinGivesTheNodesOfTheSameMaterialsTheirLowDetailMesh)
{
    // "fixture_low": the fixture with its glass renamed, so that only the body keeps its materials.
    testing_support::TempDir dir;
    std::filesystem::copy_file(kFixture, dir.File("fixture.glb"));
    // Only a material's name changes. The geometry stays the same, so the arm is left without a
    // low mesh because of its materials and nothing else.
    WriteBytes(dir.File("fixture_low.glb"), EditJson([](nlohmann::json& j) {
                   for (auto& material : j["materials"])
                   {
                       if (material["name"] == "Glass")
                       {
                           material["name"] = "Frosted";
                       }
                   }
               }));
    // The engine's own library, which is where InstantiateModel looks up a model given by name;
    // loading the folder into another library would not reach it.
    engine::ModelLibrary& library = engine::ModelsOf(engine);
    ASSERT_EQ(library.LoadFolder(dir.Path()), 2);
    const engine::Model& twin = *library.FindModel("fixture_low");

    engine::SceneObject& copy = engine::InstantiateModel(scene, "fixture");
    const auto* body = copy.GetTransform().Find("Body")->GetObject().GetComponent<engine::MeshRenderer>();
    const auto* arm = copy.GetTransform().Find("Arm")->GetObject().GetComponent<engine::MeshRenderer>();
    const auto& twinBody = twin.Meshes()[static_cast<size_t>(twin.Nodes()[twin.FindNode("Body")].m_mesh)];
    // The low mesh is the twin's own mesh, shared by pointer and not copied.
    EXPECT_EQ(body->m_lowDetailMesh, twinBody.m_mesh);
    EXPECT_EQ(arm->m_lowDetailMesh, nullptr) << "its material is not the same";
    const auto* alone = engine::InstantiateModel(scene, "fixture_low").GetTransform().Find("Body");
    EXPECT_EQ(alone->GetObject().GetComponent<engine::MeshRenderer>()->m_lowDetailMesh, nullptr)
        << "a twin has no twin of its own";
}

// A name that cannot be shown must not stop the game: the caller still gets an object with that
// name and something to draw, and the log tells why.
TEST_F(ModelTest, AMissingOrRefusedModelShowsAStandInAndLogsOnce)
{
    testing_support::TempDir dir;
    // Only the four letters of the magic: the start is right, but the header's 12 bytes are not
    // there.
    WriteBytes(dir.File("broken.glb"), {'g', 'l', 'T', 'F'});
    std::filesystem::copy_file(kFixture, dir.File("fixture.glb"));
    testing_support::LogCapture logs;
    engine::ModelLibrary& library = engine::ModelsOf(engine);
    // The result counts the models that could be read, so the refused file is left out.
    EXPECT_EQ(library.LoadFolder(dir.Path()), 1);
    EXPECT_LOG(logs, "render", "broken.glb: truncated");
    EXPECT_NE(library.FindModel("fixture"), nullptr);
    EXPECT_EQ(library.FindModel("broken"), nullptr);
    logs.Clear();

    for (int i = 0; i < 2; ++i)
    {
        engine::SceneObject& standIn = engine::InstantiateModel(scene, "broken");
        EXPECT_EQ(standIn.Name(), "broken");
        EXPECT_NE(standIn.GetComponent<engine::MeshRenderer>(), nullptr);
        engine::InstantiateModel(scene, "nowhere");
    }
    EXPECT_EQ(logs.CountAtLevel(engine::LogLevel::Error), 2) << logs.Dump();
    EXPECT_LOG(logs, "render", "was refused (broken.glb: truncated");
    EXPECT_LOG(logs, "render", "no model of that name");
    EXPECT_NE(engine::InstantiateModel(scene, "fixture").GetComponentInChildren<engine::MeshRenderer>(),
              nullptr);
}

// A library on a folder reads a model when it is first asked for: a file put there later is
// found, a broken one is refused (and logged) only then, a name that leaves the folder reads
// nothing, and listing the library reads the rest.
TEST_F(ModelTest, AFolderLibraryReadsEachModelWhenFirstAskedFor)
{
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.File("models"));
    // A good model just outside the folder. If a name with ".." were followed, it would be found,
    // so the null results below are due to the name and not to a missing file.
    std::filesystem::copy_file(kFixture, dir.File("outside.glb"));
    testing_support::LogCapture logs;
    engine::ModelLibrary library;
    // The folder is set while still empty. The models copied in afterwards can only be found if
    // the library looks at the disk later.
    library.UseFolder(dir.File("models"));
    std::filesystem::copy_file(kFixture, dir.File("models/fixture.glb"));
    std::filesystem::copy_file(kFixture, dir.File("models/spare.glb"));
    WriteBytes(dir.File("models/broken.glb"), {'g', 'l', 'T', 'F'});
    EXPECT_EQ(logs.CountAtLevel(engine::LogLevel::Error), 0) << logs.Dump();

    const engine::Model* fixture = library.FindModel("fixture");
    ASSERT_NE(fixture, nullptr);
    // The same address again shows that the first result is kept; callers may go on holding it
    // while other models are read.
    EXPECT_EQ(library.FindModel("fixture"), fixture) << "read once";
    EXPECT_EQ(logs.CountAtLevel(engine::LogLevel::Error), 0) << "the broken file is not read yet";
    // The first two names lead to the good file outside, the next two name no file at all, and the
    // last is simply not there.
    for (const char* name : {"../outside", "models/../../outside", "", ".", "nowhere"})
    {
        EXPECT_EQ(library.FindModel(name), nullptr) << name;
    }
    EXPECT_EQ(library.FindModel("broken"), nullptr);
    EXPECT_LOG(logs, "render", "broken.glb: truncated");
    // The reason is kept under the model's name, so it can be asked for after the log entry.
    EXPECT_EQ(library.RefusalOf("broken"), "broken.glb: truncated: 4 bytes, not even a header");

    // Listing has to read what nobody asked for yet, here spare, and leaves out the refused file.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"fixture", "spare"}));
    EXPECT_EQ(logs.CountAtLevel(engine::LogLevel::Error), 1) << "each file is read once: " << logs.Dump();
}

// A damaged file and a part of the message that must refuse it. The bytes come from a function, so
// the fixture is read when the case runs and not while the table is built.
struct BrokenCase
{
    const char* name;
    std::function<std::vector<unsigned char>()> make;
    const char* message;
};

const BrokenCase kBrokenCases[] = {
    {"Empty", [] { return std::vector<unsigned char>(); }, "truncated: 0 bytes"},
    {"NotBinaryGltf", [] { return std::vector<unsigned char>(64, 'x'); }, "not a binary glTF file"},
    {"Truncated",
     [] {
         auto bytes = ReadBytes(kFixture);
         // The header still states the full length, so the missing half shows before any JSON is
         // parsed.
         bytes.resize(bytes.size() / 2);
         return bytes;
     },
     "truncated: the header says"},
    {"ContainerVersionOne",
     [] {
         auto bytes = ReadBytes(kFixture);
         // Byte 4 holds the container's version, which is separate from the asset version inside
         // the JSON that the next case changes.
         PutWord(bytes, 4, 1);
         return bytes;
     },
     "binary glTF version 1 is not supported"},
    {"AssetVersionOne", [] { return EditJson([](nlohmann::json& j) { j["asset"]["version"] = "1.0"; }); },
     "glTF version \"1.0\" is not supported"},
    {"DamagedJson",
     [] {
         auto bytes = ReadBytes(kFixture);
         // Byte 20 is the first of the JSON text, so it no longer opens an object. Only the file's
         // name is expected, as the rest is the parser's own wording.
         bytes[20] = '!';
         return bytes;
     },
     "broken.glb: "},
    {"IndicesAccessorOutOfRange",
     [] { return EditJson([](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["indices"] = 99; }); },
     "indices accessor out of bounds"},
    {"IndexPastTheVertices",
     [] {
         return EditJson([](nlohmann::json& j) {
             // Shrinks all attributes of the primitive together. If only the positions had 3
             // vertices, the loader could object to the unequal counts before it looked at an
             // index.
             for (auto& [name, accessor] : j["meshes"][0]["primitives"][0]["attributes"].items())
             {
                 j["accessors"][accessor.get<int>()]["count"] = 3;
             }
         });
     },
     "out of range (3 vertices)"},
    {"AccessorPastItsBufferView",
     [] {
         return EditJson([](nlohmann::json& j) {
             const int position = j["meshes"][0]["primitives"][0]["attributes"]["POSITION"];
             // At 12 bytes for a position this asks for 1,200,000 bytes, far more than the view
             // holds.
             j["accessors"][position]["count"] = 100000;
         });
     },
     "reads past the end"},
    {"CountThatWouldOverflow",
     [] {
         return EditJson([](nlohmann::json& j) {
             const int position = j["meshes"][0]["primitives"][0]["attributes"]["POSITION"];
             // Chosen so that the size wraps round: 12 * 2^62 is 3 * 2^64, which is 0 in 64 bits.
             // A check that multiplies first would see nothing to read and let the count through.
             j["accessors"][position]["count"] = uint64_t{1} << 62;
         });
     },
     "reads past the end"},
    {"MaterialOutOfRange",
     [] { return EditJson([](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["material"] = 9; }); },
     "material 9, out of range"},
    {"TextureImageNotThere",
     [] { return EditJson([](nlohmann::json& j) { j["textures"][0]["source"] = 5; }); },
     "names image 5, which is not there"},
    {"MeshOutOfRange", [] { return EditJson([](nlohmann::json& j) { j["nodes"][0]["mesh"] = 7; }); },
     "names mesh 7, out of range"},
    {"ChildOutOfRange", [] { return EditJson([](nlohmann::json& j) { j["nodes"][0]["children"] = {12}; }); },
     "child 12, out of range"},
    {"LoopInTheHierarchy",
     [] { return EditJson([](nlohmann::json& j) { j["nodes"][0]["children"] = {2}; }); }, "node 2"},
    {"PointsInsteadOfTriangles",
     [] { return EditJson([](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["mode"] = 0; }); },
     "only triangle lists"},
};

// Needs no engine or scene, since LoadModel works from a path alone.
class BrokenModelTest : public ::testing::TestWithParam<BrokenCase>
{};

TEST_P(BrokenModelTest, IsRefusedWithItsMessage)
{
    testing_support::TempDir dir;
    const std::string path = dir.File("broken.glb");
    WriteBytes(path, GetParam().make());
    const engine::ModelLoad load = engine::LoadModel(path);
    EXPECT_FALSE(load.Ok());
    // A search from the end limited to position 0 tests for a prefix: the message has to begin
    // with the file's name, without its folder.
    EXPECT_EQ(load.m_error.rfind("broken.glb: ", 0), 0u) << load.m_error;
    EXPECT_NE(load.m_error.find(GetParam().message), std::string::npos) << load.m_error;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenModelTest, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) {
                             // Used as part of the test's name, so each entry's name must be
                             // unique and made of letters and digits.
                             return std::string(param.param.name);
                         });

TEST(ModelLoadTest, AMissingFileIsNamed)
{
    const engine::ModelLoad load = engine::LoadModel("/nonexistent/ghost.glb");
    EXPECT_FALSE(load.Ok());
    // The whole message is compared: the name without its folder, then the reason.
    EXPECT_EQ(load.m_error, "ghost.glb: no such file");
}

TEST(ModelLoadTest, AMissingFolderIsLoggedAndLeavesTheLibraryEmpty)
{
    testing_support::LogCapture logs;
    engine::ModelLibrary library;
    // A folder that cannot be listed counts as zero models and is logged, without an exception
    // reaching the caller.
    EXPECT_EQ(library.LoadFolder("/nonexistent/models"), 0);
    EXPECT_EQ(library.Size(), 0u);
    EXPECT_LOG(logs, "render", "cannot list the models");
}

// Runs the loader over many damaged versions of one good file. A crash ends the test program, so
// getting through both loops is itself part of the check.
TEST(ModelLoadTest, EveryCutAndEveryDamagedByteIsSurvived)
{
    testing_support::TempDir dir;
    const std::string path = dir.File("damaged.glb");
    const std::vector<unsigned char> good = ReadBytes(kFixture);
    // Tries lengths 0, 37, 74 and so on, always short of the full size, so each of them must be
    // refused. The step keeps the number of loads low.
    for (size_t cut = 0; cut < good.size(); cut += 37)
    {
        WriteBytes(path, std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(cut)));
        EXPECT_FALSE(engine::LoadModel(path).Ok()) << "cut at " << cut;
    }
    for (size_t at = 0; at < good.size(); at += 13)
    {
        // Starts from the good bytes each time, so that only one byte is wrong in each file.
        std::vector<unsigned char> bytes = good;
        // XOR with a value other than zero changes the byte whatever it held, so no round tests
        // the undamaged file.
        bytes[at] ^= 0xA5;
        WriteBytes(path, bytes);
        const engine::ModelLoad load = engine::LoadModel(path);
        // A damaged number in the binary part may still make a model; a refusal must say why.
        EXPECT_TRUE(load.Ok() || !load.m_error.empty()) << "byte " << at;
    }
}

} // namespace
