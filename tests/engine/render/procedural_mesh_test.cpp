/*
 * Checks the geometry that the mesh builders return: winding, normals, bounds and the merging of
 * several meshes into one. A table of closed shapes feeds two parameterized tests, and each of
 * them builds a fresh case mesh through the table's function. The flat shapes have no inside to
 * test against, so they are compared with a fixed direction instead. Throughout, the cross product
 * of a triangle's edges, taken in index order, stands for the side it is seen from.
 */
#include "engine/render/procedural_mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/ext/matrix_transform.hpp>

namespace {

using engine::Mesh;
using engine::Vector3;

struct ShapeCase
{
    // Serves as the label in failure messages and, with its spaces replaced, as the test's name,
    // so it must stay unique in the table.
    const char* name;
    // A function rather than a mesh, so that the builder runs inside the test and not while the
    // table is initialised.
    std::function<std::shared_ptr<Mesh>()> make;
    // Half the full size on each axis: the box of 2 x 1 x 3 has 1, 0.5 and 1.5.
    Vector3 halfSize;
};

// Closed convex shapes around the origin: every triangle must face away from the centre (or it is
// culled from outside) and its stored normals must agree with its winding.
const ShapeCase kShapes[] = {
    {"box", [] { return engine::MakeBox(Vector3(2.0f, 1.0f, 3.0f)); }, {1.0f, 0.5f, 1.5f}},
    {"bevelled box",
     [] { return engine::MakeBevelledBox(Vector3(1.0f, 0.5f, 1.0f), 0.1f, 2); },
     {0.5f, 0.25f, 0.5f}},
    {"sphere", [] { return engine::MakeSphere(0.5f, 24, 12); }, {0.5f, 0.5f, 0.5f}},
    {"cylinder", [] { return engine::MakeCylinder(0.5f, 2.0f, 20); }, {0.5f, 1.0f, 0.5f}},
    {"cone", [] { return engine::MakeCone(0.5f, 1.0f, 20); }, {0.5f, 0.5f, 0.5f}},
};

// GoogleTest picks this up by the parameter's type and prints the name, as the struct holds a
// std::function with no readable form.
void PrintTo(const ShapeCase& shape, std::ostream* out)
{
    *out << shape.name;
}

class ClosedShapeTest : public ::testing::TestWithParam<ShapeCase>
{};

TEST_P(ClosedShapeTest, TrianglesWindClockwiseSeenFromOutside)
{
    const auto mesh = GetParam().make();
    // Without this an empty mesh would pass, because the loop below would check nothing.
    ASSERT_FALSE(mesh->m_indices.empty());
    ASSERT_EQ(mesh->m_indices.size() % 3, 0u);
    for (size_t i = 0; i < mesh->m_indices.size(); i += 3)
    {
        const Vector3 a = mesh->m_positions[mesh->m_indices[i]];
        const Vector3 b = mesh->m_positions[mesh->m_indices[i + 1]];
        const Vector3 c = mesh->m_positions[mesh->m_indices[i + 2]];
        // In left-handed coordinates this vector points towards a viewer who sees a, b, c run
        // clockwise. Swapping two indices flips its sign.
        const Vector3 face = glm::cross(b - a, c - a);
        // A triangle without area has a zero cross product, so its dot product would be 0 and fail
        // the strict comparison below.
        if (glm::length(face) < 1e-6f)
        {
            continue; // the degenerate triangles at a sphere's poles
        }
        // For a convex shape around the origin the triangle's own centre, read as a vector,
        // already points outwards, so a positive dot product means an outward face.
        const Vector3 centroid = (a + b + c) / 3.0f;
        ASSERT_GT(glm::dot(face, centroid), 0.0f)
            << GetParam().name << " triangle " << i / 3 << " faces inwards";
        // Tests the first corner's normal, and just for lying on the same side as the face, so the
        // slanted normals of a smooth surface pass too.
        const Vector3 normal = mesh->m_normals[mesh->m_indices[i]];
        ASSERT_GT(glm::dot(normal, face), 0.0f) << GetParam().name << " normal disagrees with the winding";
    }
}

TEST_P(ClosedShapeTest, BoundsMatchTheRequestedSize)
{
    const auto mesh = GetParam().make();
    EXPECT_NEAR(glm::length(mesh->GetBounds().m_extents - GetParam().halfSize), 0.0f, 1e-4f)
        << GetParam().name;
    // The extents alone would not notice a shape of the right size built off centre.
    EXPECT_NEAR(glm::length(mesh->GetBounds().m_center), 0.0f, 1e-4f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClosedShapeTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& shape) {
                             std::string name = shape.param.name;
                             for (char& ch : name)
                             {
                                 // GoogleTest accepts just letters, digits and underscores here:
                                 // "bevelled box" becomes "bevelled_box".
                                 ch = ch == ' ' ? '_' : ch;
                             }
                             return name;
                         });

TEST(ProceduralMeshTest, QuadAndPlaneFaceTheirDocumentedSides)
{
    for (const auto& [mesh, facing] : {std::pair{engine::MakeQuad(), Vector3(0, 0, -1)},
                                       std::pair{engine::MakePlane(2.0f, 2.0f, 3), Vector3(0, 1, 0)}})
    {
        for (size_t i = 0; i < mesh->m_indices.size(); i += 3)
        {
            // Nothing is skipped here, so a triangle without area fails: its dot product is 0.
            const Vector3 a = mesh->m_positions[mesh->m_indices[i]];
            const Vector3 face = glm::cross(mesh->m_positions[mesh->m_indices[i + 1]] - a,
                                            mesh->m_positions[mesh->m_indices[i + 2]] - a);
            EXPECT_GT(glm::dot(face, facing), 0.0f) << mesh->m_name;
        }
    }
}

// Three unit boxes stand at x = 0, 2 and 4, so the merged bounds run from -0.5 to 4 + 0.5 = 4.5.
TEST(ProceduralMeshTest, MergingPlacesTintsAndRenumbersEveryCopy)
{
    const auto brick = engine::MakeBox(Vector3(1.0f));
    std::vector<engine::MeshPlacement> placements;
    for (int i = 0; i < 3; ++i)
    {
        engine::MeshPlacement placement;
        placement.m_mesh = brick;
        placement.m_matrix = glm::translate(engine::Matrix4(1.0f), Vector3(2.0f * i, 0.0f, 0.0f));
        placement.m_color = engine::Color(0.1f * i, 1.0f, 1.0f, 1.0f);
        placements.push_back(placement);
    }
    const auto merged = engine::MergeMeshes(placements);
    ASSERT_EQ(merged->m_positions.size(), brick->m_positions.size() * 3);
    ASSERT_EQ(merged->m_indices.size(), brick->m_indices.size() * 3);
    EXPECT_NEAR(merged->GetBounds().Min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(merged->GetBounds().Max().x, 4.5f, 1e-5f);
    // Index of the third copy's first vertex, as the copies follow each other in placement order.
    // Its tint is 0.1 * 2 = 0.2.
    const size_t third = brick->m_positions.size() * 2;
    EXPECT_FLOAT_EQ(merged->m_colors[third].x, 0.2f) << "the third copy carries its own tint";
    // Indices copied without an offset would still lie in the first box's range, below this value.
    EXPECT_GE(merged->m_indices[brick->m_indices.size() * 2], third)
        << "indices of a copy point at its own vertices";
}

} // namespace
