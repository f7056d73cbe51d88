// LoadModel: a .glb through tinygltf, then every index, range and size checked before use, since
// tinygltf parses the JSON but trusts most of what it says. glTF is right-handed and our space is
// left-handed: x is mirrored on the way in (positions, normals, poses) and triangles turned round.
#include "engine/render/model.h"

#include "engine/render/shader_property.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace engine {
namespace {

constexpr uint32_t kGlbMagic = 0x46546C67; // "glTF"
constexpr int kTriangles = 4;

/// Thrown inside this file only, caught by LoadModel: the first problem refuses the whole file.
struct Refusal
{
    std::string m_what;
};

// The format attribute lets the compiler check the arguments against the text. Being noreturn lets
// callers go on as if their check had passed, or end a switch without a return value.
[[noreturn]] void Refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Refuse(const char* format, ...)
{
    // A message longer than 511 characters is cut. Refusal copies the text into its own string, so
    // it outlives this buffer when thrown.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    throw Refusal{text};
}

float ChannelToSrgb(float linear)
{
    // Values outside 0 to 1 are clamped first, so an emissive factor of 3 counts as 1. A linear
    // 0.5 comes out as about 0.735.
    linear = std::clamp(linear, 0.0f, 1.0f);
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

// glTF colours are linear; the engine's materials take display values.
Color ToDisplay(double r, double g, double b, double a)
{
    // Alpha is an amount of cover and not light, so it passes without the curve or the clamp.
    return Color(ChannelToSrgb(static_cast<float>(r)), ChannelToSrgb(static_cast<float>(g)),
                 ChannelToSrgb(static_cast<float>(b)), static_cast<float>(a));
}

std::vector<unsigned char> ReadWholeFile(const std::string& path)
{
    // Asked first so that a folder or a missing path gets a clear message; a file that exists but
    // does not open fails the stream check below.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        Refuse("no such file");
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
    {
        Refuse("cannot read the file");
    }
    return bytes;
}

void CheckHeader(const std::vector<unsigned char>& bytes)
{
    // Three 32-bit words open the file: magic, version and total length. They are compared as the
    // host reads them, which suits a little-endian machine.
    uint32_t header[3] = {0, 0, 0};
    if (bytes.size() < sizeof(header))
    {
        Refuse("truncated: %zu bytes, not even a header", bytes.size());
    }
    std::memcpy(header, bytes.data(), sizeof(header));
    if (header[0] != kGlbMagic)
    {
        Refuse("not a binary glTF file (no \"glTF\" magic)");
    }
    if (header[1] != 2)
    {
        Refuse("binary glTF version %u is not supported (2 expected)", header[1]);
    }
    // Bytes after the stated length are accepted; a file shorter than it is refused.
    if (header[2] > bytes.size())
    {
        Refuse("truncated: the header says %u bytes, the file has %zu", header[2], bytes.size());
    }
}

/// One accessor's elements, checked against its buffer view and buffer.
struct AccessorView
{
    // Points into the glTF buffers, so a view must not outlive the tinygltf::Model. Null marks an
    // optional attribute that the primitive does not have.
    const unsigned char* m_data = nullptr;
    size_t m_count = 0;
    size_t m_stride = 0;
    int m_componentType = 0;
    int m_components = 0;
    bool m_normalized = false;
};

// Walks from accessor to buffer view to buffer, checking each index before using it, and then
// checks the byte range. ReadFloat and ReadIndex rely on this and do no range checks of their own.
// The text in use is put in front of the messages.
AccessorView ViewAccessor(const tinygltf::Model& gltf, int index, const char* use)
{
    if (index < 0 || static_cast<size_t>(index) >= gltf.accessors.size())
    {
        Refuse("%s: accessor %d is out of range (%zu accessors)", use, index, gltf.accessors.size());
    }
    const tinygltf::Accessor& accessor = gltf.accessors[static_cast<size_t>(index)];
    if (accessor.sparse.isSparse)
    {
        Refuse("%s: accessor %d is sparse, which is not supported", use, index);
    }
    const int view = accessor.bufferView;
    if (view < 0 || static_cast<size_t>(view) >= gltf.bufferViews.size())
    {
        Refuse("%s: accessor %d names buffer view %d, out of range (%zu views)", use, index, view,
               gltf.bufferViews.size());
    }
    const tinygltf::BufferView& bufferView = gltf.bufferViews[static_cast<size_t>(view)];
    if (bufferView.buffer < 0 || static_cast<size_t>(bufferView.buffer) >= gltf.buffers.size())
    {
        Refuse("%s: buffer view %d names buffer %d, out of range", use, view, bufferView.buffer);
    }
    const std::vector<unsigned char>& buffer = gltf.buffers[static_cast<size_t>(bufferView.buffer)].data;
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
    if (componentSize <= 0 || components <= 0)
    {
        Refuse("%s: accessor %d has an unknown element type", use, index);
    }
    const size_t element = static_cast<size_t>(componentSize) * static_cast<size_t>(components);
    // A byteStride of 0 means the elements are packed back to back, so the step is the element
    // size: 12 bytes for three floats.
    const size_t stride = bufferView.byteStride != 0 ? bufferView.byteStride : element;
    const size_t count = accessor.count;
    // Subtracting after the first test cannot wrap below zero, whereas adding offset and length
    // could overflow.
    if (bufferView.byteOffset > buffer.size() ||
        bufferView.byteLength > buffer.size() - bufferView.byteOffset)
    {
        Refuse("%s: buffer view %d reads past the end of its buffer", use, view);
    }
    // Each term is bounded by the view's length before they are multiplied, so nothing overflows.
    const size_t length = bufferView.byteLength;
    // The last element needs its own bytes and not a full stride. Ten elements of 12 bytes at
    // offset 12 and stride 32 need 12 + 32 * 9 + 12 = 312 bytes, so a view of 320 is enough. With
    // count 0 the sum is skipped, as count - 1 would wrap round.
    const bool fits = stride >= element && stride <= length && count <= length &&
                      accessor.byteOffset <= length &&
                      (count == 0 || accessor.byteOffset + stride * (count - 1) + element <= length);
    if (!fits)
    {
        Refuse("%s: accessor %d reads past the end of buffer view %d", use, index, view);
    }
    AccessorView out;
    out.m_data = buffer.data() + bufferView.byteOffset + accessor.byteOffset;
    out.m_count = count;
    out.m_stride = stride;
    out.m_componentType = accessor.componentType;
    out.m_components = components;
    out.m_normalized = accessor.normalized;
    return out;
}

/// Component c of element i as a float (normalized integers to 0..1).
float ReadFloat(const AccessorView& view, size_t i, int c)
{
    // Callers keep i below m_count and c below m_components. Elements need not be aligned for
    // their type, so the wider ones go through memcpy.
    const unsigned char* p = view.m_data + i * view.m_stride;
    switch (view.m_componentType)
    {
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
    {
        float value;
        std::memcpy(&value, p + 4 * c, 4);
        return value;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        // Normalized bytes map 255 to 1.0 and 51 to 0.2; without the flag the number is kept as it
        // is.
        return static_cast<float>(p[c]) / (view.m_normalized ? 255.0f : 1.0f);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
    {
        uint16_t value;
        std::memcpy(&value, p + 2 * c, 2);
        return static_cast<float>(value) / (view.m_normalized ? 65535.0f : 1.0f);
    }
    default:
        // Refuse does not return, so this branch needs no value. Signed integer types end up here
        // too.
        Refuse("a vertex attribute uses component type %d, which is not supported", view.m_componentType);
    }
}

uint32_t ReadIndex(const AccessorView& view, size_t i)
{
    // Narrow indices are widened to 32 bits. The value is not yet compared with the vertex count;
    // AppendTriangles does that.
    const unsigned char* p = view.m_data + i * view.m_stride;
    switch (view.m_componentType)
    {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
    {
        uint16_t value;
        std::memcpy(&value, p, 2);
        return value;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    {
        uint32_t value;
        std::memcpy(&value, p, 4);
        return value;
    }
    default:
        Refuse("indices use component type %d, which is not an unsigned integer", view.m_componentType);
    }
}

// Finds an attribute by its glTF name and checks its number of components. A missing one is
// refused when required, and otherwise comes back as an empty view whose null m_data
// AppendPrimitive takes as absent.
AccessorView Attribute(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive, const char* name,
                       int minComponents, int maxComponents, bool required)
{
    const auto it = primitive.attributes.find(name);
    if (it == primitive.attributes.end())
    {
        if (required)
        {
            Refuse("a primitive has no %s", name);
        }
        return AccessorView{};
    }
    AccessorView view = ViewAccessor(gltf, it->second, name);
    if (view.m_components < minComponents || view.m_components > maxComponents)
    {
        Refuse("%s has %d components per element", name, view.m_components);
    }
    return view;
}

// Turns the parsed materials, textures and meshes into engine ones. It keeps a reference to the
// parsed file, which must outlive it, and remembers the default material and the textures already
// made so that they are shared within the model. ReadMesh needs the list that Materials returned,
// in the same order.
class Reader
{
public:
    explicit Reader(const tinygltf::Model& gltf) : _gltf(gltf) {}

    std::vector<MaterialPtr> Materials()
    {
        std::vector<MaterialPtr> materials;
        for (const tinygltf::Material& source : _gltf.materials)
        {
            materials.push_back(ReadMaterial(source));
        }
        return materials;
    }

    ModelMesh ReadMesh(size_t index, const std::vector<MaterialPtr>& materials)
    {
        const tinygltf::Mesh& source = _gltf.meshes[index];
        auto mesh = std::make_shared<Mesh>();
        mesh->m_name = source.name;
        ModelMesh out;
        // Stays true just while each primitive brings normals; one without is enough to have them
        // recalculated for the whole mesh.
        bool anyNormals = true;
        bool anyColours = false;
        for (const tinygltf::Primitive& primitive : source.primitives)
        {
            // Found out ahead of the appending, because Mesh wants a colour for each vertex or
            // none: when one primitive has them, those without are filled with white.
            anyColours = anyColours || primitive.attributes.count("COLOR_0") != 0;
        }
        for (const tinygltf::Primitive& primitive : source.primitives)
        {
            // The call stands on the left of && so that it runs even after an earlier primitive
            // made the flag false.
            anyNormals = AppendPrimitive(primitive, anyColours, *mesh) && anyNormals;
            // Pushed once per primitive, in step with the sub-mesh that AppendPrimitive adds, so
            // that slots and sub-meshes match.
            out.m_materials.push_back(MaterialOf(primitive.material, materials));
        }
        // Mesh counts an empty sub-mesh list as one sub-mesh, and here no material would stand
        // beside it.
        if (source.primitives.empty())
        {
            Refuse("mesh %zu has no primitives", index);
        }
        if (!anyNormals)
        {
            mesh->RecalculateNormals();
        }
        // Computes the bounds from the finished arrays; the Model constructor reads them to build
        // the model's own box.
        mesh->MarkChanged();
        out.m_mesh = std::move(mesh);
        return out;
    }

private:
    // A negative index means that the primitive names no material. The default is made on first
    // need, shared by the file's primitives, and does not appear in Model::Materials().
    MaterialPtr MaterialOf(int index, const std::vector<MaterialPtr>& materials)
    {
        if (index < 0)
        {
            if (!_default)
            {
                _default = MakeLitMaterial("Default", Color(1.0f), 0.5f);
            }
            return _default;
        }
        if (static_cast<size_t>(index) >= materials.size())
        {
            Refuse("a primitive names material %d, out of range (%zu materials)", index, materials.size());
        }
        return materials[static_cast<size_t>(index)];
    }

    MaterialPtr ReadMaterial(const tinygltf::Material& source)
    {
        const auto& pbr = source.pbrMetallicRoughness;
        const auto& base = pbr.baseColorFactor;
        // glTF gives roughness while one minus it is passed on, so a roughness of 0.7 goes in as
        // 0.3.
        auto material = MakeLitMaterial(source.name, ToDisplay(base[0], base[1], base[2], base[3]),
                                        1.0f - static_cast<float>(pbr.roughnessFactor),
                                        static_cast<float>(pbr.metallicFactor));
        const auto& e = source.emissiveFactor;
        // Black means no glow, so the emission property is left alone unless a channel is above
        // zero.
        if (e.size() == 3 && (e[0] > 0.0 || e[1] > 0.0 || e[2] > 0.0))
        {
            material->SetColor(ShaderPropertyToId(shader_property::kEmissionColor),
                               ToDisplay(e[0], e[1], e[2], 1.0));
        }
        // The engine has no alpha test: a masked material is drawn blended, which shows its holes.
        material->SetBlendMode(source.alphaMode == "BLEND" || source.alphaMode == "MASK"
                                   ? BlendMode::Transparent
                                   : BlendMode::Opaque);
        material->m_doubleSided = source.doubleSided;
        if (pbr.baseColorTexture.index >= 0)
        {
            material->SetMainTexture(TextureOf(pbr.baseColorTexture.index));
        }
        return material;
    }

    TexturePtr TextureOf(int index)
    {
        if (static_cast<size_t>(index) >= _gltf.textures.size())
        {
            Refuse("a material names texture %d, out of range (%zu textures)", index, _gltf.textures.size());
        }
        // Cached by texture index, so materials naming the same texture share one object and its
        // pixels are copied once.
        if (auto found = _textures.find(index); found != _textures.end())
        {
            return found->second;
        }
        const tinygltf::Texture& texture = _gltf.textures[static_cast<size_t>(index)];
        if (texture.source < 0 || static_cast<size_t>(texture.source) >= _gltf.images.size())
        {
            Refuse("texture %d names image %d, which is not there", index, texture.source);
        }
        const tinygltf::Image& image = _gltf.images[static_cast<size_t>(texture.source)];
        // A negative width or height counts as 0 and is refused with the empty images. The size
        // test covers width * height * 4 bytes, which is as far as the loop below reads.
        const size_t pixels =
            static_cast<size_t>(std::max(0, image.width)) * static_cast<size_t>(std::max(0, image.height));
        if (pixels == 0 || image.bits != 8 || image.component != 4 || image.image.size() < pixels * 4)
        {
            Refuse("image %d (\"%s\") has no decoded 8-bit RGBA pixels", texture.source, image.name.c_str());
        }
        auto out = std::make_shared<Texture>(image.width, image.height);
        // With height 4, y = 0 takes source row 3 and y = 3 takes row 0. This belongs together
        // with the 1 - v in AppendPrimitive; changing one without the other turns textures upside
        // down.
        for (int y = 0; y < image.height; ++y)
        {
            // glTF images run from the top row down; ours from the bottom up.
            const unsigned char* row =
                &image.image[static_cast<size_t>(image.height - 1 - y) * image.width * 4];
            for (int x = 0; x < image.width; ++x)
            {
                const unsigned char* p = row + static_cast<size_t>(x) * 4;
                out->SetPixel(x, y, Color(p[0], p[1], p[2], p[3]) / 255.0f);
            }
        }
        if (texture.sampler >= 0 && static_cast<size_t>(texture.sampler) < _gltf.samplers.size())
        {
            const tinygltf::Sampler& sampler = _gltf.samplers[static_cast<size_t>(texture.sampler)];
            // An unset filter counts as smooth, since just an explicit nearest one turns it off.
            // Repeat follows the wrap along u, and mirrored repeat counts as repeat. Without a
            // sampler the Texture defaults stay.
            out->m_smooth = sampler.magFilter != TINYGLTF_TEXTURE_FILTER_NEAREST;
            out->m_repeat = sampler.wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        }
        _textures[index] = out;
        return out;
    }

    /// Appends one primitive as a sub-mesh; false when it brought no normals.
    bool AppendPrimitive(const tinygltf::Primitive& primitive, bool withColours, Mesh& mesh)
    {
        // -1 is let through as a mode that was not given, for which glTF's default is triangles.
        if (primitive.mode != kTriangles && primitive.mode != -1)
        {
            Refuse("a primitive has mode %d; only triangle lists are supported", primitive.mode);
        }
        const AccessorView positions = Attribute(_gltf, primitive, "POSITION", 3, 3, true);
        const AccessorView normals = Attribute(_gltf, primitive, "NORMAL", 3, 3, false);
        const AccessorView uvs = Attribute(_gltf, primitive, "TEXCOORD_0", 2, 2, false);
        const AccessorView colours = Attribute(_gltf, primitive, "COLOR_0", 3, 4, false);
        // Absent attributes are passed over. Those present must match the position count, since
        // the loop below reads them with the same i.
        for (const AccessorView* view : {&normals, &uvs, &colours})
        {
            if (view->m_data != nullptr && view->m_count != positions.m_count)
            {
                Refuse("a primitive's attributes have different vertex counts");
            }
        }
        // The number of vertices from earlier primitives, by which this one's indices are shifted.
        const size_t first = mesh.m_positions.size();
        for (size_t i = 0; i < positions.m_count; ++i)
        {
            mesh.m_positions.emplace_back(-ReadFloat(positions, i, 0), ReadFloat(positions, i, 1),
                                          ReadFloat(positions, i, 2));
            // A missing normal is stored as zero to keep the arrays the same length; the false
            // returned at the end makes ReadMesh recalculate.
            mesh.m_normals.push_back(
                normals.m_data != nullptr
                    ? Vector3(-ReadFloat(normals, i, 0), ReadFloat(normals, i, 1), ReadFloat(normals, i, 2))
                    : Vector3(0.0f));
            // glTF counts v from the top of the image, so 0.25 becomes 0.75.
            mesh.m_uvs.push_back(uvs.m_data != nullptr
                                     ? Vector2(ReadFloat(uvs, i, 0), 1.0f - ReadFloat(uvs, i, 1))
                                     : Vector2(0.0f));
            if (withColours)
            {
                mesh.m_colors.push_back(
                    colours.m_data == nullptr
                        ? Color(1.0f)
                        : ToDisplay(ReadFloat(colours, i, 0), ReadFloat(colours, i, 1),
                                    ReadFloat(colours, i, 2),
                                    colours.m_components == 4 ? ReadFloat(colours, i, 3) : 1.0f));
            }
        }
        SubMesh sub;
        sub.m_indexStart = static_cast<uint32_t>(mesh.m_indices.size());
        if (primitive.indices >= 0)
        {
            const AccessorView indices = ViewAccessor(_gltf, primitive.indices, "indices");
            if (indices.m_components != 1)
            {
                Refuse("indices are not scalars");
            }
            AppendTriangles(indices.m_count, first, positions.m_count, mesh,
                            [&](size_t i) { return ReadIndex(indices, i); });
        }
        else
        {
            // Without indices the vertices are taken three by three in their order, as if the
            // indices were 0, 1, 2 and so on.
            AppendTriangles(positions.m_count, first, positions.m_count, mesh,
                            [](size_t i) { return static_cast<uint32_t>(i); });
        }
        sub.m_indexCount = static_cast<uint32_t>(mesh.m_indices.size()) - sub.m_indexStart;
        mesh.m_subMeshes.push_back(sub);
        return normals.m_data != nullptr;
    }

    // Gets the index for each corner from indexAt, so that primitives with and without indices
    // share the same checks.
    template <class IndexAt>
    static void AppendTriangles(size_t count, size_t first, size_t vertices, Mesh& mesh, IndexAt indexAt)
    {
        if (count % 3 != 0)
        {
            Refuse("a primitive has %zu indices, not whole triangles", count);
        }
        // With first = 24, the indices 4, 5, 6 are stored as 28, 30, 29.
        for (size_t i = 0; i < count; i += 3)
        {
            // Mirroring x turns the winding round: swap the last two corners back.
            for (size_t corner : {i, i + 2, i + 1})
            {
                const uint32_t index = indexAt(corner);
                // Compared with this primitive's own vertex count, so an index cannot reach into
                // the vertices of another primitive.
                if (index >= vertices)
                {
                    Refuse("index %u is out of range (%zu vertices)", index, vertices);
                }
                mesh.m_indices.push_back(static_cast<uint32_t>(first) + index);
            }
        }
    }

    const tinygltf::Model& _gltf;
    MaterialPtr _default;
    std::map<int, TexturePtr> _textures;
};

void ReadPose(const tinygltf::Node& source, ModelNode& node)
{
    // A matrix of 16 numbers takes the place of translation, rotation and scale, which are then
    // not looked at.
    if (source.matrix.size() == 16)
    {
        Matrix4 matrix(1.0f);
        for (int i = 0; i < 16; ++i)
        {
            // Both glTF and glm store whole columns one after another: entry 12 goes to column 3,
            // row 0, the x of the translation.
            matrix[i / 4][i % 4] = static_cast<float>(source.matrix[static_cast<size_t>(i)]);
        }
        Vector3 skew;
        Vector4 perspective;
        glm::decompose(matrix, node.m_localScale, node.m_localRotation, node.m_localPosition, skew,
                       perspective);
    }
    else
    {
        if (source.translation.size() == 3)
        {
            node.m_localPosition =
                Vector3(source.translation[0], source.translation[1], source.translation[2]);
        }
        if (source.rotation.size() == 4)
        {
            // glTF lists x, y, z, w while this constructor takes w first. Normalising evens out
            // rounding in the file.
            node.m_localRotation = glm::normalize(
                Quaternion(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                           static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2])));
        }
        if (source.scale.size() == 3)
        {
            node.m_localScale = Vector3(source.scale[0], source.scale[1], source.scale[2]);
        }
    }
    // The mirror of x: positions flip x, rotations keep their x axis and turn the other way about y and z.
    node.m_localPosition.x = -node.m_localPosition.x;
    // A quarter turn about y, with y = 0.707, gets y = -0.707, the opposite turn. Scale needs no
    // change, since stretching along the axes looks the same in a mirror.
    node.m_localRotation.y = -node.m_localRotation.y;
    node.m_localRotation.z = -node.m_localRotation.z;
    const float values[] = {node.m_localPosition.x, node.m_localPosition.y, node.m_localPosition.z,
                            node.m_localScale.x,    node.m_localScale.y,    node.m_localScale.z,
                            node.m_localRotation.x, node.m_localRotation.y, node.m_localRotation.z,
                            node.m_localRotation.w};
    // One infinite or NaN value would spread through the matrices into the model's bounds and the
    // poses of its children.
    const bool finite =
        std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); });
    if (!finite)
    {
        Refuse("node \"%s\" has a pose that is not finite", source.name.c_str());
    }
}

