// The OpenGL programs of the back end: GLSL 3.30 sources and their compilation, and the vertex
// attribute slots every mesh program shares. Internal to engine/render; needs a current context.
// A program that does not build is reported with its log, and the back end does not start.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>

namespace engine::gl {

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string* error);
/// The fragment source is compiled after the prefix (version line and defines).
GLuint BuildProgram(const char* vertexSource, const std::string& fragmentPrefix, const char* fragmentSource,
                    std::string* error);

/// Features of the surface program, one bit each; every combination is its own program.
enum LitVariant : uint32_t
{
    kLitLighting = 1,
    kLitTextured = 2,
    kLitHardShadows = 4,
    kLitSoftShadows = 8,
    kLitReflections = 16,
    kLitVariantCount = 32,
};
/// The version line and the defines kLitFragment is compiled with.
std::string LitVariantDefines(uint32_t variant);
/// Flat shapes: one program per Primitive2D::Kind.
constexpr int kFlatKindCount = 6;
/// The version line and the define kFlatFragment is compiled with for one kind of shape.
std::string FlatVariantDefines(int kind);

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;
extern const char* const kCompositeVertex;
extern const char* const kCompositeFragment;

/// Vertex attribute slots shared by every mesh program.
enum Attribute : GLuint
{
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColor = 3,
    /// Four consecutive slots: the instance's model matrix columns.
    kModel = 4,
};

} // namespace engine::gl
