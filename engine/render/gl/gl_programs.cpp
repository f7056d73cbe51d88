/*
 * Compiles and links GL programs and holds the GLSL they are made from. Fragment sources that come
 * in variants have no version line; it arrives with their switches in a prefix from
 * FlatVariantDefines, LitVariantDefines or CompositeDefines, which BuildProgram puts in front. The
 * other sources carry their own. The lit, sky and particle shaders write linear light, the
 * composite encodes it for display, and the flat shader does either as uLinearOutput says. A
 * failed build returns 0 with a message and leaves no GL object behind.
 */
#include "engine/render/gl/gl_programs.h"

#include <vector>

namespace engine::gl {
namespace {

// Returns a shader the caller must delete, or 0 with the driver's log in *error. The pointer is
// written through on failure, so it must not be null.
GLuint Compile(GLenum type, const char* source, std::string* error)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the text terminated, and data() usable, even when the driver
        // reports a log of length 0.
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        // Goes after the log is read, since the log belongs to the shader object.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Kind 2 gives "#define FLAT_KIND 2" after the version line, which leaves just the distance code
// for that kind in kFlatFragment.
std::string FlatVariantDefines(int kind)
{
    return "#version 330 core\n#define FLAT_KIND " + std::to_string(kind) + "\n";
}

// Turns the variant's bits into the switches kLitFragment tests. All four are written out, as 0
// when off, because GLSL does not treat an undefined name in #if as 0.
std::string LitVariantDefines(uint32_t variant)
{
    // Soft shadows win when both bits are set. 2 selects the four-tap filter in ShadowAt, 1 a
    // single tap, and 0 makes it return 1, fully lit.
    const int shadows = (variant & kLitSoftShadows) != 0 ? 2 : (variant & kLitHardShadows) != 0 ? 1 : 0;
    return "#version 330 core\n#define LIT " + std::to_string((variant & kLitLighting) != 0 ? 1 : 0) +
           "\n#define TEXTURED " + std::to_string((variant & kLitTextured) != 0 ? 1 : 0) +
           "\n#define SHADOWS " + std::to_string(shadows) + "\n#define REFLECTIONS " +
           std::to_string((variant & kLitReflections) != 0 ? 1 : 0) + "\n";
}

// For fragment sources that already begin with their own version line.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string* error)
{
    return BuildProgram(vertexSource, std::string(), fragmentSource, error);
}

// The prefix goes to the fragment stage alone; the vertex source must be complete as it is. The
// caller owns the program returned.
GLuint BuildProgram(const char* vertexSource, const std::string& fragmentPrefix, const char* fragmentSource,
                    std::string* error)
{
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0)
    {
        return 0;
    }
    // Joined into one string so that the prefix's version line is the first thing the compiler
    // reads. The string has to outlive the Compile call, which takes a bare pointer into it.
    const std::string fragment = fragmentPrefix + fragmentSource;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment.c_str(), error);
    if (fs == 0)
    {
        // The vertex shader is not attached to anything yet, so nothing else would free it.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader just marks it: it lives until the program goes. Doing it here
    // covers both the success and the failure path below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    // Stages that compile on their own can still fail together, for instance when the fragment
    // shader reads an input the vertex shader does not write.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0)
    {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        *error = std::string("link: ") + log.data();
        // Also frees the two shaders marked for deletion above.
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The # operator turns the argument into one line of text, so shaders passed here cannot contain
// preprocessor directives, and a comma outside parentheses would split the argument. Sources that
// need #if are raw strings instead.
#define GLSL(text) "#version 330 core\n" #text

// Colours arrive as display (sRGB) values; lighting works in linear light.
#define SRGB_TO_LINEAR                                                                                       \
    "vec3 ToLinear(vec3 c) { return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c)); " \
    "}\n"
// The encoding's power of 1/2.4 from three square roots (within 0.4 of a level in 8 bits): a
// software renderer pays for a power per channel of every pixel of the window.
#define LINEAR_TO_SRGB                                                                                       \
    "vec3 ToSrgb(vec3 c) {\n"                                                                                \
    "    c = clamp(c, 0.0, 1.0);\n"                                                                          \
    "    vec3 s1 = sqrt(c);\n"                                                                               \
    "    vec3 s2 = sqrt(s1);\n"                                                                              \
    "    vec3 s3 = sqrt(s2);\n"                                                                              \
    "    return mix(c * 12.92, 0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3,\n"                    \
    "               step(0.0031308, c));\n"                                                                  \
    "}\n"

// Vertex colours arrive in linear light (converted when the mesh is uploaded). The sun's projection
// is orthographic: its w is 1, so its map coordinates interpolate as they are.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
uniform float uShadowNormalOffset;
uniform vec3 uCameraPosition;
out vec3 vToCamera;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // The cofactor matrix: the inverse transpose up to a factor, cheaper per vertex.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = cofactor * aNormal * sign(dot(m[0], cross(m[1], m[2])));
    vNormal = normalize(n);
    vToCamera = uCameraPosition - world.xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vShadow = (uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz;
    gl_Position = uViewProjection * world;
}
)";

// Compiled in variants (see LitVariant): llvmpipe runs both sides of a branch, so features a
// material does not use are left out of its program rather than switched off by a uniform.
const char* const kLitFragment = R"(
in vec3 vToCamera;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
uniform vec4 uColor;
uniform sampler2D uMainTexture;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2D uEnvironment;
uniform float uEnvironmentIntensity;
uniform float uGlossiness;
uniform float uMetallic;
uniform vec3 uEmission;
out vec4 fragColor;

float ShadowAt(vec3 p)
{
#if SHADOWS == 0
    return 1.0;
#else
    if (p.z >= 1.0)
    {
        return 1.0;
    }
#if SHADOWS == 1
    return texture(uShadowMap, p);
#else
    // Four taps of the hardware's bilinear comparison, each a 2x2 filter: a smooth 3x3 texel edge.
    vec2 o = uShadowTexel * 0.75;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z)));
