/*
 * Builds meshes from formulas. The Make functions push vertices through a Builder, keep the
 * returned indices in a grid or ring, join them into quads or triangles and take the mesh out with
 * Finish. Round shapes repeat their first column of vertices at the end, so that texture
 * coordinates can run up to 1 at the seam instead of jumping back to 0. Segment counts are raised
 * to a minimum before anything is divided by them. MergeMeshes works without a Builder: it copies
 * transformed vertices and shifts the indices.
 */
#include "engine/render/procedural_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends vertices and indices; quads are given clockwise as seen from the front.
class Builder
{
public:
    explicit Builder(std::string name) : _mesh(std::make_shared<Mesh>()) { _mesh->m_name = std::move(name); }

    // Returns the index of the new vertex for use in Triangle and Quad. The three arrays grow
    // together, so one index fits them all.
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv)
    {
        _mesh->m_positions.push_back(p);
        _mesh->m_normals.push_back(n);
        _mesh->m_uvs.push_back(uv);
        return static_cast<uint32_t>(_mesh->m_positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c)
    {
        _mesh->m_indices.insert(_mesh->m_indices.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        // Both triangles start at a and share the diagonal a-c, which keeps the winding of the
        // quad.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    std::shared_ptr<Mesh> Finish()
    {
        // Must be the last call on a Builder: the mesh is moved out, _mesh is null afterwards, and
        // another Vertex call would dereference it.
        _mesh->MarkChanged();
        return std::move(_mesh);
    }

private:
    std::shared_ptr<Mesh> _mesh;
};

// For a face seen from outside (looking along -normal): its right and up axes.
void FaceAxes(const Vector3& normal, Vector3& right, Vector3& up)
{
    // A face looking up or down cannot use y as its up axis, since the cross product with the
    // normal would be zero, so it takes z instead. For the top face up is +z and right comes out
    // as +x; for the face towards -z they are +y and +x.
    up = std::abs(normal.y) > 0.5f ? Vector3(0.0f, 0.0f, normal.y > 0.0f ? 1.0f : -1.0f) : Vector3(0, 1, 0);
    right = glm::cross(up, -normal);
}

const Vector3 kFaceNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// Coordinates along one box side: the bevel segments at both ends, one flat span in between.
std::vector<float> BevelStops(float half, float bevel, int segments)
{
    // Gives 2 * (segments + 1) values in rising order. With half 0.5, bevel 0.1 and 2 segments:
    // -0.5, -0.45, -0.4, 0.4, 0.45, 0.5. segments must be at least 1, as it is a divisor.
    std::vector<float> stops;
    for (int i = 0; i <= segments; ++i)
    {
        stops.push_back(-half + bevel * static_cast<float>(i) / static_cast<float>(segments));
    }
    for (int i = segments; i >= 0; --i)
    {
        stops.push_back(half - bevel * static_cast<float>(i) / static_cast<float>(segments));
    }
    return stops;
}

// Adds a circle of segments + 1 vertices at height y and puts their indices in out, replacing what
// was there. The last vertex lies on the first but has u = 1 instead of 0. Unless flat is set, the
// normal leans from the outward direction by normalY against normalScale: 0 and 1 give a
// horizontal normal.
void Ring(Builder& b, int segments, float radius, float y, float normalY, float normalScale, bool flat,
          std::vector<uint32_t>& out)
{
    out.clear();
    for (int i = 0; i <= segments; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 dir(std::cos(a), 0.0f, std::sin(a));
        const Vector3 n = flat ? Vector3(0.0f, normalY, 0.0f)
                               : glm::normalize(dir * normalScale + Vector3(0.0f, normalY, 0.0f));
        out.push_back(b.Vertex(dir * radius + Vector3(0.0f, y, 0.0f), n,
                               Vector2(static_cast<float>(i) / static_cast<float>(segments), y + 0.5f)));
    }
}

// A flat disc facing up or down at height y.
void Cap(Builder& b, int segments, float radius, float y, bool up)
{
    const float ny = up ? 1.0f : -1.0f;
    // The cap has its own centre and rim rather than sharing the side's ring: the positions agree,
    // but the normals point along y, which keeps the edge sharp in the lighting.
    const uint32_t center = b.Vertex(Vector3(0.0f, y, 0.0f), Vector3(0.0f, ny, 0.0f), Vector2(0.5f));
    std::vector<uint32_t> rim;
    for (int i = 0; i <= segments; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 dir(std::cos(a), 0.0f, std::sin(a));
        rim.push_back(b.Vertex(dir * radius + Vector3(0.0f, y, 0.0f), Vector3(0.0f, ny, 0.0f),
                               Vector2(0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f)));
    }
    for (int i = 0; i < segments; ++i)
    {
        // Angle grows from +x towards +z: clockwise seen from above.
        if (up)
        {
            // The two caps are seen from opposite sides, so the same rim needs the opposite order
            // for each to face outwards.
            b.Triangle(center, rim[i + 1], rim[i]);
        }
        else
        {
            b.Triangle(center, rim[i], rim[i + 1]);
        }
    }
}

} // namespace

std::shared_ptr<Mesh> MakeBox(const Vector3& size)
{
    Builder b("Box");
    const Vector3 half = size * 0.5f;
    for (const Vector3& n : kFaceNormals)
    {
        Vector3 right;
        Vector3 up;
        FaceAxes(n, right, up);
        // n, right and up each lie along one axis, so multiplying by half per component gives the
        // face centre and the steps to its edges. Each face gets four vertices of its own, 24 in
        // all, because a shared corner could hold just one normal.
        const Vector3 c = n * half;
        const Vector3 r = right * half;
        const Vector3 u = up * half;
        const uint32_t v0 = b.Vertex(c - r - u, n, {0, 0});
        const uint32_t v1 = b.Vertex(c - r + u, n, {0, 1});
        const uint32_t v2 = b.Vertex(c + r + u, n, {1, 1});
        const uint32_t v3 = b.Vertex(c + r - u, n, {1, 0});
        b.Quad(v0, v1, v2, v3);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MakeBevelledBox(const Vector3& size, float bevel, int bevelSegments, BoxFaces faces)
{
    const Vector3 half = size * 0.5f;
    // A bevel above half the smallest side would make the inner box negative in size and turn the
    // clamp range below inside out.
    bevel = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));
    bevelSegments = std::max(1, bevelSegments);
    // Without a bevel the stops at each end of a side would coincide and yield strips of no area,
    // so the plain box is used.
    if (bevel <= 0.0f)
    {
        return MakeBox(size);
    }
    Builder b("BevelledBox");
    // Half size of the core box. The rounded surface is the set of points at distance bevel from
    // this core.
    const Vector3 inner = half - Vector3(bevel);
    for (const Vector3& n : kFaceNormals)
    {
        // NoBottom drops the face with normal -y; TopOnly also drops the four sides, whose
        // normal.y is 0.
        if ((faces != BoxFaces::All && n.y < -0.5f) || (faces == BoxFaces::TopOnly && n.y < 0.5f))
        {
            continue;
        }
        Vector3 right;
        Vector3 up;
        FaceAxes(n, right, up);
        // right has a single non-zero component, so the dot product picks the half side along that
        // axis, whatever its sign.
        const float halfRight = glm::dot(glm::abs(right), half);
        const float halfUp = glm::dot(glm::abs(up), half);
        const std::vector<float> us = BevelStops(halfRight, bevel, bevelSegments);
        const std::vector<float> vs = BevelStops(halfUp, bevel, bevelSegments);
        std::vector<uint32_t> grid;
        for (float v : vs)
        {
            for (float u : us)
            {
                // A point of the sharp box's face, pulled onto the rounded box.
                const Vector3 p = n * glm::dot(glm::abs(n), half) + right * u + up * v;
                // The nearest point of the core box. For a unit cube with bevel 0.1, the top
                // face's edge point (0.5, 0.5, 0) has core (0.4, 0.4, 0) and normal (0.707, 0.707,
                // 0), and ends up at about (0.471, 0.471, 0). The side face reaches the same point
                // with the same normal, so neighbouring faces meet halfway round the edge without
                // a gap or a crease.
                const Vector3 core = glm::clamp(p, -inner, inner);
                const Vector3 out = p - core;
                const float length = glm::length(out);
                // The length can reach 0 when the bevel is so small that half - bevel rounds back
                // to half; the face normal then avoids a division by zero.
                const Vector3 normal = length > 0.0f ? out / length : n;
                grid.push_back(b.Vertex(core + normal * bevel, normal,
                                        Vector2(u / (2.0f * halfRight) + 0.5f, v / (2.0f * halfUp) + 0.5f)));
            }
        }
        const size_t columns = us.size();
        for (size_t row = 0; row + 1 < vs.size(); ++row)
        {
            for (size_t col = 0; col + 1 < columns; ++col)
            {
                // Rows run along up and columns along right, so v0 is the lower left corner and v1
                // the upper left, the same order as in MakeBox.
                const uint32_t v0 = grid[row * columns + col];
                const uint32_t v1 = grid[(row + 1) * columns + col];
                const uint32_t v2 = grid[(row + 1) * columns + col + 1];
                const uint32_t v3 = grid[row * columns + col + 1];
                b.Quad(v0, v1, v2, v3);
            }
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings)
{
    Builder b("Sphere");
    // Fewer than 3 segments or 2 rings would enclose no volume.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<uint32_t> grid;
    for (int ring = 0; ring <= rings; ++ring)
    {
        // Runs from 0 at the top pole to pi at the bottom one. The default 32 by 16 sphere has 33
        // * 17 = 561 vertices.
        const float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        for (int seg = 0; seg <= segments; ++seg)
        {
            const float phi = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
            const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi));
            grid.push_back(b.Vertex(n * radius, n,
                                    Vector2(static_cast<float>(seg) / static_cast<float>(segments),
                                            1.0f - static_cast<float>(ring) / static_cast<float>(rings))));
        }
    }
    const int columns = segments + 1;
    for (int ring = 0; ring < rings; ++ring)
    {
        for (int seg = 0; seg < segments; ++seg)
        {
            const uint32_t top0 = grid[ring * columns + seg];
            const uint32_t top1 = grid[ring * columns + seg + 1];
            const uint32_t bottom0 = grid[(ring + 1) * columns + seg];
            const uint32_t bottom1 = grid[(ring + 1) * columns + seg + 1];
            // In the first and last ring two of the corners fall together on the pole, so one
            // triangle of each quad there has no area.
            b.Quad(bottom0, top0, top1, bottom1);
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments)
{
    Builder b("Cylinder");
    segments = std::max(3, segments);
    std::vector<uint32_t> bottom;
    std::vector<uint32_t> top;
    // The side normals are horizontal, hence 0 for normalY. Both rings use the same angles, so
    // entry i of one lies straight above entry i of the other.
    Ring(b, segments, radius, -height * 0.5f, 0.0f, 1.0f, false, bottom);
    Ring(b, segments, radius, height * 0.5f, 0.0f, 1.0f, false, top);
    for (int i = 0; i < segments; ++i)
    {
        b.Quad(bottom[i], top[i], top[i + 1], bottom[i + 1]);
    }
    Cap(b, segments, radius, height * 0.5f, true);
    Cap(b, segments, radius, -height * 0.5f, false);
    return b.Finish();
}

std::shared_ptr<Mesh> MakeCone(float radius, float height, int segments)
{
    Builder b("Cone");
    segments = std::max(3, segments);
    // The side falls by height while it moves out by radius, so its normal is (1, radius / height)
    // in outward and up parts. Radius 0.5 and height 1 give slope 0.5 and a normal of about
    // (0.894, 0.447). The lower limit avoids dividing by a height of 0.
    const float slope = radius / std::max(height, 1e-6f);
    std::vector<uint32_t> base;
    std::vector<uint32_t> apex;
    Ring(b, segments, radius, -height * 0.5f, slope, 1.0f, false, base);
    // A ring of radius 0: all its vertices sit at the tip, but each has the normal of its own
    // direction, which keeps the shading round up to the top.
    Ring(b, segments, 0.0f, height * 0.5f, slope, 1.0f, false, apex);
    for (int i = 0; i < segments; ++i)
    {
        // One triangle per segment is enough, since apex[i] and apex[i + 1] are the same point.
        b.Triangle(base[i], apex[i], base[i + 1]);
    }
    Cap(b, segments, radius, -height * 0.5f, false);
    return b.Finish();
}

std::shared_ptr<Mesh> MakeTorus(float ringRadius, float tubeRadius, int segments, int sides)
{
    Builder b("Torus");
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    std::vector<uint32_t> grid;
    for (int seg = 0; seg <= segments; ++seg)
    {
        const float a = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
        const Vector3 dir(std::cos(a), 0.0f, std::sin(a));
        for (int side = 0; side <= sides; ++side)
        {
            const float t = 2.0f * kPi * static_cast<float>(side) / static_cast<float>(sides);
            // t turns in the upright plane through dir: 0 points away from the torus centre, a
            // quarter turn points up, a half turn points at the hole.
            const Vector3 n = dir * std::cos(t) + Vector3(0.0f, std::sin(t), 0.0f);
            grid.push_back(b.Vertex(dir * ringRadius + n * tubeRadius, n,
                                    Vector2(static_cast<float>(seg) / static_cast<float>(segments),
                                            static_cast<float>(side) / static_cast<float>(sides))));
        }
    }
    // Here a column is one step round the tube and a row one step round the ring, so the grid is
    // indexed with sides + 1.
    const int columns = sides + 1;
    for (int seg = 0; seg < segments; ++seg)
    {
        for (int side = 0; side < sides; ++side)
        {
            const uint32_t a0 = grid[seg * columns + side];
            const uint32_t a1 = grid[seg * columns + side + 1];
            const uint32_t b0 = grid[(seg + 1) * columns + side];
            const uint32_t b1 = grid[(seg + 1) * columns + side + 1];
            b.Quad(a0, a1, b1, b0);
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MakePlane(float width, float depth, int subdivisions)
{
    Builder b("Plane");
    subdivisions = std::max(1, subdivisions);
    // n subdivisions need n + 1 lines of vertices each way: 2 subdivisions give 9 vertices and 4
    // quads.
    const int columns = subdivisions + 1;
    std::vector<uint32_t> grid;
    for (int row = 0; row <= subdivisions; ++row)
    {
        for (int col = 0; col <= subdivisions; ++col)
        {
            const float u = static_cast<float>(col) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(row) / static_cast<float>(subdivisions);
            grid.push_back(b.Vertex(Vector3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth), Vector3(0, 1, 0),
                                    Vector2(u, v)));
        }
    }
    for (int row = 0; row < subdivisions; ++row)
    {
        for (int col = 0; col < subdivisions; ++col)
        {
            b.Quad(grid[row * columns + col], grid[(row + 1) * columns + col],
                   grid[(row + 1) * columns + col + 1], grid[row * columns + col + 1]);
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MakeQuad(float width, float height)
{
    Builder b("Quad");
    const Vector3 n(0.0f, 0.0f, -1.0f);
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    const uint32_t v0 = b.Vertex({-w, -h, 0}, n, {0, 0});
    const uint32_t v1 = b.Vertex({-w, h, 0}, n, {0, 1});
    const uint32_t v2 = b.Vertex({w, h, 0}, n, {1, 1});
    const uint32_t v3 = b.Vertex({w, -h, 0}, n, {1, 0});
    b.Quad(v0, v1, v2, v3);
    return b.Finish();
}

std::shared_ptr<Mesh> MergeMeshes(const std::vector<MeshPlacement>& placements)
{
    auto merged = std::make_shared<Mesh>();
    merged->m_name = "Merged";
    for (const MeshPlacement& placement : placements)
    {
        if (!placement.m_mesh)
        {
            continue;
        }
        const Mesh& mesh = *placement.m_mesh;
        // Taken before this mesh's vertices are added. After a first mesh of 24 vertices, index 0
        // of the second becomes 24.
        const uint32_t base = static_cast<uint32_t>(merged->m_positions.size());
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1) the normal direction (1, 1, 0) becomes (0.5, 1, 0). The matrix must be invertible, so
        // no axis may be scaled to 0.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement.m_matrix)));
        for (size_t i = 0; i < mesh.m_positions.size(); ++i)
        {
            merged->m_positions.push_back(Vector3(placement.m_matrix * Vector4(mesh.m_positions[i], 1.0f)));
            // Normals, texture coordinates and colours may be shorter than the positions. The gaps
            // are filled with up, zero and white, so the merged arrays all keep one length and the
            // base offset stays right for each of them.
            const Vector3 n = i < mesh.m_normals.size() ? mesh.m_normals[i] : Vector3(0, 1, 0);
            merged->m_normals.push_back(glm::normalize(normalMatrix * n));
            merged->m_uvs.push_back(i < mesh.m_uvs.size() ? mesh.m_uvs[i] : Vector2(0.0f));
            const Color c = i < mesh.m_colors.size() ? mesh.m_colors[i] : Color(1.0f);
            merged->m_colors.push_back(c * placement.m_color);
        }
        for (uint32_t index : mesh.m_indices)
        {
            merged->m_indices.push_back(base + index);
        }
    }
    merged->MarkChanged();
    return merged;
}

} // namespace engine
