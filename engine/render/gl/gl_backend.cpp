/*
 * Renders a frame through OpenGL: each camera's shadows, surfaces, sky, flat shapes and particles
 * go into an sRGB scene buffer, which is then resolved, graded or copied to the window, with the
 * overlay drawn last at window size. Initialise must succeed before Draw, and Draw sets the window
 * and scene sizes that the other steps read. Draw lists are uploaded as instance matrices and
 * merged into runs that share a mesh. Targets and surface programs are kept between frames and
 * made again only when a size or variant asks for it. GL state carries over from step to step, so
 * the order inside DrawScene and DrawCamera matters.
 */
#include "engine/render/gl/gl_backend.h"

#include "engine/core/log.h"
#include "engine/render/gl/gl_programs.h"
#include "engine/render/material.h"
#include "engine/render/shader_property.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Returns null when Initialise fails. The half-built backend is then destroyed here, which works
// because the GL delete calls ignore names that are still 0. The error pointer must not be null,
// since Initialise writes through it unchecked.
std::unique_ptr<RenderBackend> MakeOpenGlBackend(std::string* error)
{
    auto backend = std::make_unique<gl::OpenGlBackend>();
    if (!backend->Initialise(error))
    {
        return nullptr;
    }
    return backend;
}

namespace gl {

// The sRGB decoding curve: a straight line near black, a power above it. For example 0.5 gives
// (0.555 / 1.055)^2.4, about 0.214, while 0.04 takes the line and gives about 0.0031.
float ChannelToLinear(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Converts the three colour channels and drops alpha, which is not gamma encoded; callers that
// need alpha pass w on themselves.
Vector3 ToLinear(const Color& c)
{
    return Vector3(ChannelToLinear(c.x), ChannelToLinear(c.y), ChannelToLinear(c.z));
}

namespace {

struct PropertyIds
{
    int glossiness = ShaderPropertyToId(shader_property::kGlossiness);
    int metallic = ShaderPropertyToId(shader_property::kMetallic);
    int emission = ShaderPropertyToId(shader_property::kEmissionColor);
    int top = ShaderPropertyToId(shader_property::kTop);
    int bottom = ShaderPropertyToId(shader_property::kBottom);
    int exponent = ShaderPropertyToId(shader_property::kExponent);
};

// The names are looked up once, on the first call, and the ids are then reused, so setting a
// material costs no look-up by name.
const PropertyIds& Ids()
{
    static const PropertyIds ids;
    return ids;
}

} // namespace

// The GL context must still be current here, since every object is released through it. Programs
// and targets that were never made hold 0, which the delete calls skip.
OpenGlBackend::~OpenGlBackend()
{
    if (_lastFrameDone != nullptr)
    {
        glDeleteSync(_lastFrameDone);
    }
    for (auto& [id, mesh] : _meshes)
    {
        glDeleteVertexArrays(1, &mesh.m_vao);
        glDeleteBuffers(1, &mesh.m_vertices);
        glDeleteBuffers(1, &mesh.m_indices);
    }
    for (auto& [id, texture] : _textures)
    {
        glDeleteTextures(1, &texture.m_texture);
    }
    for (const LitProgram& lit : _lit)
    {
        glDeleteProgram(lit.program);
    }
    const GLuint programs[] = {_shadowProgram, _skyProgram, _particleProgram, _compositeProgram,
                               _postProcessProgram};
    for (GLuint program : programs)
    {
        glDeleteProgram(program);
    }
    for (GLuint program : _flatPrograms)
    {
        glDeleteProgram(program);
    }
    const GLuint buffers[] = {_instanceBuffer, _particleCorners, _particleBuffer, _flatBuffer};
    glDeleteBuffers(4, buffers);
    const GLuint vaos[] = {_emptyVao, _particleVao, _flatVao};
    glDeleteVertexArrays(3, vaos);
    const GLuint textures[] = {_whiteTexture, _resolveColor, _gradedColor, _shadowTexture};
    glDeleteTextures(4, textures);
    const GLuint fbos[] = {_sceneFbo, _resolveFbo, _gradedFbo, _shadowFbo};
    glDeleteFramebuffers(4, fbos);
    const GLuint renderbuffers[] = {_sceneColor, _sceneDepth};
    glDeleteRenderbuffers(2, renderbuffers);
}

bool OpenGlBackend::Initialise(std::string* error)
{
    // epoxy packs the version as ten times the major number plus the minor: 33 is 3.3, and a
    // context that reports 21 is refused with "2.1" in the message.
    if (epoxy_gl_version() < 33)
    {
        *error = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                 std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // One row per program that has a single form. The pointer names the member to fill, so a
    // failed build leaves 0 in that member and ends the start with the program's name in the
    // message.
    struct Build
    {
        GLuint* program;
        const char* vs;
        const char* fs;
        const char* name;
        std::string prefix;
    };
    const Build builds[] = {
        {&_shadowProgram, kShadowVertex, kShadowFragment, "shadow", ""},
        {&_skyProgram, kSkyVertex, kSkyFragment, "sky", ""},
        {&_particleProgram, kParticleVertex, kParticleFragment, "particle", ""},
        {&_compositeProgram, kCompositeVertex, kCompositeFragment, "composite", CompositeDefines(false)},
        {&_postProcessProgram, kCompositeVertex, kCompositeFragment, "post-processing",
         CompositeDefines(true)}};
    for (const Build& build : builds)
    {
        std::string reason;
        *build.program = BuildProgram(build.vs, build.prefix, build.fs, &reason);
        if (*build.program == 0)
        {
            *error = std::string("the ") + build.name + " program does not build: " + reason;
            return false;
        }
    }
    // The richest surface program is built now, so a driver that cannot build it fails at start.
    if (LitFor(kLitVariantCount - 1, error) == nullptr)
    {
        return false;
    }
    for (int kind = 0; kind < kFlatKindCount; ++kind)
    {
        // One program per shape kind, all from the same two sources and told apart only by their
        // defines.
        std::string reason;
        GLuint& program = _flatPrograms[kind];
        program = BuildProgram(kFlatVertex, FlatVariantDefines(kind), kFlatFragment, &reason);
        if (program == 0)
        {
            *error = "the flat program of shape " + std::to_string(kind) + " does not build: " + reason;
            return false;
        }
        // Sampler uniforms belong to the program and keep their value, so they are set once here.
        // The atlas gets unit 3 because units 1 and 2 carry the shadow map and the environment
        // while surfaces are drawn.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
        glUniform1i(glGetUniformLocation(program, "uAtlas"), 3);
    }
    for (GLuint composite : {_compositeProgram, _postProcessProgram})
    {
        glUseProgram(composite);
        glUniform1i(glGetUniformLocation(composite, "uScene"), 0);
    }
    // Uniform locations exist only once a program is linked, so these look-ups have to stay after
    // the build loop. Each program has its own locations, hence two sets for the veil.
    _postProcessUniforms.Find(_postProcessProgram);
    _compositeVeil = FindVeilUniforms(_compositeProgram);
    _postProcessVeil = FindVeilUniforms(_postProcessProgram);
    glUseProgram(0);

    // Carries no attributes. The core profile refuses to draw without a vertex array bound, so the
    // sky and the composite bind this one for their single triangle.
    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_instanceBuffer);
    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);

    // Stands in wherever a material or the frame has no texture: each channel reads as 1.0, so
    // multiplying by it changes nothing.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, _whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Particles: a unit quad of corners, then one instance per particle.
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &_particleVao);
    glBindVertexArray(_particleVao);
    glGenBuffers(1, &_particleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, _particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &_particleBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    // Slots 1 and 2 are the two Vector4 halves of a ParticleInstance, at byte offsets 0 and 16.
    // The divisor of 1 moves them on once per particle, while the corners in slot 0 move on per
    // vertex.
    for (GLuint slot = 1; slot <= 2; ++slot)
    {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(
            slot, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
            reinterpret_cast<const void*>(static_cast<uintptr_t>((slot - 1) * sizeof(Vector4))));
        glVertexAttribDivisor(slot, 1);
    }

    glGenVertexArrays(1, &_flatVao);
    glBindVertexArray(_flatVao);
    glGenBuffers(1, &_flatBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _flatBuffer);
    // A Primitive2D is read as six Vector4 in a row, slot 5 starting at byte 80. Every slot
    // advances per instance, so there is no per-vertex data. Changing the order or size of the
    // struct's fields breaks this layout.
    for (GLuint slot = 0; slot < 6; ++slot)
    {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, sizeof(Primitive2D),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(slot * sizeof(Vector4))));
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
    _instanceScratch.reserve(1024);
    _particleScratch.reserve(1024);
    // The comma expression writes the message and yields false. glGetError hands back an error
    // flag recorded at any earlier point, so this one check covers all the calls above.
    return glGetError() == GL_NO_ERROR || (*error = "OpenGL reported an error while starting", false);
}