#endif
#endif
}

vec3 Environment(vec3 d)
{
    vec2 uv = vec2(atan(d.z, d.x) / 6.2831853 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.1415926 + 0.5);
    vec3 e = texture(uEnvironment, uv).rgb;
    // Reflections keep some of the sky's hue only: a blue sky must not turn gold into olive.
    float grey = dot(e, vec3(0.2126, 0.7152, 0.0722));
    return mix(vec3(grey), e, 0.4) * uEnvironmentIntensity;
}

void main()
{
    vec4 albedo = uColor * vColor;
#if TEXTURED
    albedo *= texture(uMainTexture, vUv);
#endif
#if !LIT
    fragColor = vec4(albedo.rgb + uEmission, albedo.a);
#else
    vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 l = -uSunDirection;
    vec3 v = normalize(vToCamera);
    vec3 h = normalize(l + v);
    float ndl = max(dot(n, l), 0.0);
    float lit = mix(1.0, ShadowAt(vShadow), uShadowStrength);

    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    vec3 specularColor = mix(vec3(0.04), albedo.rgb, uMetallic);
    float power = exp2(uGlossiness * 10.0 + 1.0);
    float specular = pow(max(dot(n, h), 0.0), power) * (power + 8.0) / 25.1327 * ndl;
#if REFLECTIONS
    vec3 fresnel = specularColor + (1.0 - specularColor) * pow(1.0 - max(dot(n, v), 0.0), 5.0);
    vec3 reflection = Environment(reflect(-v, n)) * fresnel * uGlossiness * uGlossiness;
#else
    vec3 reflection = vec3(0.0);
#endif
    vec3 diffuse = albedo.rgb * (1.0 - uMetallic);
    vec3 color = diffuse * (uSunColor * ndl * lit + ambient) + specularColor * uSunColor * specular * lit
                 + reflection + uEmission;
    fragColor = vec4(color, albedo.a);
#endif
}
)";

