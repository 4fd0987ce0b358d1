/*
 * Compiles and links OpenGL programs and holds the GLSL 3.30 sources to build them from.
 * GlProgram::Build sends the vertex and the fragment source through compile, links the pair and
 * keeps the program's name in id until the destructor releases it; a GL context must be current
 * for this. The sources come in vertex and fragment pairs whose in and out variables must match by
 * name and type. In the mesh pair the vertex shader unpacks an entity's state texel and hands it
 * on as flat values, from which the fragment shader decides what to discard and how to light the
 * rest.
 */
#include "render/gl/GlShaders.h"

#include <vector>

namespace Tarnic::Shading::Render {
namespace {

// Returns 0 on failure, which is never a valid shader name, so Build can test the result as a
// truth value. The failed shader is already deleted by then; on success the caller owns the shader
// and error is left untouched.
GLuint compile(GLenum type, const char* source, QString& error)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL reports a length of 0 when there is no log. The vector then still holds one zero
        // byte, so fromUtf8 finds a terminator and yields an empty text.
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = QString::fromUtf8(log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram()
{
    // With id still 0 no GL call is made, so an object that was never built can be destroyed
    // without a current context.
    if (id)
        glDeleteProgram(id);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, QString& error)
{
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex shader has compiled by now and nothing else would release it on this early
        // return.
        glDeleteShader(vs);
        return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion here; GL frees them together with the program,
    // so id stays the one name to look after.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 2047 characters, as GL writes the terminator within the given
        // size.
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        error = QString::fromUtf8(log);
        return false;
    }
    return true;
}

namespace Shaders {

// Layout of the state texel: x is a replacement colour, used when its top byte is non-zero; y
// packs four opacities, one byte per transparency class; z has the cut planes in bits 0 to 5, the
// material in bit 8 and the line brightness flag in bit 9. An alpha byte of 130 means class 2 and
// own opacity 32/63; with 128 in that class's byte, vAlpha is 128/255 * 32/63, about 0.25.
// Clipping keeps the side a plane's normal points away from. uScreenShift is multiplied by w so
// that the perspective divide leaves the same shift at any depth.
const char* const MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aNormal;
layout(location = 2) in vec4 aColor;   // rgb; alpha holds the transparency class
layout(location = 3) in uint aEntity;

uniform mat4 uViewProjection;
uniform vec4 uCutPlanes[6];            // xyz: normal, w: normal . point
uniform int uCutPlaneMask;             // planes that exist
uniform usamplerBuffer uStates;        // one texel per entity, see GlModel::UpdateStates
uniform vec2 uScreenShift;             // the selection outline: the picture moved, in NDC
out float gl_ClipDistance[6];
// The cap pass compares depths with the first pass: both must place vertices alike.
invariant gl_Position;

out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
flat out int vCut;
flat out float vAlpha;
flat out int vMaterial;
flat out float vLineBrightness;

void main()
{
    uvec4 state = texelFetch(uStates, int(aEntity));
    int cut = int(state.z & 63u) & uCutPlaneMask;
    for (int i = 0; i < 6; ++i)
        gl_ClipDistance[i] = (cut & (1 << i)) != 0 ? uCutPlanes[i].w - dot(uCutPlanes[i].xyz, aPosition) : 1.0;
    vCut = cut;
    // The alpha byte: the transparency class in its low two bits, above them the item's own
    // opacity in 63rds (0: opaque), as imported glass has.
    int alphaByte = int(aColor.a * 255.0 + 0.5);
    int alphaClass = alphaByte & 3;
    int own = alphaByte >> 2;
    vAlpha = float((state.y >> (8u * uint(alphaClass))) & 255u) / 255.0 * (own == 0 ? 1.0 : float(own) / 63.0);
    vMaterial = int((state.z >> 8) & 1u);
    vLineBrightness = float((state.z >> 9) & 1u);
    vColor = (state.x >> 24) != 0u ? vec3(uvec3(state.x >> 16, state.x >> 8, state.x) & 255u) / 255.0 : aColor.rgb;
    vNormal = aNormal.xyz;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_Position.xy += uScreenShift * gl_Position.w;
}
)";

// The alpha limit 0.999 splits fragments between the two passes, so none is drawn in both.
// insideDrill takes a hole as the intersection of its planes; a range of zero planes would contain
// every point. In the cap pass only planes with the eye on their cut side count, and the largest
// entry wins, because the sight line is in the kept volume only after crossing the last of them:
// side 30 and along -40 give 0.75, three quarters of the way to the fragment. Outside that pass,
// triangles with a zero normal stay unlit.
const char* const MeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
flat in int vCut;
flat in float vAlpha;
flat in int vMaterial;
flat in float vLineBrightness;

uniform int uMode;            // 0 triangles, 1 edge lines, 2 line items
// Capping: where the nearest surface is the inside (a back face) of a cut solid seen from the cut
// side, the cut face is shown there instead, lit as facing the eye.
uniform bool uCapPass;
uniform vec4 uCutPlanes[6];
uniform bool uOutline;        // the selection outline: one flat colour
uniform vec3 uOutlineColor;
uniform int uPass;            // 0 opaque, 1 see-through
uniform vec3 uEye;
uniform vec3 uLight;          // direction towards a parallel light, or a point light's position
uniform bool uPointLight;
uniform vec4 uMaterial[2];    // ambient, diffuse, specular, sharpness (0..1)
uniform vec3 uLines[2];       // edge factor, edge black, line factor
uniform bool uSpecularOnAlpha;
// Holes: up to eight convex volumes of up to 64 planes together (xyz normal, w offset; inside < 0).
uniform int uDrillMode;       // 0 none, 1 cut the holes out, 2 the holes' walls inside the host
uniform int uDrillCount;
uniform ivec2 uDrillRanges[8];
uniform vec4 uDrillPlanes[64];
uniform vec3 uHostMin;
uniform vec3 uHostMax;

out vec4 fragColor;

bool insideDrill()
{
    for (int d = 0; d < uDrillCount; ++d) {
        bool inside = true;
        for (int k = 0; k < uDrillRanges[d].y && inside; ++k) {
            vec4 p = uDrillPlanes[uDrillRanges[d].x + k];
            inside = dot(p.xyz, vWorld) - p.w < 0.0;
        }
        if (inside)
            return true;
    }
    return false;
}

void main()
{
    float alpha = vAlpha;
    if (alpha <= 0.0)
        discard;
    if (uPass == 0 && alpha < 0.999)
        discard;
    if (uPass == 1 && alpha >= 0.999)
        discard;
    if (uDrillMode == 1 && insideDrill())
        discard;
    if (uDrillMode == 2 && (any(lessThan(vWorld, uHostMin)) || any(greaterThan(vWorld, uHostMax))))
        discard;

    if (uOutline) {
        fragColor = vec4(uOutlineColor, 1.0);
        return;
    }
    vec3 color = vColor;
    vec3 capNormal = vec3(0.0);
    if (uCapPass) {
        if (gl_FrontFacing || vCut == 0)
            discard;
        // Where the sight line enters the kept side of the planes: eye at 0, this fragment at 1.
        vec3 d = vWorld - uEye;
        float enter = -1.0;
        for (int i = 0; i < 6; ++i) {
            if ((vCut & (1 << i)) == 0)
                continue;
            float side = dot(uCutPlanes[i].xyz, uEye) - uCutPlanes[i].w;
            float along = dot(uCutPlanes[i].xyz, d);
            if (side > 0.0 && along < 0.0 && -side / along > enter) {
                enter = -side / along;
                capNormal = uCutPlanes[i].xyz;
            }
        }
        if (!(enter > 0.0 && enter < 1.0))
            discard;
    }
    if (uMode == 0 && (uCapPass || dot(vNormal, vNormal) > 1.0e-6)) {
        vec3 n = uCapPass ? normalize(capNormal) : normalize(vNormal);
        vec3 toEye = normalize(uEye - vWorld);
        if (dot(n, toEye) < 0.0)
            n = -n;
        vec3 l = uPointLight ? normalize(uLight - vWorld) : uLight;
        vec4 m = uMaterial[vMaterial];
        float diffuse = max(dot(n, l), 0.0);
        float specular = 0.0;
        if (uPass == 0 || uSpecularOnAlpha)
            specular = m.z * pow(max(dot(n, normalize(l + toEye)), 0.0), 4.0 + m.w * 96.0);
        color = color * (m.x + m.y * diffuse) + vec3(specular);
    } else if (uMode == 1) {
        color = uLines[vMaterial].y > 0.5 ? vec3(0.0) : color * uLines[vMaterial].x;
    } else if (uMode == 2) {
        color = vLineBrightness > 0.5 ? color * uLines[vMaterial].z : color;
    }
    fragColor = vec4(clamp(color, 0.0, 1.0), alpha);
}
)";

// Clips by the same rule as MeshVertex, but the plane mask is one uniform for the whole draw call
// instead of a value per entity. vWorld is passed on so that the fragment shader can derive the
// face's normal.
const char* const TextureVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aTexture;
uniform mat4 uViewProjection;
uniform vec4 uCutPlanes[6];
uniform int uCutPlaneFlag;
out float gl_ClipDistance[6];
out vec2 vTexture;
out vec3 vWorld;
void main()
{
    for (int i = 0; i < 6; ++i)
        gl_ClipDistance[i] = (uCutPlaneFlag & (1 << i)) != 0 ? uCutPlanes[i].w - dot(uCutPlanes[i].xyz, aPosition) : 1.0;
    vTexture = aTexture;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// There is no normal attribute: the screen derivatives of vWorld both lie in the triangle's plane,
// so their cross product is perpendicular to it. Its sign is arbitrary, hence the flip towards the
// eye. Almost invisible texels are discarded so that they leave no depth behind.
const char* const TextureFragment = R"(#version 330 core
in vec2 vTexture;
in vec3 vWorld;
uniform sampler2D uPicture;
uniform float uAlpha;
// A material's picture is lit as the faces are, by the face's own plane.
uniform bool uLit;
uniform vec3 uEye;
uniform vec3 uLight;
uniform bool uPointLight;
uniform vec2 uLightMaterial; // ambient, diffuse
out vec4 fragColor;
void main()
{
    vec4 c = texture(uPicture, vTexture);
    if (c.a * uAlpha <= 0.01)
        discard;
    if (uLit) {
        vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, uEye - vWorld) < 0.0)
            n = -n;
        vec3 l = uPointLight ? normalize(uLight - vWorld) : uLight;
        c.rgb = clamp(c.rgb * (uLightMaterial.x + uLightMaterial.y * max(dot(n, l), 0.0)), 0.0, 1.0);
    }
    fragColor = vec4(c.rgb, c.a * uAlpha);
}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3),
// one triangle that covers the whole screen. With z equal to w it lies exactly on the far plane.
const char* const BackgroundVertex = R"(#version 330 core
out vec2 vScreen;
void main()
{
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vScreen = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradation and the picture use whole, the position in the complete picture: a tile with scale
// 0.5 and offset 0.5 maps -1..1 to 0..1. viewRay uses the tile's own vScreen instead, so
// uInverseViewProjection must belong to the tile's projection, or sky and panorama would not join
// up between tiles. In the panorama frame +Y falls on the middle column (u 0.5), +X on u 0.75, and
// straight up on v 0.
const char* const BackgroundFragment = R"(#version 330 core
in vec2 vScreen;
uniform int uType;            // 0 gradation, 1 sky and ground, 2 picture, 3 panorama
uniform mat4 uInverseViewProjection;
uniform vec3 uColor0;         // gradation: base; sky: top
uniform vec3 uColor1;         // gradation: lighter end; sky: at the horizon
uniform vec3 uColor2;         // ground at the horizon
uniform vec3 uColor3;         // ground straight down
uniform vec2 uGradationAxis;  // screen direction of the gradation
uniform mat3 uPanorama;       // world to picture frame
uniform sampler2D uPicture;
uniform vec4 uPictureRect;    // screen window of the picture: scale xy, offset zw
uniform vec4 uTile;           // this tile within the whole picture: scale xy, offset zw (0..1)
out vec4 fragColor;

const float PI = 3.14159265358979;

vec3 viewRay()
{
    vec4 nearPoint = uInverseViewProjection * vec4(vScreen, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vScreen, 1.0, 1.0);
    return normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
}

void main()
{
    vec3 color;
    vec2 whole = ((vScreen * 0.5 + 0.5) * uTile.xy + uTile.zw) * 2.0 - 1.0;
    if (uType == 0) {
        float t = clamp(dot(whole, uGradationAxis) * 0.5 + 0.5, 0.0, 1.0);
        color = mix(uColor0, uColor1, t);
    } else if (uType == 1) {
        vec3 ray = viewRay();
        float h = ray.z;
        color = h >= 0.0 ? mix(uColor1, uColor0, pow(h, 0.6)) : mix(uColor2, uColor3, pow(-h, 0.6));
    } else if (uType == 2) {
        vec2 uv = (whole * 0.5 + 0.5) * uPictureRect.xy + uPictureRect.zw;
        color = texture(uPicture, vec2(uv.x, 1.0 - uv.y)).rgb;
    } else {
        vec3 ray = uPanorama * viewRay();
        float u = atan(ray.x, ray.y) / (2.0 * PI) + 0.5;
        float v = acos(clamp(ray.z, -1.0, 1.0)) / PI;
        color = texture(uPicture, vec2(u, v)).rgb;
    }
    fragColor = vec4(color, 1.0);
}
)";

// Writes no gl_ClipDistance, so the clip distances must be disabled while this program draws; GL
// leaves the result undefined otherwise.
const char* const OverlayVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main()
{
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The colour goes out unlit, and its alpha has an effect only while blending is enabled.
const char* const OverlayFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main()
{
    fragColor = vColor;
}
)";

} // namespace Shaders
} // namespace Tarnic::Shading::Render