// glGetString returns null when it fails, and a std::string must not be built from null.
std::string OpenGlBackend::RendererName() const
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

// Makes the scene and resolve targets match the asked size and sample count, and does nothing when
// they already do. The GL names are made once; later calls only give them new storage.
void OpenGlBackend::EnsureTargets(int width, int height, int samples)
{
    // A request above the driver's limit is lowered, not refused: 8 samples with a limit of 4
    // gives 4. The inner max keeps the clamp's range valid if the limit reads as 0. The comparison
    // below uses the clamped value, so a request that is too high does not rebuild the targets
    // every frame.
    samples = std::clamp(samples, 1, std::max(1, _maxSamples));
    if (width == _targetWidth && height == _targetHeight && samples == _targetSamples)
    {
        return;
    }
    // The graded target's names are made here too, though its storage comes later in
    // EnsureGradedTarget, which therefore relies on this method having run.
    if (_sceneFbo == 0)
    {
        glGenFramebuffers(1, &_sceneFbo);
        glGenRenderbuffers(1, &_sceneColor);
        glGenRenderbuffers(1, &_sceneDepth);
        glGenFramebuffers(1, &_resolveFbo);
        glGenTextures(1, &_resolveColor);
        glGenFramebuffers(1, &_gradedFbo);
        glGenTextures(1, &_gradedColor);
    }
    // With one sample the scene draws straight into the resolve texture: a renderbuffer asked for
    // one sample gets four from the software renderer, which made low quality as costly to draw as
    // anti-aliased, and its resolve a copy more.
    const GLsizei storedSamples = samples > 1 ? samples : 0;
    // With one sample this renderbuffer is not attached to anything, so it shrinks to a single
    // pixel rather than holding memory for a full picture.
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_SRGB8_ALPHA8, samples > 1 ? width : 1,
                                     samples > 1 ? height : 1);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
    // Depth always lives in a renderbuffer, and its sample count has to match the colour
    // attachment's or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_DEPTH24_STENCIL8, width, height);

    glBindTexture(GL_TEXTURE_2D, _resolveColor);
    // The sRGB format does the conversions: linear colours are encoded on writing while
    // GL_FRAMEBUFFER_SRGB is on, and decoded again when the texture is sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // A scene drawn smaller than the window is scaled up smoothly; at full size texels map to pixels.
    const GLint filter = width == _width && height == _height ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _resolveColor, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    if (samples > 1)
    {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
    }
    else
    {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _resolveColor, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _targetWidth = width;
    _targetHeight = height;
    _targetSamples = samples;
}