// Reads the position from slot 0 and the instance matrix from slots 4 to 7, as kLitVertex does, so
// one vertex array layout serves both. Changing a slot in one means changing it in the other.
const char* const kShadowVertex =
    GLSL(layout(location = 0) in vec3 aPosition; layout(location = 4) in vec4 aModel0;
         layout(location = 5) in vec4 aModel1; layout(location = 6) in vec4 aModel2;
         layout(location = 7) in vec4 aModel3; uniform mat4 uViewProjection; void main() {
             // The four attributes are the matrix's columns. The product applies from right to
             // left: the model matrix places the vertex, then uViewProjection projects it.
             gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
         });

// Depth is written without any code here, and there is no colour output.
const char* const kShadowFragment = GLSL(void main(){});

// Covers the screen with one triangle made from gl_VertexID alone, so it needs no vertex buffer,
// just a draw of three vertices.
const char* const kSkyVertex = GLSL(out vec2 vNdc; void main() {
    // IDs 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3): a triangle that contains the whole -1 to
    // 1 square, with the rest clipped away.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    // z equal to w puts the sky at depth 1, the far plane. Under a depth test it shows against a
    // buffer cleared to 1 only if the comparison accepts equal depths.
    gl_Position = vec4(p, 1.0, 1.0);
});

// Unprojects the pixel's point on the far plane and takes the direction to it from the camera. The
// height of that direction, moved from -1..1 to 0..1, picks the colour: at the horizon it is 0.5,
// and with an exponent of 2 the result is a quarter uTop and three quarters uBottom. The mix is
// done on display values and converted afterwards; swapping the two would change the gradient.
const char* const kSkyFragment = "#version 330 core\n" SRGB_TO_LINEAR R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main()
{
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    float t = pow(clamp(direction.y * 0.5 + 0.5, 0.0, 1.0), uExponent);
    fragColor = vec4(ToLinear(mix(uBottom, uTop, t)), 1.0);
}
)";

