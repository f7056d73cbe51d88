// Particles (camera-facing discs, instanced) and flat items (UI, sprites, 3D text: outline shapes
// evaluated per pixel, so edges stay smooth at every size).
#include "engine/render/gl/gl_backend.h"
#include "engine/render/particle_system.h"

#include <algorithm>

namespace engine::gl {

// Draws the camera's particle systems in list order, each as one instanced call that repeats a
// four-vertex strip per particle. It sets the blend function but not whether blending, depth
// testing or depth writes are on, so the caller must have chosen those.
void OpenGlBackend::DrawParticles(const CameraFrame& camera)
{
    if (camera.m_particles.empty())
    {
        return;
    }
    glUseProgram(_particleProgram);
    const Matrix4 viewProjection = camera.m_projection * camera.m_view;
    glUniformMatrix4fv(glGetUniformLocation(_particleProgram, "uViewProjection"), 1, GL_FALSE,
                       &viewProjection[0][0]);
    // The camera's right and up axes in world space: rows of the view matrix.
    const Vector3 right(camera.m_view[0][0], camera.m_view[1][0], camera.m_view[2][0]);
    // glm indexes the column first, so [0][1], [1][1], [2][1] walks along the second row.
    const Vector3 up(camera.m_view[0][1], camera.m_view[1][1], camera.m_view[2][1]);
    glUniform3f(glGetUniformLocation(_particleProgram, "uRight"), right.x, right.y, right.z);
    glUniform3f(glGetUniformLocation(_particleProgram, "uUp"), up.x, up.y, up.z);
    const GLint model = glGetUniformLocation(_particleProgram, "uModel");
    const GLint softness = glGetUniformLocation(_particleProgram, "uSoftness");
    glBindVertexArray(_particleVao);
    for (const ParticleSystem* system : camera.m_particles)
    {
        _particleScratch.clear();
        for (const ParticleSystem::Particle& p : system->Particles())
        {
            // Position and size share one vec4, with the size in w; kParticleVertex takes them
            // apart again.
            _particleScratch.push_back(
                ParticleInstance{Vector4(p.m_position, system->ParticleSize(p)), system->ParticleColor(p)});
        }
        const size_t bytes = _particleScratch.size() * sizeof(ParticleInstance);
        glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
        // Capacity is in bytes and at least doubles when it grows. With room for 640 bytes, 30
        // particles of 32 bytes need 960 and get 1280, so a slowly growing system seldom
        // reallocates.
        if (bytes > _particleCapacity)
        {
            _particleCapacity = std::max(bytes, _particleCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleCapacity), nullptr,
                         GL_STREAM_DRAW);
        }
        // The buffer is reused for the next system in the same frame: GL runs commands in order,
        // so earlier draws still see their own data. An empty system uploads zero bytes and draws
        // zero instances.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _particleScratch.data());
        const Matrix4 toWorld = system->ParticleToWorld();
        glUniformMatrix4fv(model, 1, GL_FALSE, &toWorld[0][0]);
        glUniform1f(softness, std::clamp(system->m_rendering.m_softness, 0.0f, 1.0f));
        // Additive particles keep the whole of what is behind them and add light to it; the others
        // cover it by their alpha.
        if (system->m_rendering.m_blend == BlendMode::Additive)
        {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        }
        else
        {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_particleScratch.size()));
    }
    // The last system may have left additive blending set, which would leak into later draws.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(0);
}

// Uploads the whole list even when from skips its start, so an index into the primitives is also
// an index into the buffer. Blending stays on afterwards, and the depth test stays off when
// linearOutput is false.
void OpenGlBackend::DrawFlat(const DrawList2D& list, const Matrix4& viewProjection, bool linearOutput,
                             size_t from)
{
    const auto& primitives = list.Primitives();
    if (primitives.empty())
    {
        return;
    }
    const size_t bytes = primitives.size() * sizeof(Primitive2D);
    glBindVertexArray(_flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, _flatBuffer);
    if (bytes > _flatCapacity)
    {
        _flatCapacity = std::max(bytes, _flatCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_flatCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), primitives.data());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!linearOutput)
    {
        glDisable(GL_DEPTH_TEST);
    }
    // The program of each kind of shape learns the pass's values once, when first used in it.
    bool prepared[kFlatKindCount] = {};
    for (const Batch2D& batch : list.Batches())
    {
        const Matrix4 m = viewProjection * batch.m_model;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D,
                      batch.m_texture != nullptr ? TextureFor(*batch.m_texture) : _whiteTexture);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, batch.m_atlas != nullptr ? AtlasFor(*batch.m_atlas) : _whiteTexture);
        // Runs of one kind keep the list's order, so blending stays as drawn.
        const size_t end = batch.m_first + batch.m_count;
        // With from at 12, a batch covering 10 to 14 starts at 12, and one that ends at or before
        // 12 draws nothing.
        for (size_t first = std::max<size_t>(batch.m_first, from); first < end;)
        {
            // The kind is stored as a float, so adding 0.5 before the cut rounds it: 3.9999 gives
            // 4. The clamp keeps the index inside _flatPrograms.
            const int kind =
                std::clamp(static_cast<int>(primitives[first].m_params.x + 0.5f), 0, kFlatKindCount - 1);
            // Starting one past first means every run holds at least one primitive, so the loop
            // moves on even for a kind that had to be clamped.
            size_t last = first + 1;
            while (last < end && static_cast<int>(primitives[last].m_params.x + 0.5f) == kind)
            {
                ++last;
            }
            const GLuint program = _flatPrograms[kind];
            glUseProgram(program);
            if (!prepared[kind])
            {
                prepared[kind] = true;
                glUniform1i(glGetUniformLocation(program, "uLinearOutput"), linearOutput ? 1 : 0);
            }
            glUniformMatrix4fv(glGetUniformLocation(program, "uMatrix"), 1, GL_FALSE, &m[0][0]);
            // OpenGL 3.3 has no base instance for a draw, so the attribute pointers are moved to
            // the run's first primitive instead. Slot 2 of primitive 5 begins 5 *
            // sizeof(Primitive2D) + 32 bytes in. The pointers take the buffer bound to
            // GL_ARRAY_BUFFER, which must still be _flatBuffer.
            for (GLuint slot = 0; slot < 6; ++slot)
            {
                const size_t offset = first * sizeof(Primitive2D) + slot * sizeof(Vector4);
                glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, sizeof(Primitive2D),
                                      reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)));
            }
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(last - first));
            first = last;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

} // namespace engine::gl