// Display values of a scene drawn smaller than the window, before they are scaled up to it; made
// only when a graded scene is drawn small, since at full size the composite writes the window.
void OpenGlBackend::EnsureGradedTarget(int width, int height)
{
    if (width == _gradedWidth && height == _gradedHeight)
    {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, _gradedColor);
    // Plain RGBA8, not sRGB: the values written here are already encoded for display and must not
    // be converted a second time on the way to the window.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps. This texture has only its base level, so the
    // filter has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, _gradedFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _gradedColor, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _gradedWidth = width;
    _gradedHeight = height;
}

// Called with the size the frame asks for. The map is square and is kept while the size stays the
// same, so cameras in one frame share it, each overwriting the depths of the one before.
void OpenGlBackend::EnsureShadowMap(int size)
{
    if (size == _shadowSize)
    {
        return;
    }
    if (_shadowFbo == 0)
    {
        glGenFramebuffers(1, &_shadowFbo);
        glGenTextures(1, &_shadowTexture);
    }
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of a depth comparison, not the depth: 1 where the reference is
    // at or nearer than the stored value, 0 where it is farther. With linear filtering the driver
    // may blend neighbouring results, which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // The framebuffer has depth only. Without these two calls it would name a colour buffer it
    // does not have, which GL 3.3 may treat as incomplete. The setting is stored in the
    // framebuffer, so once is enough.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _shadowSize = size;
}