// Turns each particle to face the camera by spreading its corners along uRight and uUp. With size
// 2, corner (1, 0) lands one unit to the right of the centre, so the size is a diameter. uModel is
// applied to the centre alone, so its scale and rotation do not reach the disc. Colour is
// converted per vertex, which is cheaper than per pixel; alpha is a blend weight and stays as it
// is.
const char* const kParticleVertex = "#version 330 core\n" SRGB_TO_LINEAR R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main()
{
    vec3 center = (uModel * vec4(aCenterSize.xyz, 1.0)).xyz;
    vec3 world = center + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w * 0.5;
    vCorner = aCorner;
    vColor = vec4(ToLinear(aColor.rgb), aColor.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Cuts a round disc out of the particle's square, with a rim that is either soft or about a pixel
// wide.
const char* const kParticleFragment =
    GLSL(in vec2 vCorner; in vec4 vColor; uniform float uSoftness; out vec4 fragColor; void main() {
        // 0 at the centre and 1 on the rim; the square's corners lie beyond it.
        float d = length(vCorner);
        // How much d changes from one pixel to the next. The floor keeps the two limits of
        // smoothstep apart, since its result is undefined when they meet.
        float edge = max(fwidth(d), 0.001);
        // With softness 0 and an edge of 0.05 the fade runs from 0.95 to 1, which just smooths the
        // rim. With softness 1 it starts at the centre, and halfway out alpha is 0.5.
        float alpha = 1.0 - smoothstep(1.0 - max(uSoftness, edge), 1.0, d);
        // Pixels outside the disc are dropped altogether, so they can leave nothing in the depth
        // buffer either.
        if (alpha <= 0.0)
        {
            discard;
        }
        // The colour is not multiplied by alpha here, because the blend functions DrawParticles
        // sets do that with GL_SRC_ALPHA.
        fragColor = vec4(vColor.rgb, vColor.a * alpha);
    });

// Expands one primitive per instance into a rectangle. The six inputs must keep the order of the
// slots DrawFlat points into Primitive2D. The shape's data is passed flat, being the same at all
// four corners; vLocal alone is interpolated.
const char* const kFlatVertex = GLSL(
    layout(location = 0) in vec4 aBounds; layout(location = 1) in vec4 aP0; layout(location = 2) in vec4 aP1;
    layout(location = 3) in vec4 aColor; layout(location = 4) in vec4 aUv;
    layout(location = 5) in vec4 aParams; uniform mat4 uMatrix; out vec2 vLocal; flat out vec4 vP0;
    flat out vec4 vP1; flat out vec4 vColor; flat out vec4 vUv; flat out vec4 vParams; void main() {
        // IDs 0 to 3 give (0, 0), (1, 0), (0, 1) and (1, 1), the order a triangle strip needs to
        // fill the rectangle.
        vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1);
        // With factors of 0 or 1 the mix just picks a side: for bounds (10, 20, 50, 40), ID 1
        // gives (50, 20).
        vec2 p = mix(aBounds.xy, aBounds.zw, corner);
        // Kept in the list's own units, before uMatrix, so the fragment shader measures distances
        // in the same space as the shape's points. Its screen derivatives then tell how large a
        // pixel is there.
        vLocal = p;
        vP0 = aP0;
        vP1 = aP1;
        vColor = aColor;
        vUv = aUv;
        vParams = aParams;
        // Shapes lie in the plane z = 0, and the matrix alone places that plane on the screen or
        // in the world.
        gl_Position = uMatrix * vec4(p, 0.0, 1.0);
    });

// Built once per kind of shape (FLAT_KIND, as Primitive2D::Kind): a software renderer pays for
// every branch of a shader, so each variant holds only its own shape's distance.
const char* const kFlatFragment = SRGB_TO_LINEAR LINEAR_TO_SRGB R"(
in vec2 vLocal;
flat in vec4 vP0;
flat in vec4 vP1;
flat in vec4 vColor;
flat in vec4 vUv;
flat in vec4 vParams;
uniform sampler2D uTexture;
uniform sampler2D uAtlas;
uniform int uLinearOutput;
out vec4 fragColor;

float Cross2(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

float Triangle(vec2 p, vec2 a, vec2 b, vec2 c)
{
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(Cross2(e0, e2));
    vec2 d = min(min(vec2(dot(pq0, pq0), s * Cross2(v0, e0)), vec2(dot(pq1, pq1), s * Cross2(v1, e1))),
                 vec2(dot(pq2, pq2), s * Cross2(v2, e2)));
    return -sqrt(d.x) * sign(d.y);
}

void main()
{
    vec4 color = vColor;
    float d = 0.0;
    vec2 q = vec2(0.0);
#if FLAT_KIND == 0 || FLAT_KIND >= 4
    vec2 axis = vP1.xy;
    vec2 rel = vLocal - vP0.xy;
    q = vec2(dot(rel, axis), dot(rel, vec2(-axis.y, axis.x)));
    float r = vParams.y;
    vec2 e = abs(q) - vP0.zw + r;
    d = length(max(e, 0.0)) + min(max(e.x, e.y), 0.0) - r;
#elif FLAT_KIND == 1
    d = length(vLocal - vP0.xy) - vP0.z;
    if (vParams.y > 0.0)
    {
        d = abs(d + vParams.y * 0.5) - vParams.y * 0.5;
    }
#elif FLAT_KIND == 2
    vec2 pa = vLocal - vP0.xy;
    vec2 ba = vP0.zw - vP0.xy;
    float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-12), 0.0, 1.0);
    d = length(pa - ba * h) - vParams.z;
#else
    d = Triangle(vLocal, vP0.xy, vP0.zw, vP1.xy);
#endif
    float pixel = max(length(vec2(length(dFdx(vLocal)), length(dFdy(vLocal)))) * 0.7071, 1e-6);
    float coverage = clamp(0.5 - d / pixel, 0.0, 1.0);
#if FLAT_KIND >= 4
    vec2 t = q / max(vP0.zw, vec2(1e-6)) * 0.5 + 0.5;
#endif
#if FLAT_KIND == 4
    vec4 texel = texture(uTexture, mix(vUv.xy, vUv.zw, t));
    // Textures decode to linear light; flat colours are display values.
    color *= vec4(ToSrgb(texel.rgb), texel.a);
#elif FLAT_KIND == 5
    // The glyph's own box bounds it: a turned glyph's fragments reach past its rectangle, where the
    // atlas holds its neighbours.
    t = clamp(t, 0.0, 1.0);
    // The glyph's rectangle is in texels: the atlas grows taller as glyphs arrive.
    vec2 texel = vec2(mix(vUv.x, vUv.z, t.x), mix(vUv.w, vUv.y, t.y));
    coverage *= texture(uAtlas, texel / vec2(textureSize(uAtlas, 0))).r;
#endif
    if (coverage <= 0.0)
    {
        discard;
    }
    vec3 rgb = uLinearOutput != 0 ? ToLinear(color.rgb) : color.rgb;
    fragColor = vec4(rgb, color.a * coverage);
}
)";