/// The nodes of the default scene (or every parentless node), parents before children.
std::vector<ModelNode> ReadNodes(const tinygltf::Model& gltf)
{
    // The child lists of the whole file are checked first, including those of nodes the chosen
    // scene does not reach.
    const size_t count = gltf.nodes.size();
    std::vector<int> parentOf(count, -1);
    for (size_t i = 0; i < count; ++i)
    {
        for (int child : gltf.nodes[i].children)
        {
            if (child < 0 || static_cast<size_t>(child) >= count)
            {
                Refuse("node %zu names child %d, out of range (%zu nodes)", i, child, count);
            }
            // A longer ring such as 0 to 1 to 0 passes here, as each node has one parent; the
            // visited marks below catch it when a root leads into it.
            if (parentOf[static_cast<size_t>(child)] >= 0 || static_cast<size_t>(child) == i)
            {
                Refuse("node %d has more than one parent", child);
            }
            parentOf[static_cast<size_t>(child)] = static_cast<int>(i);
        }
    }
    std::vector<int> roots;
    if (!gltf.scenes.empty())
    {
        // With no default named, the first scene is used. Nodes that no root of the scene leads to
        // are left out.
        const size_t scene = gltf.defaultScene >= 0 ? static_cast<size_t>(gltf.defaultScene) : 0;
        if (scene >= gltf.scenes.size())
        {
            Refuse("the default scene %zu is out of range", scene);
        }
        roots = gltf.scenes[scene].nodes;
    }
    else
    {
        for (size_t i = 0; i < count; ++i)
        {
            if (parentOf[i] < 0)
            {
                roots.push_back(static_cast<int>(i));
            }
        }
    }
    std::vector<ModelNode> nodes;
    std::vector<char> visited(count, 0);
    // Depth first, children in their order; a node met twice (a cycle) is refused.
    std::vector<std::pair<int, int>> stack; // (glTF node, index of its parent in nodes)
    // Pushed in reverse because the stack gives back the last entry first. Roots A and B, with C
    // and D under A, come out as A, C, D, B.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    {
        stack.emplace_back(*it, -1);
    }
    while (!stack.empty())
    {
        const auto [index, parent] = stack.back();
        stack.pop_back();
        if (index < 0 || static_cast<size_t>(index) >= count)
        {
            Refuse("the scene names node %d, out of range (%zu nodes)", index, count);
        }
        if (visited[static_cast<size_t>(index)] != 0)
        {
            Refuse("node %d is reached twice (a loop in the hierarchy)", index);
        }
        visited[static_cast<size_t>(index)] = 1;
        const tinygltf::Node& source = gltf.nodes[static_cast<size_t>(index)];
        ModelNode node;
        // An unnamed node is called after its glTF index, such as "Node7", so that FindNode can
        // still look it up.
        node.m_name = source.name.empty() ? "Node" + std::to_string(index) : source.name;
        node.m_parent = parent;
        // The glTF index can be kept because ReadModel reads the file's meshes in order without
        // leaving one out.
        node.m_mesh = source.mesh;
        if (source.mesh >= 0 && static_cast<size_t>(source.mesh) >= gltf.meshes.size())
        {
            Refuse("node \"%s\" names mesh %d, out of range (%zu meshes)", node.m_name.c_str(), source.mesh,
                   gltf.meshes.size());
        }
        ReadPose(source, node);
        nodes.push_back(std::move(node));
        // Children need the parent's place in nodes and not its glTF index; the two differ once
        // the walk departs from the file's order.
        const int self = static_cast<int>(nodes.size()) - 1;
        for (auto child = source.children.rbegin(); child != source.children.rend(); ++child)
        {
            stack.emplace_back(*child, self);
        }
    }
    return nodes;
}

