// GPU copies of meshes, textures and glyph atlases, made on first use and refreshed when the CPU
// side's version changes; entries unused for a while are freed.
#include "engine/render/gl/gl_backend.h"
#include "engine/render/gl/gl_programs.h"
#include "engine/render/mesh.h"

#include <cstring>

namespace engine::gl {
namespace {

// Counted in frames, not time: an entry last used in frame 100 survives a purge in frame 700 and
// goes from 701 on.
constexpr int64_t kUnusedFrames = 600;

// Interleaved layout of the vertex buffer: twelve floats, 48 bytes a vertex, with the fields at
// bytes 0, 12, 24 and 32. The attribute table in MeshFor takes its offsets from here, so a new
// field needs an entry there.
struct Vertex
{
    float m_position[3];
    float m_normal[3];
    float m_uv[2];
    float m_color[4];
};

} // namespace

// Returns the cached entry while the mesh's version matches; otherwise it uploads every array
// again into the same GL objects. The reference points into _meshes and must not be kept past a
// PurgeUnused that erases the entry.
GpuMesh& OpenGlBackend::MeshFor(const Mesh& mesh)
{
    GpuMesh& gpu = _meshes[mesh.Id()];
    gpu.m_lastUsed = _frame;
    if (gpu.m_vao != 0 && gpu.m_version == mesh.Version())
    {
        return gpu;
    }
    if (gpu.m_vao == 0)
    {
        glGenVertexArrays(1, &gpu.m_vao);
        glGenBuffers(1, &gpu.m_vertices);
        glGenBuffers(1, &gpu.m_indices);
    }
    // Positions decide the vertex count. Shorter optional arrays are filled up with defaults: with
    // 4 positions and 2 colours, vertices 2 and 3 become white.
    const size_t count = mesh.m_positions.size();
    std::vector<Vertex> vertices(count);
    for (size_t i = 0; i < count; ++i)
    {
        Vertex& v = vertices[i];
        std::memcpy(v.m_position, &mesh.m_positions[i], sizeof(v.m_position));
        const Vector3 n = i < mesh.m_normals.size() ? mesh.m_normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        std::memcpy(v.m_normal, &n, sizeof(v.m_normal));
        const Vector2 uv = i < mesh.m_uvs.size() ? mesh.m_uvs[i] : Vector2(0.0f);
        std::memcpy(v.m_uv, &uv, sizeof(v.m_uv));
        // In linear light: converted once here rather than for every vertex of every draw.
        const Color c = i < mesh.m_colors.size() ? mesh.m_colors[i] : Color(1.0f);
        // Alpha is coverage, not a colour, so it skips the conversion.
        const Color linear(ToLinear(c), c.w);
        std::memcpy(v.m_color, &linear, sizeof(v.m_color));
    }
    glBindVertexArray(gpu.m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.m_vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while gpu.m_vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.m_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.m_indices.size() * sizeof(uint32_t)),
                 mesh.m_indices.data(), GL_STATIC_DRAW);
    const struct
    {
        GLuint slot;
        GLint size;
        size_t offset;
    } layout[] = {{kPosition, 3, offsetof(Vertex, m_position)},
                  {kNormal, 3, offsetof(Vertex, m_normal)},
                  {kUv, 2, offsetof(Vertex, m_uv)},
                  {kColor, 4, offsetof(Vertex, m_color)}};
    // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER, so gpu.m_vertices must
    // stay bound until this loop ends.
    for (const auto& attribute : layout)
    {
        glEnableVertexAttribArray(attribute.slot);
        glVertexAttribPointer(attribute.slot, attribute.size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(attribute.offset)));
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // A divisor of 1 advances the matrix columns once per instance instead of once per vertex. No
    // pointers are set for these slots here, so they must be set before a draw reads them.
    for (GLuint column = 0; column < 4; ++column)
    {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribDivisor(kModel + column, 1);
    }
    // Unbound so that a later index buffer binding cannot replace the one recorded in this mesh's
    // array.
    glBindVertexArray(0);
    gpu.m_version = mesh.Version();
    return gpu;
}

GLuint OpenGlBackend::TextureFor(const Texture& texture)
{
    GpuTexture& gpu = _textures[texture.Id()];
    gpu.m_lastUsed = _frame;
    if (gpu.m_texture != 0 && gpu.m_version == texture.Version())
    {
        return gpu.m_texture;
    }
    if (gpu.m_texture == 0)
    {
        glGenTextures(1, &gpu.m_texture);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The sRGB format makes the sampler return linear colour, while alpha is read as stored.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.Pixels().data());
    // Built from level 0, so it has to follow the upload; the smooth minifying filter reads these
    // levels.
    glGenerateMipmap(GL_TEXTURE_2D);
    // Wrap and filter are applied only on an upload, so a change to m_repeat or m_smooth shows at
    // the next one.
    const GLint wrap = texture.m_repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture.m_smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.m_smooth ? GL_LINEAR : GL_NEAREST);
    gpu.m_version = texture.Version();
    return gpu.m_texture;
}

// Shares _textures with TextureFor, so an atlas and a texture must never have the same id.
GLuint OpenGlBackend::AtlasFor(const GlyphAtlas& atlas)
{
    GpuTexture& gpu = _textures[atlas.Id()];
    gpu.m_lastUsed = _frame;
    if (gpu.m_texture != 0 && gpu.m_version == atlas.Version())
    {
        return gpu.m_texture;
    }
    if (gpu.m_texture == 0)
    {
        glGenTextures(1, &gpu.m_texture);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.m_texture);
    // Rows are one byte per pixel without padding. With GL's default alignment of 4, a 101 pixel
    // wide atlas would be read as 104 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Glyphs are drawn at their own pixel size: nearest keeps them sharp on whole pixels, linear
    // smooths them on 3D labels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // No mipmaps are made for an atlas, so the minifying filter must be a plain one; GL's default
    // needs them and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gpu.m_version = atlas.Version();
    return gpu.m_texture;
}

// Frees GL objects together with their entries, so a later request for the same id starts from
// nothing and uploads again. Needs the current context.
void OpenGlBackend::PurgeUnused()
{
    for (auto it = _meshes.begin(); it != _meshes.end();)
    {
        if (_frame - it->second.m_lastUsed > kUnusedFrames)
        {
            glDeleteVertexArrays(1, &it->second.m_vao);
            glDeleteBuffers(1, &it->second.m_vertices);
            glDeleteBuffers(1, &it->second.m_indices);
            // erase returns the following entry, which is why only the other branch advances the
            // iterator.
            it = _meshes.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();)
    {
        if (_frame - it->second.m_lastUsed > kUnusedFrames)
        {
            glDeleteTextures(1, &it->second.m_texture);
            it = _textures.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

} // namespace engine::gl