void OpenGlBackend::Draw(const FrameData& frame)
{
    ++_frame;
    // Stored before anything is drawn: EnsureTargets compares the scene with this size, and
    // ReadPixels later reads back this many pixels.
    _width = frame.m_width;
    _height = frame.m_height;
    size_t overlayFirst = 0;
    if (frame.m_cameraCount == 0 && frame.m_postProcess == nullptr)
    {
        // Menus: no camera draws, and the plain composite of an empty scene is black; clearing the
        // window gives the same picture without touching the scene buffers. A menu's backdrop, an
        // opaque rectangle over the whole window, is a clear of its colour too, and so is a cover
        // over everything, which hides all drawn before it.
        Vector4 clear(0.0f, 0.0f, 0.0f, 1.0f);
        const std::optional<size_t> backdrop =
            frame.m_overlay != nullptr ? frame.m_overlay->LastBackdrop(frame.m_width, frame.m_height)
                                       : std::nullopt;
        if (backdrop)
        {
            clear = Vector4(Vector3(frame.m_overlay->Primitives()[*backdrop].m_color), 1.0f);
            // Drawing starts after the backdrop, as the clear already shows it and hides what came
            // before. With the backdrop at index 3, primitives 0 to 3 are skipped and the overlay
            // begins at 4.
            overlayFirst = *backdrop + 1;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, frame.m_width, frame.m_height);
        // The backdrop's colour goes in without ToLinear because sRGB conversion is off for the
        // window, so the value is stored as it is.
        glClearColor(clear.x, clear.y, clear.z, clear.w);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    else
    {
        DrawScene(frame);
    }
    if (frame.m_overlay != nullptr && frame.m_overlay->Primitives().size() > overlayFirst)
    {
        // Maps window pixels to clip space with the origin at the bottom left: in a window 800
        // wide, x = 0 goes to -1, 400 to 0 and 800 to 1.
        const Matrix4 pixels = glm::ortho(0.0f, static_cast<float>(frame.m_width), 0.0f,
                                          static_cast<float>(frame.m_height), -1.0f, 1.0f);
        DrawFlat(*frame.m_overlay, pixels, false, overlayFirst);
    }
    // Hand the frame to the driver now: a software renderer otherwise goes on gathering frames that
    // read back nothing they drew (a menu with no camera) into one ever larger batch.
    glFlush();
    KeepOneFrameAhead();
    _drawn = true;
    if (_frame % 120 == 0)
    {
        PurgeUnused();
    }
}

// A window's swap waits for the frame it shows; without one (offscreen) nothing did, and a
// software renderer queued frame after frame, each holding its own bins of work: 35 MB more on a
// menu. Waiting for the frame before this one still lets this one draw while the next is built.
void OpenGlBackend::KeepOneFrameAhead()
{
    // This frame's fence is placed before the wait, so the GPU has this frame to work on while the
    // previous one is being waited for.
    GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (_lastFrameDone != nullptr)
    {
        // Five seconds at most. The result is not looked at: after a timeout the old fence is
        // dropped and drawing goes on, so a stalled driver slows the program but does not hang it
        // here.
        constexpr GLuint64 kPatienceNanoseconds = 5'000'000'000;
        glClientWaitSync(_lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, kPatienceNanoseconds);
        glDeleteSync(_lastFrameDone);
    }
    _lastFrameDone = done;
}

// Draws all cameras into the scene buffer, then brings it to the window by one of three ways:
// graded small and enlarged, composited straight to the window, or copied. It leaves the window
// bound at full size with depth test, culling and blending off, as the overlay expects.
void OpenGlBackend::DrawScene(const FrameData& frame)
{
    // The scene is never larger than the window, nor smaller than a tenth of it along each side.
    // SceneRectOf uses the same factor, so it must be set before any camera is placed.
    _sceneScale = std::clamp(frame.m_renderScale, 0.1f, 1.0f);
    const int width =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.m_width) * _sceneScale)));
    const int height =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.m_height) * _sceneScale)));
    _sceneWidth = width;
    _sceneHeight = height;
    EnsureTargets(width, height, frame.m_msaaSamples);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glViewport(0, 0, width, height);
    glEnable(GL_FRAMEBUFFER_SRGB);
    // glClear leaves depth untouched while depth writes are masked, so the mask is opened before
    // any clear.
    glDepthMask(GL_TRUE);
    // A first camera that fills the buffer with its colour clears it for everyone.
    if (frame.m_cameraCount == 0 || frame.m_cameras[0].m_clear != CameraClear::SolidColor ||
        !FillsScene(frame.m_cameras[0]))
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < frame.m_cameraCount; ++i)
    {
        DrawCamera(frame, frame.m_cameras[i]);
    }
    // Must be off before the picture leaves the scene buffer: the buffer already holds encoded
    // values, and conversion during the steps below could encode them again.
    glDisable(GL_FRAMEBUFFER_SRGB);

    // With one sample the scene was drawn into the resolve texture itself, so there is nothing to
    // resolve. Otherwise this copy averages the samples, and everything below reads its result.
    if (_targetSamples > 1)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Compares the rounded sizes, not the factor: a window 100 pixels wide at scale 0.996 still
    // gives 100 and counts as unscaled when the height agrees too.
    const bool scaled = width != frame.m_width || height != frame.m_height;
    if (scaled && frame.m_postProcess != nullptr)
    {
        // Graded and encoded at the scene's own size, then scaled up by a filtered copy: the
        // grade's powers are paid for a quarter of the pixels at half size. Without a grade the
        // copy would cost more than it saves.
        EnsureGradedTarget(width, height);
        Composite(_gradedFbo, width, height, frame);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _gradedFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, frame.m_width, frame.m_height, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    else if (scaled || frame.m_postProcess != nullptr || VeiledCamera(frame) != nullptr)
    {
        Composite(0, frame.m_width, frame.m_height, frame);
    }
    else
    {
        // Without a grade or a veil, at full size, the composite would only decode and encode again
        // the display values the buffer holds: a copy gives the same picture.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.m_width, frame.m_height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

// Rounds the edges, not the sizes, so cameras side by side still meet. At scale 0.5, a camera from
// 0 to 101 ends at 51 (50.5 rounded) and its neighbour from 101 starts at 51, with no gap or
// overlap. A rectangle that would vanish keeps one pixel.
OpenGlBackend::SceneRect OpenGlBackend::SceneRectOf(const CameraFrame& camera) const
{
    const auto scaled = [this](int pixels) {
        return static_cast<int>(std::lround(static_cast<float>(pixels) * _sceneScale));
    };
    SceneRect rect;
    rect.x = scaled(camera.m_x);
    rect.y = scaled(camera.m_y);
    rect.w = std::max(1, scaled(camera.m_x + camera.m_width) - rect.x);
    rect.h = std::max(1, scaled(camera.m_y + camera.m_height) - rect.y);
    return rect;
}

// A camera reaching past the edges counts as filling the scene too. DrawScene relies on this to
// skip its own clear, and DrawCamera to skip the scissor, so both must ask the same question.
bool OpenGlBackend::FillsScene(const CameraFrame& camera) const
{
    const SceneRect rect = SceneRectOf(camera);
    return rect.x <= 0 && rect.y <= 0 && rect.x + rect.w >= _sceneWidth && rect.y + rect.h >= _sceneHeight;
}

// Order matters: shadows first because they use another framebuffer, then opaque items, then the
// sky behind them, and last whatever blends over the picture. Depth writes, blending and the
// scissor are put back at the end for the next camera.
void OpenGlBackend::DrawCamera(const FrameData& frame, const CameraFrame& camera)
{
    const bool shadows = camera.m_sun.m_present && camera.m_sun.m_shadows && !camera.m_shadowCasters.empty();
    // VariantFor reads this flag. It is reset per camera so that one without shadows does not
    // sample the map an earlier camera left behind.
    _shadowReady = false;
    if (shadows)
    {
        DrawShadows(camera, frame.m_shadowMapSize);
        _shadowReady = true;
        // DrawShadows leaves its own framebuffer bound and sRGB conversion off. The viewport it
        // changed is set again just below.
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        glEnable(GL_FRAMEBUFFER_SRGB);
    }
    const SceneRect rect = SceneRectOf(camera);
    glViewport(rect.x, rect.y, rect.w, rect.h);
    // A software renderer clears a scissored rectangle by drawing it: only a camera that covers
    // part of the buffer is scissored.
    if (!FillsScene(camera))
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect.x, rect.y, rect.w, rect.h);
    }
    glDepthMask(GL_TRUE);
    if (camera.m_clear == CameraClear::SolidColor)
    {
        // The clear colour is encoded like any other write to the scene buffer, so it is given in
        // linear form: a background of 0.5 is passed as about 0.214 and stored as 0.5 again.
        const Vector3 c = ToLinear(camera.m_background);
        glClearColor(c.x, c.y, c.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    else
    {
        // Only depth is cleared, so the colours of earlier cameras stay and this camera draws on
        // top of them.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Meshes wind their front faces clockwise, the reverse of OpenGL's default. Without this line
    // culling would remove the faces turned to the viewer.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawItems(frame, camera, camera.m_opaque);
    if (camera.m_clear == CameraClear::Sky)
    {
        // After the opaque items, so that the depth test can reject sky pixels hidden behind them
        // instead of shading them first.
        DrawSky(frame, camera);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items are still tested against the opaque depths but write none, so they do not cut
    // out things drawn after them. This comes after DrawSky, which turns depth writes on again
    // when it returns.
    glDepthMask(GL_FALSE);
    DrawItems(frame, camera, camera.m_transparent);
    glDisable(GL_CULL_FACE);
    if (!camera.m_flat.Empty())
    {
        DrawFlat(camera.m_flat, camera.m_projection * camera.m_view, true);
    }
    DrawParticles(camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The scissor also limits glClear and glBlitFramebuffer, so leaving it on would crop the next
    // clear and the copy to the window.
    glDisable(GL_SCISSOR_TEST);
}

// Fills the shared instance buffer with one matrix per item, in list order, so an item's index is
// also its instance index. Each call replaces the previous contents; draws already issued keep the
// data they were given.
void OpenGlBackend::UploadInstances(const std::vector<DrawItem>& items)
{
    _instanceScratch.clear();
    for (const DrawItem& item : items)
    {
        _instanceScratch.push_back(item.m_model);
    }
    const size_t bytes = _instanceScratch.size() * sizeof(Matrix4);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    if (bytes > _instanceCapacity)
    {
        // Grows to at least double, so a slowly growing list does not reallocate each time. With
        // room for 100 matrices (6400 bytes) and 120 needed (7680), the new size is 12800.
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0)
    {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instanceScratch.data());
    }
}

// Points the four matrix columns at a run's first item, because OpenGL 3.3 has no draw call that
// takes a first instance. For item 2, column 1 starts at 2 * 64 + 16 = 144 bytes. The pointers go
// into the vertex array bound at that moment, so the mesh's own must be bound first.
void OpenGlBackend::BindInstanceMatrices(size_t firstInstance)
{
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (GLuint column = 0; column < 4; ++column)
    {
        const size_t offset = firstInstance * sizeof(Matrix4) + column * sizeof(Vector4);
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)));
    }
}

void OpenGlBackend::DrawShadows(const CameraFrame& camera, int size)
{
    EnsureShadowMap(size);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, size, size);
    // A scissor still on would leave part of the map uncleared, with old depths in it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a surface cast, so thin or open meshes throw a shadow whichever way they face
    // the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on slopes, so a lit surface does
    // not shadow itself in stripes.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(_shadowProgram);
    const Matrix4& lightMatrix = camera.m_sun.m_shadowViewProjection;
    glUniformMatrix4fv(glGetUniformLocation(_shadowProgram, "uViewProjection"), 1, GL_FALSE,
                       &lightMatrix[0][0]);
    UploadInstances(camera.m_shadowCasters);
    const auto& items = camera.m_shadowCasters;
    // Neighbours with the same mesh and part become one instanced draw; materials are ignored, as
    // only depth is written. A list A A B A gives three draws, since only adjacent items merge.
    for (size_t first = 0; first < items.size();)
    {
        size_t last = first + 1;
        while (last < items.size() && items[last].m_mesh == items[first].m_mesh &&
               items[last].m_subMesh == items[first].m_subMesh)
        {
            ++last;
        }
        const GpuMesh& gpu = MeshFor(*items[first].m_mesh);
        glBindVertexArray(gpu.m_vao);
        BindInstanceMatrices(first);
        const SubMesh sub = items[first].m_mesh->GetSubMesh(items[first].m_subMesh);
        // Indices are 32 bits wide, so the start is turned into bytes: a part that begins at index
        // 30 starts at byte 120.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.m_indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.m_indexStart * 4)),
                                static_cast<GLsizei>(last - first));
        first = last;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Builds a surface variant the first time it is wanted and returns the kept one afterwards. A
// failed build returns null, with the reason put in error if one is given and logged otherwise.
OpenGlBackend::LitProgram* OpenGlBackend::LitFor(uint32_t variant, std::string* error)
{
    LitProgram& lit = _lit[variant];
    if (lit.program != 0)
    {
        return &lit;
    }
    std::string reason;
    lit.program = BuildProgram(kLitVertex, LitVariantDefines(variant), kLitFragment, &reason);
    if (lit.program == 0)
    {
        if (error != nullptr)
        {
            *error = "the surface program does not build: " + reason;
        }
        else
        {
            LogError("render", "OpenGL", "surface program %u does not build: %s", variant, reason.c_str());
        }
        return nullptr;
    }
    const GLuint p = lit.program;
    // A variant without some feature has no such uniform and gets -1, which the glUniform calls
    // ignore. That lets one set of setters serve every variant.
    const auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    lit.viewProjection = at("uViewProjection");
    lit.shadowMatrix = at("uShadowMatrix");
    lit.uvTransform = at("uUvTransform");
    lit.shadowNormalOffset = at("uShadowNormalOffset");
    lit.color = at("uColor");
    lit.sunDirection = at("uSunDirection");
    lit.sunColor = at("uSunColor");
    lit.ambientSky = at("uAmbientSky");
    lit.ambientEquator = at("uAmbientEquator");
    lit.ambientGround = at("uAmbientGround");
    lit.shadowStrength = at("uShadowStrength");
    lit.shadowTexel = at("uShadowTexel");
    lit.environmentIntensity = at("uEnvironmentIntensity");
    lit.glossiness = at("uGlossiness");
    lit.metallic = at("uMetallic");
    lit.emission = at("uEmission");
    lit.cameraPosition = at("uCameraPosition");
    glUseProgram(p);
    glUniform1i(at("uMainTexture"), 0);
    glUniform1i(at("uShadowMap"), 1);
    glUniform1i(at("uEnvironment"), 2);
    return &lit;
}

// Picks the features a surface needs, so that simple ones run a shorter shader. An unlit material
// gets at most the texture bit. A textured, lit one with glossiness 0.5 that receives soft shadows
// gets the textured, lighting, soft shadow and reflection bits; at exactly 0.3 it gets no
// reflections.
uint32_t OpenGlBackend::VariantFor(const Material& material, bool receiveShadows,
                                   const CameraFrame& camera) const
{
    uint32_t variant = material.MainTexture() ? kLitTextured : 0u;
    if (material.Shader() != MaterialShader::Lit)
    {
        return variant;
    }
    variant |= kLitLighting;
    if (receiveShadows && _shadowReady)
    {
        variant |= camera.m_sun.m_soft ? kLitSoftShadows : kLitHardShadows;
    }
    // Matte surfaces reflect too little to be worth the look-up.
    if (material.GetFloat(Ids().glossiness) > 0.3f)
    {
        variant |= kLitReflections;
    }
    return variant;
}

// Sends what stays the same for a whole pass, to the program in use. Marking the program with the
// pass number lets DrawItems skip this when it comes back to the same program.
void OpenGlBackend::SetPassUniforms(LitProgram& lit, const FrameData& frame, const CameraFrame& camera)
{
    lit.pass = _pass;
    const Matrix4 viewProjection = camera.m_projection * camera.m_view;
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    // From clip space to the map's texture coordinates and depth, so that each pixel reads them as
    // they come.
    const Matrix4 toMap = glm::translate(Matrix4(1.0f), Vector3(0.5f)) *
                          glm::scale(Matrix4(1.0f), Vector3(0.5f)) * camera.m_sun.m_shadowViewProjection;
    glUniformMatrix4fv(lit.shadowMatrix, 1, GL_FALSE, &toMap[0][0]);
    glUniform1f(lit.shadowNormalOffset, camera.m_sun.m_texelSize * 1.5f);
    // Without a sun the light is black, so the same program runs and the sun adds nothing.
    const Vector3 sunColor = camera.m_sun.m_present ? ToLinear(camera.m_sun.m_color) : Vector3(0.0f);
    glUniform3f(lit.sunDirection, camera.m_sun.m_direction.x, camera.m_sun.m_direction.y,
                camera.m_sun.m_direction.z);
    glUniform3f(lit.sunColor, sunColor.x, sunColor.y, sunColor.z);
    const Vector3 sky = ToLinear(frame.m_ambientSky);
    const Vector3 equator = ToLinear(frame.m_ambientEquator);
    const Vector3 ground = ToLinear(frame.m_ambientGround);
    glUniform3f(lit.ambientSky, sky.x, sky.y, sky.z);
    glUniform3f(lit.ambientEquator, equator.x, equator.y, equator.z);
    glUniform3f(lit.ambientGround, ground.x, ground.y, ground.z);
    glUniform1f(lit.shadowStrength, camera.m_sun.m_shadowStrength);
    // The step between neighbouring map texels, about 0.00049 for a map of 2048. The max avoids
    // dividing by zero while no map has been made.
    const float texel = 1.0f / static_cast<float>(std::max(_shadowSize, 1));
    glUniform2f(lit.shadowTexel, texel, texel);
    glUniform3f(lit.cameraPosition, camera.m_position.x, camera.m_position.y, camera.m_position.z);
    glUniform1f(lit.environmentIntensity, frame.m_environmentIntensity);
}

// Sends one material's values to the program in use, so that program must be bound first. It also
// changes the culling and blend state, and may be called many times within a pass.
void OpenGlBackend::SetMaterial(const Material& material, const LitProgram& lit)
{
    const Color color = material.DrawColor();
    const Vector3 linear = ToLinear(color);
    glUniform4f(lit.color, linear.x, linear.y, linear.z, color.w);
    const Vector2 scale = material.MainTextureScale();
    const Vector2 offset = material.MainTextureOffset();
    glUniform4f(lit.uvTransform, scale.x, scale.y, offset.x, offset.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D,
                  material.MainTexture() ? TextureFor(*material.MainTexture()) : _whiteTexture);
    glUniform1f(lit.glossiness, std::clamp(material.GetFloat(Ids().glossiness), 0.0f, 1.0f));
    glUniform1f(lit.metallic, std::clamp(material.GetFloat(Ids().metallic), 0.0f, 1.0f));
    const Vector3 emission =
        material.HasColor(Ids().emission) ? ToLinear(material.GetColor(Ids().emission)) : Vector3(0.0f);
    glUniform3f(lit.emission, emission.x, emission.y, emission.z);
    // Both branches set the state, because it stays as the previous material left it.
    if (material.m_doubleSided)
    {
        glDisable(GL_CULL_FACE);
    }
    else
    {
        glEnable(GL_CULL_FACE);
    }
    // Additive adds the source, weighted by its alpha, to what is there; otherwise the source
    // covers it by its alpha. In the opaque pass blending is off, so the choice has no effect
    // there.
    if (material.GetBlendMode() == BlendMode::Additive)
    {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    else
    {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void OpenGlBackend::DrawItems(const FrameData& frame, const CameraFrame& camera,
                              const std::vector<DrawItem>& items)
{
    if (items.empty())
    {
        return;
    }
    // A new number makes every program's pass values out of date at once, since the camera or the
    // shadow map may have changed since they were sent.
    ++_pass;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D,
                  frame.m_environment != nullptr ? TextureFor(*frame.m_environment) : _whiteTexture);

    UploadInstances(items);
    const Material* current = nullptr;
    LitProgram* program = nullptr;
    for (size_t first = 0; first < items.size();)
    {
        const DrawItem& head = items[first];
        size_t last = first + 1;
        // Transparent items keep their far-to-near order: only neighbours that match are merged.
        while (last < items.size() && items[last].m_mesh == head.m_mesh &&
               items[last].m_material == head.m_material && items[last].m_subMesh == head.m_subMesh &&
               items[last].m_receiveShadows == head.m_receiveShadows)
        {
            ++last;
        }
        LitProgram* wanted = LitFor(VariantFor(*head.m_material, head.m_receiveShadows, camera), nullptr);
        // A variant that does not build drops its run of items, and the rest of the list is still
        // drawn.
        if (wanted == nullptr)
        {
            first = last;
            continue;
        }
        if (wanted != program)
        {
            program = wanted;
            // Material values are uniforms of one program, so after a switch they have to be sent
            // again even if the material is the same.
            current = nullptr;
            glUseProgram(program->program);
            if (program->pass != _pass)
            {
                SetPassUniforms(*program, frame, camera);
            }
        }
        if (head.m_material != current)
        {
            SetMaterial(*head.m_material, *program);
            current = head.m_material;
        }
        const GpuMesh& gpu = MeshFor(*head.m_mesh);
        glBindVertexArray(gpu.m_vao);
        BindInstanceMatrices(first);
        const SubMesh sub = head.m_mesh->GetSubMesh(head.m_subMesh);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.m_indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.m_indexStart * 4)),
                                static_cast<GLsizei>(last - first));
        first = last;
    }
    glBindVertexArray(0);
}