// The steps depend on their order: header before parsing, version before reading, materials before
// the meshes that name them. A Refusal thrown at any step leaves no model behind.
std::shared_ptr<const Model> ReadModel(const std::string& path, const std::string& name)
{
    const std::vector<unsigned char> bytes = ReadWholeFile(path);
    CheckHeader(bytes);
    tinygltf::TinyGLTF parser;
    tinygltf::Model gltf;
    std::string error;
    std::string warning;
    // The base folder for files that the glTF names by relative path.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!parser.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(),
                                     static_cast<unsigned int>(bytes.size()), folder))
    {
        // Trailing line breaks and spaces are cut so that the message fits on one log line.
        while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
        {
            error.pop_back();
        }
        Refuse("%s", error.empty() ? "cannot be parsed" : error.c_str());
    }
    // rfind with position 0 tests just the start, so "2.0" and "2.1" pass and "1.0" does not.
    if (gltf.asset.version.rfind("2.", 0) != 0)
    {
        Refuse("glTF version \"%s\" is not supported (2.0 expected)", gltf.asset.version.c_str());
    }
    Reader reader(gltf);
    std::vector<MaterialPtr> materials = reader.Materials();
    std::vector<ModelNode> nodes = ReadNodes(gltf);
    std::vector<ModelMesh> meshes;
    for (size_t i = 0; i < gltf.meshes.size(); ++i)
    {
        meshes.push_back(reader.ReadMesh(i, materials));
    }
    return std::make_shared<Model>(name, std::move(nodes), std::move(meshes), std::move(materials));
}

} // namespace

// Failures caught here come back in m_error. m_model is assigned after ReadModel has finished, so
// it stays null when an error is set. Refusal is not a std::exception and needs its own handler.
// For "models/hammer.glb" the model is named "hammer" and messages begin with "hammer.glb".
ModelLoad LoadModel(const std::string& path)
{
    const std::filesystem::path file(path);
    ModelLoad load;
    try
    {
        load.m_model = ReadModel(path, file.stem().string());
    }
    catch (const Refusal& refusal)
    {
        load.m_error = file.filename().string() + ": " + refusal.m_what;
    }
    catch (const std::exception& exception)
    {
        // tinygltf's JSON parser throws on some damaged input.
        load.m_error = file.filename().string() + ": cannot be parsed (" + exception.what() + ")";
    }
    return load;
}

} // namespace engine
