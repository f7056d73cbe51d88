// The post-processing pass of the composite: the GLSL that grades the scene in linear light and
// the uniforms that carry a blended profile to it. Internal to engine/render; needs a current
// context. The composite is built twice, with and without the pass, so the plain one stays as cheap.
#pragma once

#include "engine/render/post_process_volume.h"

#include <epoxy/gl.h>

#include <string>

namespace engine::gl {

/// The version line, the POST_PROCESS switch and, when on, the PostProcess(colour, uv) function.
std::string CompositeDefines(bool postProcess);

class PostProcessUniforms
{
public:
    void Find(GLuint program);
    /// The program must be in use; the picture's size shapes the vignette.
    void Set(const PostProcessProfile& profile, int width, int height) const;

private:
    GLint _scale = -1;
    GLint _contrast = -1;
    GLint _saturation = -1;
    GLint _vignetteColor = -1;
    GLint _vignetteCenter = -1;
    GLint _vignetteScale = -1;
    GLint _vignetteIntensity = -1;
    GLint _vignetteSmoothness = -1;
};

} // namespace engine::gl