// Paints the background as one triangle with no vertex buffer. The depth test stays as DrawCamera
// set it, and with depth writes off the sky leaves the opaque depths as they are.
void OpenGlBackend::DrawSky(const FrameData& frame, const CameraFrame& camera)
{
    if (frame.m_sky == nullptr)
    {
        return;
    }
    glUseProgram(_skyProgram);
    const Matrix4 inverse = glm::inverse(camera.m_projection * camera.m_view);
    glUniformMatrix4fv(glGetUniformLocation(_skyProgram, "uInverseViewProjection"), 1, GL_FALSE,
                       &inverse[0][0]);
    glUniform3f(glGetUniformLocation(_skyProgram, "uCameraPosition"), camera.m_position.x,
                camera.m_position.y, camera.m_position.z);
    const Color top = frame.m_sky->GetColor(Ids().top);
    const Color bottom = frame.m_sky->GetColor(Ids().bottom);
    // The exponent falls back to 1 when the sky material does not set one, and is kept at 0.01 or
    // above so that it never reaches zero or goes negative.
    const float exponent =
        frame.m_sky->HasFloat(Ids().exponent) ? frame.m_sky->GetFloat(Ids().exponent) : 1.0f;
    glUniform3f(glGetUniformLocation(_skyProgram, "uTop"), top.x, top.y, top.z);
    glUniform3f(glGetUniformLocation(_skyProgram, "uBottom"), bottom.x, bottom.y, bottom.z);
    glUniform1f(glGetUniformLocation(_skyProgram, "uExponent"), std::max(exponent, 0.01f));
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Finds the first camera whose veil is enabled and not fully transparent. The composite takes one
// veil, so a second veiled camera is not considered.
const CameraFrame* OpenGlBackend::VeiledCamera(const FrameData& frame)
{
    for (size_t i = 0; i < frame.m_cameraCount; ++i)
    {
        if (frame.m_cameras[i].m_veil.m_enabled && frame.m_cameras[i].m_veil.m_color.w > 0.0f)
        {
            return &frame.m_cameras[i];
        }
    }
    return nullptr;
}

OpenGlBackend::VeilUniforms OpenGlBackend::FindVeilUniforms(GLuint program)
{
    VeilUniforms at;
    at.color = glGetUniformLocation(program, "uVeilColor");
    at.height = glGetUniformLocation(program, "uVeilHeight");
    at.rect = glGetUniformLocation(program, "uVeilRect");
    at.viewport = glGetUniformLocation(program, "uVeilViewport");
    at.inverse = glGetUniformLocation(program, "uVeilInverse");
    return at;
}

void OpenGlBackend::SetVeil(const VeilUniforms& at, const CameraFrame* camera) const
{
    // Uniforms keep last frame's values, so a veil that has gone must be cleared by an alpha of 0.
    // The viewport becomes the whole picture, a valid rectangle.
    if (camera == nullptr)
    {
        glUniform4f(at.color, 0.0f, 0.0f, 0.0f, 0.0f);
        glUniform4f(at.viewport, 0.0f, 0.0f, 1.0f, 1.0f);
        return;
    }
    const CameraVeil& veil = camera->m_veil;
    const Vector3 color = ToLinear(veil.m_color);
    glUniform4f(at.color, color.x, color.y, color.z, std::clamp(veil.m_color.w, 0.0f, 1.0f));
    glUniform1f(at.height, veil.m_height);
    glUniform4f(at.rect, veil.m_center.x - veil.m_halfSize.x, veil.m_center.y - veil.m_halfSize.y,
                veil.m_center.x + veil.m_halfSize.x, veil.m_center.y + veil.m_halfSize.y);
    const SceneRect rect = SceneRectOf(*camera);
    const auto width = static_cast<float>(std::max(_sceneWidth, 1));
    const auto height = static_cast<float>(std::max(_sceneHeight, 1));
    // The camera's rectangle as fractions of the scene, which hold at any output size. In a 960 x
    // 540 scene, a camera on the right half gives 0.5, 0, 0.5, 1.
    glUniform4f(at.viewport, static_cast<float>(rect.x) / width, static_cast<float>(rect.y) / height,
                static_cast<float>(rect.w) / width, static_cast<float>(rect.h) / height);
    const Matrix4 inverse = glm::inverse(camera->m_projection * camera->m_view);
    glUniformMatrix4fv(at.inverse, 1, GL_FALSE, &inverse[0][0]);
}

// Draws the resolved scene over the whole target with the grade, the veil or neither. The samples
// must already be resolved, as it reads only the resolve texture. Width and height are the
// target's and may differ from the scene's, in which case the texture's filter does the scaling.
void OpenGlBackend::Composite(GLuint target, int width, int height, const FrameData& frame)
{
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const PostProcessProfile* postProcess = frame.m_postProcess;
    const GLuint program = postProcess != nullptr ? _postProcessProgram : _compositeProgram;
    glUseProgram(program);
    if (postProcess != nullptr)
    {
        _postProcessUniforms.Set(*postProcess, width, height);
    }
    // Has to follow glUseProgram, because uniforms are written to the program in use; the set of
    // locations must belong to that same program.
    SetVeil(postProcess != nullptr ? _postProcessVeil : _compositeVeil, VeiledCamera(frame));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _resolveColor);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Copies the window's last frame as tightly packed RGBA, bottom row first as OpenGL stores it; 800
// x 600 fills 1,920,000 bytes. It returns false and leaves the outputs alone before the first
// Draw.
bool OpenGlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    if (!_drawn)
    {
        return false;
    }
    width = _width;
    height = _height;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // An error left unread by an earlier call also makes this false, even if the pixels themselves
    // were read.
    return glGetError() == GL_NO_ERROR;
}

} // namespace gl
} // namespace engine
