// The OpenGL 3.3 core back end: a multisampled sRGB scene buffer, the sun's shadow map, instanced
// meshes, the sky, particles and flat items, then a composite into the window with the UI on top.
// Internal to engine/render; every call needs the context to be current.
#pragma once

#include "engine/render/font.h"
#include "engine/render/gl/gl_post_process.h"
#include "engine/render/gl/gl_programs.h"
#include "engine/render/render_frame.h"
#include "engine/render/texture.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine::gl {

/// A display (sRGB) value in linear light.
float ChannelToLinear(float c);
Vector3 ToLinear(const Color& c);

struct GpuMesh
{
    GLuint m_vao = 0;
    GLuint m_vertices = 0;
    GLuint m_indices = 0;
    uint64_t m_version = 0;
    int64_t m_lastUsed = 0;
};

struct GpuTexture
{
    GLuint m_texture = 0;
    uint64_t m_version = 0;
    int64_t m_lastUsed = 0;
};

struct ParticleInstance
{
    Vector4 m_centerSize;
    Vector4 m_color;
};

class OpenGlBackend final : public RenderBackend
{
public:
    OpenGlBackend() = default;
    ~OpenGlBackend() override;
    bool Initialise(std::string* error);

    void Draw(const FrameData& frame) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void Finish() override { glFinish(); }
    std::string RendererName() const override;

private:
    struct LitProgram
    {
        GLuint program = 0;
        GLint viewProjection, shadowMatrix, uvTransform, shadowNormalOffset, color, sunDirection, sunColor,
            ambientSky, ambientEquator, ambientGround, shadowStrength, shadowTexel, environmentIntensity,
            glossiness, metallic, emission, cameraPosition;
        /// The pass whose per-frame values it holds.
        uint64_t pass = 0;
    };

    void EnsureTargets(int width, int height, int samples);
    void EnsureGradedTarget(int width, int height);
    void EnsureShadowMap(int size);
    GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture& texture);
    GLuint AtlasFor(const GlyphAtlas& atlas);
    void UploadInstances(const std::vector<DrawItem>& items);
    void BindInstanceMatrices(size_t firstInstance);
    void DrawShadows(const CameraFrame& camera, int size);
    /// Waits for the frame before the one just handed over.
    void KeepOneFrameAhead();
    /// The cameras into the scene buffer, resolved and composited into the window.
    void DrawScene(const FrameData& frame);
    void DrawCamera(const FrameData& frame, const CameraFrame& camera);
    struct SceneRect
    {
        int x = 0, y = 0, w = 1, h = 1;
    };
    /// The camera's rectangle in the scene buffer's pixels.
    SceneRect SceneRectOf(const CameraFrame& camera) const;
    bool FillsScene(const CameraFrame& camera) const;
    void DrawItems(const FrameData& frame, const CameraFrame& camera, const std::vector<DrawItem>& items);
    LitProgram* LitFor(uint32_t variant, std::string* error);
    uint32_t VariantFor(const Material& material, bool receiveShadows, const CameraFrame& camera) const;
    void SetPassUniforms(LitProgram& lit, const FrameData& frame, const CameraFrame& camera);
    void SetMaterial(const Material& material, const LitProgram& lit);
    void DrawSky(const FrameData& frame, const CameraFrame& camera);
    void DrawParticles(const CameraFrame& camera);
    /// Draws the list from primitive `from` on (the ones before were drawn another way).
    void DrawFlat(const DrawList2D& list, const Matrix4& viewProjection, bool linearOutput, size_t from = 0);
    /// The scene buffer, under the cameras' veil, graded and encoded, into target (0: the window)
    /// of that size.
    void Composite(GLuint target, int width, int height, const FrameData& frame);
    /// The first camera with a veil, or nullptr.
    static const CameraFrame* VeiledCamera(const FrameData& frame);
    struct VeilUniforms
    {
        GLint color = -1;
        GLint height = -1;
        GLint rect = -1;
        GLint viewport = -1;
        GLint inverse = -1;
    };
    static VeilUniforms FindVeilUniforms(GLuint program);
    void SetVeil(const VeilUniforms& at, const CameraFrame* camera) const;
    void PurgeUnused();

    LitProgram _lit[kLitVariantCount];
    uint64_t _pass = 0;
    GLuint _shadowProgram = 0;
    GLuint _skyProgram = 0;
    GLuint _particleProgram = 0;
    GLuint _flatPrograms[kFlatKindCount] = {};
    GLuint _compositeProgram = 0;
    GLuint _postProcessProgram = 0;
    PostProcessUniforms _postProcessUniforms;
    VeilUniforms _compositeVeil;
    VeilUniforms _postProcessVeil;

    GLuint _emptyVao = 0;
    GLuint _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    GLuint _particleVao = 0;
    GLuint _particleCorners = 0;
    GLuint _particleBuffer = 0;
    size_t _particleCapacity = 0;
    GLuint _flatVao = 0;
    GLuint _flatBuffer = 0;
    size_t _flatCapacity = 0;
    GLuint _whiteTexture = 0;

    GLuint _sceneFbo = 0;
    GLuint _sceneColor = 0;
    GLuint _sceneDepth = 0;
    GLuint _resolveFbo = 0;
    GLuint _resolveColor = 0;
    GLuint _gradedFbo = 0;
    GLuint _gradedColor = 0;
    int _targetWidth = 0;
    int _targetHeight = 0;
    int _targetSamples = 0;
    int _gradedWidth = 0;
    int _gradedHeight = 0;
    /// Scene buffer pixels per window pixel this frame.
    float _sceneScale = 1.0f;
    int _sceneWidth = 1;
    int _sceneHeight = 1;
    int _maxSamples = 1;

    GLuint _shadowFbo = 0;
    GLuint _shadowTexture = 0;
    int _shadowSize = 0;
    bool _shadowReady = false;

    std::unordered_map<uint64_t, GpuMesh> _meshes;
    std::unordered_map<uint64_t, GpuTexture> _textures;
    std::vector<Matrix4> _instanceScratch;
    std::vector<ParticleInstance> _particleScratch;
    std::vector<uint8_t> _uploadScratch;
    /// Signalled when the last frame handed to the driver is drawn.
    GLsync _lastFrameDone = nullptr;
    int64_t _frame = 0;
    int _width = 0;
    int _height = 0;
    bool _drawn = false;
};

} // namespace engine::gl
