/*
 * Supplies the opening text of the composite's fragment shader and the values its grading needs.
 * CompositeDefines decides whether PostProcess is compiled in; after linking, Find looks up the
 * uniforms once, and Set then turns a profile into shader-ready numbers while that program is in
 * use. Work that is the same for the whole picture, such as exposure and the vignette's shape, is
 * done here rather than per pixel.
 */
#include "engine/render/gl/gl_post_process.h"

#include "engine/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/color_space.hpp>

namespace engine::gl {
namespace {

// Colours are linear light here; the composite turns the result into display values after it.
const char* const kPostProcessFunction = R"(
uniform vec3 uPostScale;
uniform float uPostContrast;
uniform float uPostSaturation;
uniform vec3 uVignetteColor;
uniform vec2 uVignetteCenter;
uniform vec2 uVignetteScale;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;

vec3 PostProcess(vec3 c, vec2 uv)
{
    c *= uPostScale;
    // Contrast as a power around middle grey: black stays black and middle grey stays put.
    c = 0.18 * pow(max(c, vec3(1e-6)) / 0.18, vec3(uPostContrast));
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = max(mix(vec3(luma), c, uPostSaturation), 0.0);
    // r is 1 at the corners of the screen for a centred vignette, and round whatever the aspect.
    float r = length((uv - uVignetteCenter) * uVignetteScale);
    float t = clamp((r - 1.0 + uVignetteSmoothness) / uVignetteSmoothness, 0.0, 1.0);
    float amount = uVignetteIntensity * t * t * (3.0 - 2.0 * t);
    return c * mix(vec3(1.0), uVignetteColor, amount);
}
)";

glm::vec3 Linear(const Color& display)
{
    return glm::convertSRGBToLinear(glm::vec3(display));
}

} // namespace

// The version line has to come first, and PostProcess has to be defined before the main that calls
// it, so this text goes in front of the fragment source.
std::string CompositeDefines(bool postProcess)
{
    std::string defines = "#version 330 core\n#define POST_PROCESS ";
    defines += postProcess ? "1\n" : "0\n";
    if (postProcess)
    {
        defines += kPostProcessFunction;
    }
    return defines;
}

// A name the program does not use gives -1, which glUniform calls ignore. The locations hold until
// the program is linked again.
void PostProcessUniforms::Find(GLuint program)
{
    _scale = glGetUniformLocation(program, "uPostScale");
    _contrast = glGetUniformLocation(program, "uPostContrast");
    _saturation = glGetUniformLocation(program, "uPostSaturation");
    _vignetteColor = glGetUniformLocation(program, "uVignetteColor");
    _vignetteCenter = glGetUniformLocation(program, "uVignetteCenter");
    _vignetteScale = glGetUniformLocation(program, "uVignetteScale");
    _vignetteIntensity = glGetUniformLocation(program, "uVignetteIntensity");
    _vignetteSmoothness = glGetUniformLocation(program, "uVignetteSmoothness");
}

void PostProcessUniforms::Set(const PostProcessProfile& profile, int width, int height) const
{
    // A stop doubles the light: a white filter at +2 stops scales by 4, at -1 by 0.5.
    const glm::vec3 scale = Linear(profile.m_colorFilter) * std::exp2(profile.m_postExposureStops);
    glUniform3f(_scale, scale.x, scale.y, scale.z);
    // Becomes the exponent around middle grey: 0 gives 1 and changes nothing, 100 gives 2, and
    // -100 gives 0, which flattens everything to grey.
    glUniform1f(_contrast, 1.0f + Clamp(profile.m_contrast, -100.0f, 100.0f) / 100.0f);
    glUniform1f(_saturation, 1.0f + Clamp(profile.m_saturation, -100.0f, 100.0f) / 100.0f);
    const glm::vec3 edge = Linear(profile.m_vignetteColor);
    glUniform3f(_vignetteColor, edge.x, edge.y, edge.z);
    glUniform2f(_vignetteCenter, profile.m_vignetteCenter.x, profile.m_vignetteCenter.y);
    // Viewport units to a round measure in which the centre-to-corner distance is 1.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    // At 16:9 the aspect is 1.778 and this is 1.02, so the scale is (1.743, 0.98). A corner, 0.5
    // away on both axes, lands at (0.872, 0.49), whose length is 1.
    const float halfDiagonal = 0.5f * std::sqrt(aspect * aspect + 1.0f);
    glUniform2f(_vignetteScale, aspect / halfDiagonal, 1.0f / halfDiagonal);
    glUniform1f(_vignetteIntensity, Clamp01(profile.m_vignetteIntensity));
    // The shader divides by this, hence the lower bound. At 0.5 the vignette starts at r = 0.5 and
    // is full at r = 1.
    glUniform1f(_vignetteSmoothness, Clamp(profile.m_vignetteSmoothness, 0.01f, 1.0f));
}

} // namespace engine::gl