// The veil's camera sees the scene buffer's uv through uVeilViewport (its rectangle there); the
// points of its near and far planes behind each pixel are linear in uv, so they interpolate.
const char* const kCompositeVertex =
    GLSL(out vec2 vUv; out vec2 vVeilNdc; out vec4 vVeilNear; out vec4 vVeilFar; uniform vec4 uVeilViewport;
         uniform mat4 uVeilInverse; void main() {
             // Gives (0, 0), (2, 0) and (0, 2): one triangle whose visible part has uv from 0 to
             // 1.
             vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
             vUv = p;
             // For a camera in the right half, viewport (0.5, 0, 0.5, 1), a uv x of 0.75 becomes
             // 0, the middle of its view. A uv x of 0.25 becomes -2, outside the view, and
             // UnderVeil rejects it.
             vVeilNdc = (p - uVeilViewport.xy) / uVeilViewport.zw * 2.0 - 1.0;
             // Clip z is -1 on the near plane and 1 on the far plane. Both results keep their w,
             // and UnderVeil divides by it per pixel.
             vVeilNear = uVeilInverse * vec4(vVeilNdc, -1.0, 1.0);
             vVeilFar = uVeilInverse * vec4(vVeilNdc, 1.0, 1.0);
             // w is 1 at all three vertices, so the outputs interpolate evenly across the screen,
             // which the near and far points depend on.
             gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
         });

// Compiled after CompositeDefines: with POST_PROCESS the scene is graded before it is shown.
const char* const kCompositeFragment = LINEAR_TO_SRGB R"(
in vec2 vUv;
in vec2 vVeilNdc;
in vec4 vVeilNear;
in vec4 vVeilFar;
uniform sampler2D uScene;
// A camera's pane of glass: linear colour and alpha (0: none), its height, and its rectangle in x, z.
uniform vec4 uVeilColor;
uniform float uVeilHeight;
uniform vec4 uVeilRect;
out vec4 fragColor;

// Where the pixel's line of sight crosses the pane's height, inside its camera's view and the pane.
bool UnderVeil()
{
    if (any(greaterThan(abs(vVeilNdc), vec2(1.0))))
    {
        return false;
    }
    vec3 near = vVeilNear.xyz / vVeilNear.w;
    vec3 far = vVeilFar.xyz / vVeilFar.w;
    float t = (uVeilHeight - near.y) / (far.y - near.y);
    vec2 hit = mix(near.xz, far.xz, t);
    return t >= 0.0 && t <= 1.0 && all(greaterThanEqual(hit, uVeilRect.xy)) && all(lessThanEqual(hit, uVeilRect.zw));
}

void main()
{
    vec3 color = texture(uScene, vUv).rgb;
    if (uVeilColor.a > 0.0 && UnderVeil())
    {
        color = mix(color, uVeilColor.rgb, uVeilColor.a);
    }
#if POST_PROCESS
    color = PostProcess(color, vUv);
#endif
    fragColor = vec4(ToSrgb(color), 1.0);
}
)";

} // namespace engine::gl
