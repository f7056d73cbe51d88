// Meshes built from code: the engine ships no model files. Sizes are in world units; every shape is
// centred on its origin (a unit box spans -0.5..0.5, like the box colliders of the physics layer).
// Triangles wind clockwise seen from the front, normals point outwards. MergeMeshes bakes many
// placed meshes into one (a floor of bricks becomes one draw).
#pragma once

#include "engine/render/mesh.h"

#include <vector>

namespace engine {

std::shared_ptr<Mesh> MakeBox(const Vector3& size = Vector3(1.0f));
enum class BoxFaces
{
    All,
    /// For boxes that lie on something.
    NoBottom,
    /// The top face with its rounded rim only (a fifth of the triangles): floor tiles seen from
    /// above, with something dark below to show as the groove between neighbours.
    TopOnly,
};

/// A box whose edges are rounded with radius bevel (clamped to half the smallest side).
std::shared_ptr<Mesh> MakeBevelledBox(const Vector3& size, float bevel, int bevelSegments = 3,
                                      BoxFaces faces = BoxFaces::All);
std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 32, int rings = 16);
/// Upright along y, height centred on the origin.
std::shared_ptr<Mesh> MakeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 32);
/// Base at -height/2, apex at +height/2.
std::shared_ptr<Mesh> MakeCone(float radius = 0.5f, float height = 1.0f, int segments = 32);
/// Lying in the x-z plane: ringRadius to the centre of the tube, tubeRadius of the tube.
std::shared_ptr<Mesh> MakeTorus(float ringRadius = 0.4f, float tubeRadius = 0.1f, int segments = 32,
                                int sides = 12);
/// In the x-z plane facing +y.
std::shared_ptr<Mesh> MakePlane(float width = 1.0f, float depth = 1.0f, int subdivisions = 1);
/// In the x-y plane facing -z (towards a camera that looks along +z).
std::shared_ptr<Mesh> MakeQuad(float width = 1.0f, float height = 1.0f);

struct MeshPlacement
{
    MeshPtr m_mesh;
    Matrix4 m_matrix{1.0f};
    /// Multiplied into the vertex colours of this copy.
    Color m_color{1.0f};
};

/// One mesh with one sub-mesh holding every placement; vertex colours carry each placement's tint.
std::shared_ptr<Mesh> MergeMeshes(const std::vector<MeshPlacement>& placements);

} // namespace engine
